// A true-colour picture for the reviewing plans, with the few drawing
// helpers they need: rectangles, lines, dots and text in the programs' own
// 5 x 8 font. Everything clips to the picture.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace datagen::plans {

using Rgb = uint32_t;  // 0xFFRRGGBB

struct PlanPicture {
  int width, height;
  std::vector<Rgb> pixels;

  PlanPicture(int w, int h, Rgb fill);
  Rgb at(int x, int y) const { return pixels[size_t(y * width + x)]; }
  void set(int x, int y, Rgb c);
  void fill(int x, int y, int w, int h, Rgb c);
  void frame(int x, int y, int w, int h, Rgb c);
  // A line `thickness` pixels wide; dashed lines leave every other 4 pixels out.
  void line(int x0, int y0, int x1, int y1, Rgb c, int thickness = 1, bool dashed = false);
  void disc(int cx, int cy, int r, Rgb c);
  void triangle(int x, int y, int size, bool up, Rgb c);
};

// Draws text with its top left corner at (x, y), 6 pixels a glyph, 3 a
// space; returns the width drawn. `font` is a font file's 2048 bytes.
int draw_text(PlanPicture& p, std::span<const uint8_t> font, std::string_view text, int x, int y, Rgb c);
int text_width(std::string_view text);

}  // namespace datagen::plans
