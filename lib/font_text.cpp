#include "lib/font_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/memory.h"

namespace lib {

std::array<uint8_t, font_bytes> font_glyphs{};

namespace {

// A negative wait becomes 0; cast unclamped, -1 would turn into about 4.29 billion milliseconds.
void default_plain_wait(int ms) { platform::machine::wait_ms(uint32_t(std::max(ms, 0))); }
void (*g_plain_wait)(int) = &default_plain_wait;

// Only the low 16 bits count, so -1 and FFFFh both mean transparent while 255 is a real colour.
bool transparent(int bg) { return int16_t(bg) < 0; }

// One column of a glyph at the pen: set pixels in fg, unset ones in bg unless transparent.
void draw_glyph_column(uint16_t seg, unsigned char c, int x, int y, int k, int fg, int bg, bool shadow) {
  for (int r = 0; r < font_h; ++r) {
    if (font_pixel(c, r, k)) {
      write_pixel(seg, pixel_offset(x + k, y + r), uint8_t(fg));
      // The shadow falls into the next column, which is drawn later: set pixels there cover it,
      // and so does an opaque background.
      if (shadow) write_pixel(seg, pixel_offset(x + k + 1, y + r + 1), 0);
    } else if (!transparent(bg)) {
      write_pixel(seg, pixel_offset(x + k, y + r), uint8_t(bg));
    }
  }
}

// A glyph whose box crosses no segment's end, row by row; each of its
// pixels is written once, so the order does not matter.
bool draw_glyph_box(uint16_t seg, unsigned char c, int x, int y, int fg, int bg) {
  uint16_t top_left = pixel_offset(x, y);
  if (!platform::mem::stays_inside(top_left, (font_h - 1) * screen_width + font_w)) return false;
  uint8_t* row = surface_base(seg) + top_left;
  for (int r = 0; r < font_h; ++r, row += screen_width) {
    uint8_t bits = font_glyphs[size_t(c) * 8 + size_t(r)];
    for (int k = 0; k < font_w; ++k) {
      if ((bits >> k) & 1) row[k] = uint8_t(fg);
      else if (!transparent(bg)) row[k] = uint8_t(bg);
    }
  }
  return true;
}

// Draws s from x and returns where the pen ends.
int draw_run(uint16_t seg, const char* s, int x, int y, int fg, int bg, unsigned char glyph_mask) {
  for (const char* p = s; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == ' ') {
      x += space_advance;
      continue;
    }
    uint8_t glyph = uint8_t(c & glyph_mask);
    if (!draw_glyph_box(seg, glyph, x, y, fg, bg))
      for (int k = 0; k < font_w; ++k) draw_glyph_column(seg, glyph, x, y, k, fg, bg, false);
    x += glyph_advance;
  }
  return x;
}

// Every character counts as 6 pixels, spaces included: 10 characters in a width of 320 start at
// 130.
int centred_x(int width, size_t len) { return std::max(0, (width - glyph_advance * int(len)) / 2); }

void draw_slow(const char* s, int x, int y, int fg, int bg, bool shadow) {
  select_target(BUFFER_SCREEN);
  uint16_t seg = target_seg;
  for (const char* p = s; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == ' ') {
      x += space_advance;
      g_plain_wait(text_delay_ms);
      continue;
    }
    for (int k = 0; k < font_w; ++k) {
      g_plain_wait(text_delay_ms);
      draw_glyph_column(seg, c, x, y, k, fg, bg, shadow);
    }
    x += glyph_advance;
  }
}

std::string decimal(int32_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", int(n));
  return buf;
}

}  // namespace

void set_plain_wait(void (*wait_ms)(int)) { g_plain_wait = wait_ms ? wait_ms : &default_plain_wait; }

void font_from_bytes(std::span<const uint8_t> file) {
  std::copy_n(file.begin(), std::min<size_t>(file.size(), font_bytes), font_glyphs.begin());
}

void load_font(const char* name) {
  if (auto bytes = platform::dos::read_file(name)) font_from_bytes(*bytes);
}

int font_pixel(int ch, int row, int col) {
  unsigned r = unsigned(row) & 0xFF;
  if (r >= 8 || col < 0 || col > 7) return 0;  // outside a glyph: nothing, never past the table
  // Character 65, row 2 reads byte 522; masking the character keeps the index at 2047 or less.
  uint8_t bits = font_glyphs[size_t((unsigned(ch) & 0xFF) * 8 + r)];
  return (bits >> col) & 1;
}

int draw_text(ScreenBufferId dst, const char* s, int x, int y, int fg, int bg) {
  select_target(dst);
  size_t len = std::strlen(s);
  if (x < 0) x = centred_x(screen_width, len);
  draw_run(target_seg, s, x, y, fg, bg, 0xFF);
  return int(len);
}

int draw_number(ScreenBufferId dst, int32_t n, int x, int y, int fg, int bg) {
  select_target(dst);
  std::string text = decimal(n);
  draw_run(target_seg, text.c_str(), x, y, fg, bg, 0x7F);
  return int(text.size());
}

void draw_number_right(ScreenBufferId dst, int32_t n, int right_x, int y, int fg, int bg) {
  select_target(dst);
  std::string text = decimal(n);
  // right_x is where the pen ends: -42 with right_x 100 starts at 82, and its last glyph ends at
  // pixel 98. A number too wide starts at 0 and overruns right_x.
  int x = std::max(0, right_x - glyph_advance * int(text.size()));
  draw_run(target_seg, text.c_str(), x, y, fg, bg, 0x7F);
}

void draw_text_slow(const char* s, int x, int y, int fg, int bg) {
  if (x < 0) x = centred_x(screen_width, std::strlen(s)) + 8;
  draw_slow(s, x, y, fg, bg, false);
}

void draw_text_slow_shadow(const char* s, int left, int right, int y, int fg, int bg) {
  draw_slow(s, left + centred_x(right - left, std::strlen(s)), y, fg, bg, true);
}

}  // namespace lib
