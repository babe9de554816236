// What a player sees: the screen memory turned into 32-bit pixels (0xFFRRGGBB),
// shared by the window, the screenshots and the tests. The mouse driver's own
// pointer is not part of it; the window draws that on top.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace platform::render {

constexpr int graphics_width = 320;
constexpr int graphics_height = 200;
constexpr int text_width = 640;  // 80 cells of 8 x 16
constexpr int text_height = 400;
constexpr int cell_width = 8;
constexpr int cell_height = 16;

// A six-bit DAC entry as an opaque pixel; each component v becomes (v << 2) | (v >> 4),
// so that 0 stays black and 63 becomes full brightness.
uint32_t dac_entry_to_argb(const std::array<uint8_t, 768>& dac, int index);

// Mode 13h: 64000 bytes at A0000h through the DAC. pitch is the distance between
// rows of out in pixels (a locked texture may pad its rows).
void graphics_to_argb(const uint8_t* vga, const std::array<uint8_t, 768>& dac, uint32_t* out,
                      int pitch);
inline void graphics_to_argb(const uint8_t* vga, const std::array<uint8_t, 768>& dac,
                             uint32_t* out) {
  graphics_to_argb(vga, dac, out, graphics_width);
}

// One of the sixteen text colours.
uint32_t text_colour(int index);

// Text mode 3: 80 x 25 cells (character, attribute) at B8000h, drawn 640 x 400.
// The attribute's low nibble is the foreground, bits 4-6 the background; the
// cursor is an underline in the cell's foreground colour.
void text_to_argb(const uint8_t* text_mem, int cursor_col, int cursor_row, bool cursor_on,
                  uint32_t* out, int pitch);
inline void text_to_argb(const uint8_t* text_mem, int cursor_col, int cursor_row, bool cursor_on,
                         uint32_t* out) {
  text_to_argb(text_mem, cursor_col, cursor_row, cursor_on, out, text_width);
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // row after row
};

// The screen as it stands: mode 13h through the current DAC (320 x 200), or
// the text screen with its cursor (640 x 400).
Picture current_screen();

}  // namespace platform::render
