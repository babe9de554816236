#include "tools/datagen/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace datagen {
namespace {

// r cut to the canvas; w or h 0 when nothing is left.
Rect clipped(const Canvas& c, Rect r) {
  // Works on edges, so cutting the left side also shortens the width: x -3 with w 5 becomes x 0
  // with w 2.
  int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  int x1 = std::min(r.x + r.w, c.width), y1 = std::min(r.y + r.h, c.height);
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

template <typename PixelFn>
void for_each_pixel(Canvas& c, Rect r, PixelFn fn) {
  Rect k = clipped(c, r);
  for (int y = k.y; y < k.y + k.h; ++y)
    for (int x = k.x; x < k.x + k.w; ++x) fn(x, y, c.pixels[size_t(y * c.width + x)]);
}

// from + (to - from) x i / (n - 1), rounded half away from zero.
uint8_t ramp_index(uint8_t from, uint8_t to, int i, int n) {
  // Also keeps the division below from dividing by zero.
  if (n <= 1) return from;
  int num = (int(to) - int(from)) * i;
  int half = (n - 1) / 2;
  // Integer division truncates toward zero, so half is added with the sign of num. From 3 to 0
  // with n 3, i 1 gives (-3 - 1) / 2 = -2, hence index 1.
  int step = (num >= 0 ? num + half : num - half) / (n - 1);
  return uint8_t(int(from) + step);
}

}  // namespace

Canvas::Canvas(int w, int h, uint8_t colour) : width(w), height(h) {
  if (w < 1 || h < 1)
    throw std::invalid_argument("a canvas of " + std::to_string(w) + " x " + std::to_string(h));
  pixels.assign(size_t(w) * size_t(h), colour);
}

uint8_t Canvas::at(int x, int y) const {
  if (!contains(x, y)) throw std::out_of_range("pixel outside the canvas");
  return pixels[size_t(y * width + x)];
}

void Canvas::set(int x, int y, uint8_t colour) {
  if (contains(x, y)) pixels[size_t(y * width + x)] = colour;
}

// A zero state would stay zero through every shift and xor.
NoiseGenerator::NoiseGenerator(uint32_t seed) : state(seed != 0 ? seed : 0x9E3779B9u) {}

uint32_t NoiseGenerator::next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

int NoiseGenerator::below(int n) {
  if (n < 1) return 0;
  // Scales the 32-bit draw by n and keeps the upper half: 0x80000000 with n 6 gives 3.
  return int((uint64_t(next()) * uint64_t(n)) >> 32);
}

void fill_rect(Canvas& c, Rect r, uint8_t colour) {
  for_each_pixel(c, r, [&](int, int, uint8_t& p) { p = colour; });
}

void bevel(Canvas& c, Rect r, uint8_t face, uint8_t light, uint8_t dark) {
  fill_rect(c, r, face);
  fill_rect(c, {r.x, r.y, r.w, 1}, light);
  fill_rect(c, {r.x, r.y, 1, r.h}, light);
  fill_rect(c, {r.x, r.y + r.h - 1, r.w, 1}, dark);
  fill_rect(c, {r.x + r.w - 1, r.y, 1, r.h}, dark);
}

void draw_line(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // Bresenham's method with dy held negative; both tests use the same twice, so one pass can step
  // diagonally. (0,0) to (2,1) paints (0,0), (1,1), (2,1).
  int error = dx + dy;
  for (;;) {
    c.set(x0, y0, colour);
    if (x0 == x1 && y0 == y1) return;
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

void fill_gradient(Canvas& c, Rect r, uint8_t from, uint8_t to, Direction d) {
  bool across = d == Direction::left_to_right;
  // Taken from the unclipped r, so a gradient running off the canvas keeps its slope.
  int n = across ? r.w : r.h;
  for_each_pixel(c, r, [&](int x, int y, uint8_t& p) {
    p = ramp_index(from, to, across ? x - r.x : y - r.y, n);
  });
}

void fill_noise(Canvas& c, Rect r, uint8_t low, uint8_t high, NoiseGenerator& rng) {
  if (low > high) std::swap(low, high);
  for_each_pixel(c, r, [&](int, int, uint8_t& p) { p = uint8_t(low + rng.below(high - low + 1)); });
}

void jitter(Canvas& c, Rect r, int amount, uint8_t low, uint8_t high, NoiseGenerator& rng) {
  if (low > high) std::swap(low, high);
  amount = std::max(amount, 0);
  for_each_pixel(c, r, [&](int, int, uint8_t& p) {
    // With amount 2 the draw is 0 to 4, giving -2 to 2. The sum stays an int until clamped, so it
    // can't wrap at 0 or 255.
    int v = int(p) + rng.below(2 * amount + 1) - amount;
    p = uint8_t(std::clamp(v, int(low), int(high)));
  });
}

void paste(Canvas& dst, const Canvas& src, int x, int y, bool transparent) {
  for_each_pixel(dst, {x, y, src.width, src.height}, [&](int px, int py, uint8_t& p) {
    // Subtracting the unclipped corner keeps src aligned: at x -3, column 0 shows src column 3.
    uint8_t v = src.pixels[size_t((py - y) * src.width + (px - x))];
    if (!transparent || v != 0) p = v;
  });
}

Canvas crop(const Canvas& src, Rect r) {
  if (r.w < 1 || r.h < 1 || r.x < 0 || r.y < 0 || r.x + r.w > src.width || r.y + r.h > src.height)
    throw std::invalid_argument("crop outside the canvas");
  Canvas out(r.w, r.h);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) out.pixels[size_t(y * r.w + x)] = src.pixels[size_t((r.y + y) * src.width + r.x + x)];
  return out;
}

}  // namespace datagen
