/*
 * Converts the emulated video memory into 32-bit ARGB pixels. The current video mode decides the
 * path: graphics bytes go through a palette lookup, text cells through glyph bitmaps and a fixed
 * colour table. The converters write into a buffer the caller has already sized, and only the
 * whole-screen function allocates one.
 */
#include "platform/render.h"

#include <cstddef>

#include "platform/memory.h"
#include "platform/text_glyphs.h"
#include "platform/vga.h"

namespace platform::render {
namespace {

constexpr uint32_t opaque = 0xFF000000u;

// Widens a 6-bit DAC level to 8 bits by repeating its top two bits at the bottom, so that full
// scale is reached: 63 gives 252 | 3 = 255, and 32 gives 128 | 2 = 130. The two high bits of the
// input are dropped.
constexpr uint32_t expand6(uint8_t v) {
  v &= 0x3F;
  return uint32_t(v << 2 | v >> 4);
}

// The text colours of the colour adapter: dark ones at two thirds, bright ones
// with a third added, and brown in place of dark yellow.
constexpr std::array<uint32_t, 16> text_colours = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};

// The cursor of mode 3: the two bottom pixel rows of its cell.
constexpr int cursor_first_row = cell_height - 2;

// The attribute's low four bits choose the foreground and bits 4 to 6 the background, so 1Fh is
// white on blue. Bit 7 has no effect.
void draw_cell(uint8_t ch, uint8_t attr, bool with_cursor, uint32_t* origin, int pitch) {
  const glyphs::Glyph& g = glyphs::glyph(ch);
  uint32_t fg = text_colours[attr & 0x0F];
  uint32_t bg = text_colours[(attr >> 4) & 0x07];
  for (int y = 0; y < cell_height; ++y) {
    uint32_t* row = origin + y * pitch;
    // All bits set makes the cursor rows solid foreground, covering the glyph there.
    uint8_t bits = (with_cursor && y >= cursor_first_row) ? 0xFF : g[size_t(y)];
    for (int x = 0; x < cell_width; ++x) row[x] = (bits & (0x80 >> x)) ? fg : bg;
  }
}

}  // namespace

uint32_t dac_entry_to_argb(const std::array<uint8_t, 768>& dac, int index) {
  // Three bytes per entry, red first: colour 2 starts at byte 6. The mask keeps the index inside
  // the table.
  auto i = size_t(index & 0xFF) * 3;
  return opaque | expand6(dac[i]) << 16 | expand6(dac[i + 1]) << 8 | expand6(dac[i + 2]);
}

void graphics_to_argb(const uint8_t* vga, const std::array<uint8_t, 768>& dac, uint32_t* out,
                      int pitch) {
  // The palette is converted once per picture, leaving a single table read per pixel.
  std::array<uint32_t, 256> lookup;
  for (int i = 0; i < 256; ++i) lookup[size_t(i)] = dac_entry_to_argb(dac, i);
  for (int y = 0; y < graphics_height; ++y) {
    const uint8_t* src = vga + y * graphics_width;
    uint32_t* dst = out + y * pitch;
    for (int x = 0; x < graphics_width; ++x) dst[x] = lookup[src[x]];
  }
}

uint32_t text_colour(int index) { return text_colours[size_t(index & 0x0F)]; }

void text_to_argb(const uint8_t* text_mem, int cursor_col, int cursor_row, bool cursor_on,
                  uint32_t* out, int pitch) {
  for (int row = 0; row < vga::text_rows; ++row) {
    for (int col = 0; col < vga::text_cols; ++col) {
      // A cell is two bytes, character then attribute.
      const uint8_t* cell = text_mem + (row * vga::text_cols + col) * 2;
      bool with_cursor = cursor_on && col == cursor_col && row == cursor_row;
      // The pitch counts pixels, so moving down one text row skips cell_height pitches.
      draw_cell(cell[0], cell[1], with_cursor, out + row * cell_height * pitch + col * cell_width,
                pitch);
    }
  }
}

Picture current_screen() {
  Picture p;
  // Every mode other than 13h is drawn as text.
  if (vga::mode() == vga::mode_13h) {
    p.width = graphics_width;
    p.height = graphics_height;
    p.pixels.resize(size_t(p.width * p.height));
    graphics_to_argb(mem::at(mem::vga_segment, 0), vga::dac(), p.pixels.data());
  } else {
    p.width = text_width;
    p.height = text_height;
    p.pixels.resize(size_t(p.width * p.height));
    text_to_argb(mem::at(mem::text_segment, 0), vga::cursor_col(), vga::cursor_row(), true,
                 p.pixels.data());
  }
  return p;
}

}  // namespace platform::render
