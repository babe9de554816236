#include "tools/datagen/palette.h"

#include <algorithm>
#include <array>
#include <limits>

namespace datagen::palette {
namespace {

struct Rgb {
  int r, g, b;
};

constexpr Rgb basic[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
                           {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                           {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

struct RampColours {
  Ramp ramp;
  Rgb dark, middle, light;
};

// Each ramp runs through three colours, so a hue can stay rich in its
// middle and still reach near-black and near-white.
constexpr RampColours ramps[] = {
    {grey, {2, 2, 2}, {32, 32, 32}, {63, 63, 63}},
    {stone, {4, 5, 7}, {24, 26, 30}, {52, 54, 58}},
    {sand, {7, 5, 2}, {34, 28, 18}, {60, 55, 44}},
    {wood, {6, 3, 1}, {30, 18, 8}, {60, 52, 30}},
    {red, {8, 0, 0}, {40, 2, 2}, {63, 30, 26}},
    {moss, {2, 6, 2}, {12, 24, 8}, {30, 46, 20}},
    {blue, {1, 2, 10}, {14, 22, 46}, {42, 54, 63}},
    {gold, {10, 6, 0}, {44, 32, 6}, {63, 60, 38}},
    {crimson, {4, 0, 2}, {30, 6, 14}, {56, 28, 38}},
    {skin, {12, 6, 4}, {44, 28, 20}, {63, 52, 44}},
    {purple, {4, 1, 8}, {26, 12, 38}, {52, 40, 62}},
    {teal, {1, 8, 8}, {8, 30, 28}, {28, 54, 50}},
    {fire, {14, 3, 0}, {60, 26, 2}, {63, 60, 24}},
    {ice, {2, 8, 12}, {20, 38, 48}, {46, 61, 63}},
    {bone, {12, 11, 8}, {38, 36, 30}, {62, 61, 54}},
    {grass, {3, 10, 2}, {16, 42, 10}, {42, 63, 32}},
};

// Goes num/den of the way from a to b in whole numbers. Adding den before dividing by 2 x den
// rounds to the nearest only while b is not below a, as in all the ramps: mix(2, 32, 1, 7) is 2 +
// 67 / 14 = 6.
int mix(int a, int b, int num, int den) { return a + ((b - a) * num * 2 + den) / (den * 2); }

void put(lib::Palette& p, int index, Rgb c) {
  p[size_t(index * 3)] = uint8_t(c.r);
  p[size_t(index * 3 + 1)] = uint8_t(c.g);
  p[size_t(index * 3 + 2)] = uint8_t(c.b);
}

void put_ramp(lib::Palette& p, const RampColours& rc) {
  int n = rc.ramp.count;
  // With 16 levels half is 7 and span 8: level 0 is dark, level 7 exactly middle, level 15 light.
  // Both are divisors, so a ramp needs at least three levels.
  int half = (n - 1) / 2;
  for (int i = 0; i < n; ++i) {
    Rgb c;
    if (i <= half) {
      c = {mix(rc.dark.r, rc.middle.r, i, half), mix(rc.dark.g, rc.middle.g, i, half),
           mix(rc.dark.b, rc.middle.b, i, half)};
    } else {
      int span = n - 1 - half;
      c = {mix(rc.middle.r, rc.light.r, i - half, span), mix(rc.middle.g, rc.light.g, i - half, span),
           mix(rc.middle.b, rc.light.b, i - half, span)};
    }
    put(p, rc.ramp.first + i, c);
  }
}

lib::Palette build() {
  lib::Palette p{};
  for (int i = 0; i < 16; ++i) put(p, i, basic[i]);
  for (const auto& rc : ramps) put_ramp(p, rc);
  put(p, typewriter, {63, 63, 63});
  return p;
}

lib::Palette build_dark() {
  lib::Palette p = game_palette();
  for (int i = 0; i < 256; ++i) {
    if (i == text_status || i == text_highlight || i == typewriter) continue;
    for (int c = 0; c < 3; ++c) {
      const int blue_cast = c == 2 ? 6 : 0;
      const int dark = p[size_t(i * 3 + c)] * (dark_palette_percent + blue_cast) / 100;
      p[size_t(i * 3 + c)] = uint8_t(std::min(dark, 63));
    }
  }
  return p;
}

}  // namespace

const lib::Palette& dark_palette() {
  static const lib::Palette palette = build_dark();
  return palette;
}

const lib::Palette& game_palette() {
  static const lib::Palette palette = build();
  return palette;
}

uint8_t nearest(int r, int g, int b) {
  const lib::Palette& p = game_palette();
  int best = 1;
  int best_distance = std::numeric_limits<int>::max();
  for (int i = 1; i < 256; ++i) {
    int dr = p[size_t(i * 3)] - r, dg = p[size_t(i * 3 + 1)] - g, db = p[size_t(i * 3 + 2)] - b;
    // Squared distance with green weighted most and blue least.
    int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    // The strict comparison keeps the lowest index on a tie, so (63, 63, 63) gives 15 rather than
    // 31 or 255.
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return uint8_t(best);
}

}  // namespace datagen::palette
