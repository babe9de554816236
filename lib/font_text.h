// Text in graphics mode from one bitmap font of 256 glyphs: plain and
// centred text, numbers from either end, and the two typewriter texts.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "lib/video.h"

namespace lib {

constexpr int font_bytes = 2048;
constexpr uint8_t font_w = 5;  // glyph columns drawn
constexpr uint8_t font_h = 8;  // glyph rows drawn
constexpr int16_t text_delay_ms = 5;
constexpr int glyph_advance = font_w + 1;
constexpr int space_advance = 3;

extern std::array<uint8_t, font_bytes> font_glyphs;

// Reads up to 2048 bytes; a missing file changes nothing, a short one
// replaces only the glyph bytes it holds.
void load_font(const char* name);
void font_from_bytes(std::span<const uint8_t> file);

// Bit col of row byte ch x 8 + row; bit 0 is the leftmost column.
int font_pixel(int ch, int row, int col);

int draw_text(ScreenBufferId dst, const char* s, int x, int y, int fg, int bg);
int draw_number(ScreenBufferId dst, int32_t n, int x, int y, int fg, int bg);
void draw_number_right(ScreenBufferId dst, int32_t n, int right_x, int y, int fg, int bg);

// Typewriter texts, always on the screen, a column at a time.
void draw_text_slow(const char* s, int x, int y, int fg, int bg);
void draw_text_slow_shadow(const char* s, int left, int right, int y, int fg, int bg);

// The plain millisecond wait under the typewriter texts (the music module
// stretches it while its timer runs).
void set_plain_wait(void (*wait_ms)(int ms));

}  // namespace lib
