#include "tools/icon/icon_painting.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace icon {

namespace {

struct Colour {
  double r = 0, g = 0, b = 0;
};

Colour mix(Colour a, Colour b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A fixed hash, so the stones' grain is the same on every machine.
double grain(int x, int y) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

constexpr double centre = master_size / 2.0;
constexpr double arch_half_width = 64;
constexpr double arch_spring = 118;  // where the round top meets the sides
constexpr double arch_bottom = 236;
constexpr double frame_width = 18;

// Distance outside the opening (negative inside).
double outside_opening(double x, double y) {
  const double dx = std::abs(x - centre);
  if (y >= arch_spring) return std::max(dx - arch_half_width, y - arch_bottom);
  return std::hypot(x - centre, y - arch_spring) - arch_half_width;
}

Colour wall(int x, int y) {
  // Courses of stones, every other one shifted by half a stone.
  const int course = y / 28, shift = (course % 2) * 24;
  const bool joint = y % 28 < 3 || (x + shift) % 48 < 3;
  const Colour stone = mix({58, 60, 72}, {92, 94, 108}, grain(x / 6 + course * 31, y / 6));
  return joint ? Colour{28, 28, 36} : stone;
}

Colour opening(double x, double y) {
  // Warm light from deep inside, brightest low in the middle.
  const double d = std::hypot((x - centre) / 70.0, (y - 200.0) / 90.0);
  Colour c = mix({255, 214, 120}, {70, 22, 10}, d);
  // Steps going down into the light.
  for (int step = 0; step < 4; ++step) {
    const double top = 196 + step * 10;
    if (y >= top && y < top + 3) c = mix(c, {40, 18, 10}, 0.6);
  }
  return c;
}

Colour torch(double x, double y, double tx) {
  const double flame = std::hypot((x - tx) / 7.0, (y - 106.0) / 13.0);
  if (flame < 1.0) return mix({255, 250, 190}, {250, 120, 20}, flame);
  if (std::abs(x - tx) < 4 && y > 116 && y < 150) return {70, 44, 24};
  return {-1, 0, 0};
}

uint32_t pack(Colour c) {
  auto byte = [](double v) { return uint32_t(std::clamp(std::lround(v), 0l, 255l)); };
  return 0xFF000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// The picture at a point of the master's 256 x 256 square.
Colour pixel(double px, double py) {
  const int x = int(px), y = int(py);
  const double out = outside_opening(px, py);
  Colour c;
  if (out < 0) {
    c = opening(px, py);
  } else if (out < frame_width && py < arch_bottom) {
    // The frame's stones, lit from the opening.
    const Colour stone = mix({150, 128, 104}, {96, 84, 72}, grain(x / 5, y / 5));
    c = mix(stone, {220, 170, 110}, 0.35 * (1 - out / frame_width));
    if (std::fmod(std::atan2(py - arch_spring, px - centre) + 4 * M_PI, M_PI / 7) < 0.05 && py < arch_spring)
      c = {50, 44, 40};
  } else {
    c = wall(x, y);
    // The glow of the opening on the wall.
    c = mix(c, {200, 120, 60}, 0.5 * std::max(0.0, 1 - out / 90));
  }
  for (double tx : {centre - 100, centre + 100}) {
    Colour t = torch(px, py, tx);
    if (t.r >= 0) c = t;
    else c = mix(c, {255, 170, 60}, 0.45 * std::max(0.0, 1 - std::hypot(px - tx, py - 106) / 40));
  }
  // A dark rim, so the icon keeps its edge on a dark desktop.
  const double edge = std::min({px, py, master_size - px, master_size - py});
  if (edge < 6) c = mix(c, {16, 16, 20}, 1 - edge / 6);
  return c;
}

}  // namespace

std::vector<uint32_t> paint_icon(int size) {
  if (size < 1 || size > 4 * master_size) throw std::invalid_argument("no icon of size " + std::to_string(size));
  constexpr int samples = 4;  // a side, for each pixel
  const double step = double(master_size) / size;
  std::vector<uint32_t> out(size_t(size) * size_t(size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Colour sum;
      for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx) {
          const Colour c = pixel((x + (sx + 0.5) / samples) * step, (y + (sy + 0.5) / samples) * step);
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
      constexpr double n = samples * samples;
      out[size_t(y) * size_t(size) + size_t(x)] = pack({sum.r / n, sum.g / n, sum.b / n});
    }
  return out;
}

}  // namespace icon
