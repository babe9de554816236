#include "tools/datagen/plans/plan_picture.h"

#include <cstdlib>

namespace datagen::plans {

PlanPicture::PlanPicture(int w, int h, Rgb fill) : width(w), height(h), pixels(size_t(w * h), fill) {}

void PlanPicture::set(int x, int y, Rgb c) {
  if (x >= 0 && y >= 0 && x < width && y < height) pixels[size_t(y * width + x)] = c;
}

void PlanPicture::fill(int x, int y, int w, int h, Rgb c) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) set(x + i, y + j, c);
}

void PlanPicture::frame(int x, int y, int w, int h, Rgb c) {
  fill(x, y, w, 1, c);
  fill(x, y + h - 1, w, 1, c);
  fill(x, y, 1, h, c);
  fill(x + w - 1, y, 1, h, c);
}

void PlanPicture::line(int x0, int y0, int x1, int y1, Rgb c, int thickness, bool dashed) {
  int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  int steps = dx > dy ? dx : dy;
  for (int s = 0; s <= steps; ++s) {
    if (dashed && (s / 4) % 2 == 1) continue;
    int x = steps == 0 ? x0 : x0 + (x1 - x0) * s / steps;
    int y = steps == 0 ? y0 : y0 + (y1 - y0) * s / steps;
    fill(x - thickness / 2, y - thickness / 2, thickness, thickness, c);
  }
}

void PlanPicture::disc(int cx, int cy, int r, Rgb c) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      if (x * x + y * y <= r * r) set(cx + x, cy + y, c);
}

void PlanPicture::triangle(int x, int y, int size, bool up, Rgb c) {
  for (int row = 0; row < size; ++row) {
    int half = (up ? row : size - 1 - row) / 2;
    fill(x + size / 2 - half, y + row, 2 * half + 1, 1, c);
  }
}

int text_width(std::string_view text) {
  int w = 0;
  for (char ch : text) w += ch == ' ' ? 3 : 6;
  return w;
}

int draw_text(PlanPicture& p, std::span<const uint8_t> font, std::string_view text, int x, int y, Rgb c) {
  int pen = x;
  for (char ch : text) {
    auto code = uint8_t(ch);
    if (ch == ' ') {
      pen += 3;
      continue;
    }
    for (int row = 0; row < 8; ++row) {
      size_t at = size_t(code) * 8 + size_t(row);
      uint8_t bits = at < font.size() ? font[at] : 0;
      for (int col = 0; col < 5; ++col)
        if (bits & (1 << col)) p.set(pen + col, y + row, c);
    }
    pen += 6;
  }
  return pen - x;
}

}  // namespace datagen::plans
