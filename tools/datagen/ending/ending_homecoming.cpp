// The way home: out of the gate, down the road, the village, the people,
// the heroes honoured, the farewell.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "tools/datagen/ending/ending_parts.h"
#include "tools/datagen/ending/scene_painting.h"

namespace datagen::ending {
namespace {

constexpr int W = lib::screen_width, H = lib::screen_height;

const RampSpec homecoming_ramps[] = {
    {{14, 24, 44}, {44, 54, 63}, 14},  // sky
    {{40, 14, 6}, {63, 50, 20}, 14},   // sunset
    {{8, 4, 14}, {40, 22, 36}, 12},    // dusk
    {{4, 14, 3}, {30, 50, 14}, 14},    // grass
    {{1, 6, 2}, {12, 26, 10}, 10},     // forest
    {{14, 9, 4}, {50, 40, 24}, 14},    // road and earth
    {{6, 6, 8}, {44, 44, 46}, 14},     // stone
    {{20, 4, 2}, {56, 20, 10}, 10},    // roofs
    {{10, 5, 2}, {36, 22, 10}, 10},    // wood
    {{26, 14, 8}, {60, 44, 32}, 10},   // skin
    {{4, 6, 20}, {20, 30, 58}, 10},    // blue cloth
    {{20, 2, 4}, {58, 12, 12}, 10},    // red cloth
    {{22, 14, 2}, {63, 54, 16}, 12},   // gold
    {{44, 44, 40}, {63, 63, 63}, 8},   // white
    {{2, 16, 6}, {16, 44, 20}, 8},     // green cloth
};

const RampPalette& homecoming_ramp_palette() {
  static const RampPalette palette = ramp_palette(homecoming_ramps);
  return palette;
}

constexpr Rgb red_cloth{48, 10, 10}, blue_cloth{14, 22, 50}, green_cloth{10, 36, 16}, gold{60, 48, 12};
constexpr Rgb skin{54, 38, 26}, hair{16, 9, 4};
constexpr Rgb cloths[] = {red_cloth, blue_cloth, green_cloth, {44, 34, 18}, {40, 40, 38}, {30, 16, 30}};

// --- People and houses ------------------------------------------------------------------

enum class Arms { down, one_up, both_up };

struct Figure {
  double x, feet, height;
  Rgb cloth;
  Arms arms = Arms::down;
  bool from_behind = false;
};

void person(ColourImage& img, const Figure& f) {
  const double h = f.height, x = f.x, feet = f.feet;
  const Rgb dark = portraits::scaled(f.cloth, 0.6);
  thick_line(img, {x - h * 0.06, feet - h * 0.42}, {x - h * 0.08, feet}, h * 0.09, dark);
  thick_line(img, {x + h * 0.06, feet - h * 0.42}, {x + h * 0.08, feet}, h * 0.09, dark);
  const Point body[] = {{x - h * 0.13, feet - h * 0.78}, {x + h * 0.13, feet - h * 0.78},
                        {x + h * 0.16, feet - h * 0.38}, {x - h * 0.16, feet - h * 0.38}};
  fill_polygon(img, body, f.cloth);
  const double shoulder = feet - h * 0.75;
  for (int side : {-1, 1}) {
    const bool up = f.arms == Arms::both_up || (f.arms == Arms::one_up && side == 1);
    const Point hand{x + side * h * (up ? 0.24 : 0.19), up ? feet - h * 1.08 : feet - h * 0.44};
    thick_line(img, {x + side * h * 0.12, shoulder}, hand, h * 0.07, f.cloth);
    fill_ellipse(img, hand.x, hand.y, h * 0.035, h * 0.035, f.from_behind ? dark : skin);
  }
  const double head_y = feet - h * 0.88;
  fill_ellipse(img, x, head_y, h * 0.09, h * 0.1, f.from_behind ? hair : skin);
  fill_ellipse(img, x, head_y - h * 0.05, h * 0.09, h * 0.05, hair);
}

void house(ColourImage& img, double x, double ground, double w, double h, Rgb roof) {
  fill_box(img, int(x), int(ground - h), int(w), int(h), {44, 40, 32});
  const Point top[] = {{x - w * 0.1, ground - h}, {x + w / 2, ground - h - w * 0.55}, {x + w * 1.1, ground - h}};
  fill_polygon(img, top, roof);
  fill_box(img, int(x + w * 0.4), int(ground - h * 0.5), int(std::max(2.0, w * 0.2)), int(h * 0.5), {18, 10, 4});
  fill_box(img, int(x + w * 0.12), int(ground - h * 0.8), int(std::max(2.0, w * 0.16)), int(std::max(2.0, h * 0.2)),
           {60, 50, 20});
}

// Small flags on a sagging line between two points.
void bunting(ColourImage& img, Point a, Point b, double size) {
  const int flags = int(std::hypot(b.x - a.x, b.y - a.y) / (size * 1.4));
  for (int k = 0; k <= flags; ++k) {
    const double t = double(k) / std::max(1, flags);
    const double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t + std::sin(t * M_PI) * size * 1.5;
    const Point flag[] = {{x - size / 2, y}, {x + size / 2, y}, {x, y + size}};
    fill_polygon(img, flag, cloths[size_t(k) % 3]);
  }
}

void morning_sky(ColourImage& img, int horizon) {
  const Stop sky[] = {{0, {16, 28, 50}}, {double(horizon), {46, 54, 60}}};
  vertical_gradient(img, 0, horizon + 1, sky);
}

void meadow(ColourImage& img, int top) {
  const Stop grass[] = {{double(top), {12, 30, 8}}, {double(H), {24, 46, 12}}};
  vertical_gradient(img, top, H, grass);
}

// --- NPE7: out of the gate --------------------------------------------------------------

ColourImage paint_gate() {
  ColourImage img(W, H, {0, 0, 0});
  morning_sky(img, 112);
  add_glow(img, 250, 40, 90, {63, 60, 44}, 0.5);
  const Wave hills[] = {{6, 110, 0.5}, {3, 41, 2}};
  ridge(img, 108, hills, H, {20, 36, 34}, {10, 22, 20});
  meadow(img, 120);
  const Point road[] = {{128, 200}, {192, 200}, {163, 118}, {157, 118}};
  fill_polygon(img, road, {46, 36, 22});
  person(img, {146, 168, 34, red_cloth, Arms::down, true});
  person(img, {166, 160, 30, blue_cloth, Arms::down, true});
  person(img, {182, 170, 36, green_cloth, Arms::down, true});
  // The arch of the gate around it all, lit at its inner edge.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const double r = std::hypot(x - 160.0, std::max(0.0, 100.0 - y));
      const double inside = y >= 100 ? std::abs(x - 160.0) : r;
      if (inside < 92) continue;
      const bool joint = y % 14 == 0 || (x + (y / 14 % 2) * 9) % 18 == 0;
      const Rgb c = portraits::mix({6, 6, 8}, {34, 32, 30}, std::clamp(1 - (inside - 92) / 40, 0.0, 1.0));
      img.set(x, y, joint ? portraits::scaled(c, 0.5) : c);
    }
  return img;
}

// --- NPE8: down the road ----------------------------------------------------------------

ColourImage paint_road() {
  ColourImage img(W, H, {0, 0, 0});
  morning_sky(img, 96);
  add_glow(img, 270, 30, 60, {63, 60, 44}, 0.5);
  fill_ellipse(img, 270, 30, 11, 11, {63, 62, 48});
  const Wave mountains[] = {{14, 130, 1}, {6, 47, 0.2}};
  ridge(img, 82, mountains, H, {30, 34, 44}, {16, 18, 30});
  meadow(img, 100);
  for (int k = 0; k < 18; ++k) {  // woods on the slopes
    const double x = 10 + k * 17.0 + std::sin(k * 2.3) * 8, y = 112 + std::abs(std::sin(k * 1.7)) * 30;
    fill_ellipse(img, x, y, 9, 7, {4, 14, 5});
    fill_ellipse(img, x - 2, y - 2, 5, 4, {10, 24, 8});
  }
  for (int y = 110; y < H; ++y) {  // the road winds down toward the village
    const double t = (y - 110) / double(H - 110);
    const double centre = 220 - t * 90 + std::sin(t * 7) * 30, half = 2 + t * 24;
    for (int x = int(centre - half); x <= int(centre + half); ++x) img.set(x, y, {46, 36, 22});
  }
  for (int k = 0; k < 5; ++k) house(img, 206 + k * 9, 112, 7, 6, {50, 16, 8});
  for (int k = 0; k < 3; ++k) person(img, {150 + k * 7.0, 150 + k * 2.0, 12, cloths[size_t(k)], Arms::down, true});
  return img;
}

// --- NPE9: the village ------------------------------------------------------------------

ColourImage paint_village() {
  ColourImage img(W, H, {0, 0, 0});
  morning_sky(img, 110);
  const Wave hills[] = {{8, 150, 0.2}, {3, 51, 1}};
  ridge(img, 104, hills, H, {20, 40, 16}, {8, 22, 8});
  fill_box(img, 150, 40, 24, 110, {38, 36, 34});  // the tower and its banner
  const Point spire[] = {{146, 40}, {162, 8}, {178, 40}};
  fill_polygon(img, spire, {44, 14, 8});
  thick_line(img, {162, 8}, {162, -4}, 1.5, {20, 12, 6});
  const Point banner[] = {{163, -3}, {184, 2}, {163, 8}};
  fill_polygon(img, banner, gold);
  meadow(img, 150);
  const double widths[] = {40, 34, 46, 30, 44, 38, 36};
  double x = 4;
  for (size_t k = 0; k < std::size(widths); ++k) {
    if (x < 174 && x + widths[k] > 146) x = 180;
    house(img, x, 152, widths[k], 30 + double(k % 3) * 6.0, k % 2 ? Rgb{50, 16, 8} : Rgb{36, 12, 6});
    x += widths[k] + 10;
  }
  bunting(img, {10, 100}, {146, 96}, 6);
  bunting(img, {178, 96}, {312, 102}, 6);
  const Point road[] = {{120, 200}, {200, 200}, {176, 152}, {148, 152}};
  fill_polygon(img, road, {46, 36, 22});
  return img;
}

// --- NPE10: the people gather -----------------------------------------------------------

void crowd(ColourImage& img, int rows, double first_feet, uint32_t seed) {
  NoiseGenerator rng(seed);
  for (int row = 0; row < rows; ++row) {
    const double size = 30 + row * 14, feet = first_feet + row * 16;
    for (double x = -10 + rng.below(12); x < W + 10; x += size * 0.42 + rng.below(6)) {
      const Arms arms = rng.below(3) == 0 ? Arms::both_up : (rng.below(2) ? Arms::one_up : Arms::down);
      person(img, {x, feet + rng.below(6), size, cloths[size_t(rng.below(6))], arms});
    }
  }
}

ColourImage paint_people() {
  ColourImage img(W, H, {0, 0, 0});
  morning_sky(img, 90);
  for (int k = 0; k < 7; ++k) house(img, k * 48.0 - 6, 104, 38, 36, k % 2 ? Rgb{50, 16, 8} : Rgb{36, 12, 6});
  bunting(img, {0, 50}, {W, 46}, 7);
  const Stop square[] = {{104, {30, 26, 20}}, {double(H), {44, 38, 26}}};
  vertical_gradient(img, 104, H, square);
  crowd(img, 5, 130, 77);
  NoiseGenerator rng(78);
  for (int k = 0; k < 40; ++k) fill_box(img, rng.below(W), 10 + rng.below(100), 2, 2, cloths[size_t(k) % 3]);  // petals
  return img;
}

// --- NPE11: the heroes honoured ---------------------------------------------------------

ColourImage paint_honour() {
  ColourImage img(W, H, {0, 0, 0});
  const Stop sky[] = {{0, {30, 40, 58}}, {120, {56, 50, 40}}};
  vertical_gradient(img, 0, 120, sky);
  add_glow(img, 160, 60, 100, {63, 56, 30}, 0.45);
  for (int side : {-1, 1}) {  // banners
    const double x = 160 + side * 120;
    fill_box(img, int(x - 14), 0, 28, 110, red_cloth);
    const Point tip[] = {{x - 14, 110}, {x + 14, 110}, {x, 124}};
    fill_polygon(img, tip, red_cloth);
    fill_ellipse(img, x, 50, 8, 8, gold);
  }
  const Rgb steps[] = {{34, 32, 32}, {28, 26, 28}, {22, 22, 24}};
  for (int k = 0; k < 3; ++k) fill_box(img, 70 - 20 * k, 120 + 12 * k, 180 + 40 * k, 12, steps[k]);
  fill_box(img, 0, 156, W, H - 156, {26, 22, 18});
  person(img, {116, 120, 84, red_cloth, Arms::one_up});
  thick_line(img, {136, 30}, {140, -6}, 3, {56, 56, 58});  // the raised sword
  person(img, {160, 118, 80, blue_cloth});
  thick_line(img, {176, 84}, {182, 28}, 2.5, {30, 18, 8});  // the staff and its light
  add_glow(img, 182, 26, 14, {50, 58, 63}, 0.9);
  person(img, {204, 120, 82, green_cloth});
  for (int k = 0; k < 5; ++k)
    thick_line(img, {222 + std::sin(k * 0.5) * 6, 50.0 + k * 12}, {222 + std::sin((k + 1) * 0.5) * 6, 62.0 + k * 12}, 2,
               {36, 22, 10});  // the bow
  crowd(img, 2, 190, 91);
  return img;
}

// --- NPE12: farewell --------------------------------------------------------------------

constexpr std::string_view farewell_word = "ENDE";

void big_letters(ColourImage& img, const std::vector<uint8_t>& font, std::string_view word, int x, int y, int scale) {
  for (size_t i = 0; i < word.size(); ++i) {
    const size_t glyph = size_t(uint8_t(word[i])) * 8;
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 5; ++col) {
        if (glyph + size_t(row) >= font.size() || !(font[glyph + size_t(row)] & (1 << col))) continue;
        const int px = x + int(i) * 6 * scale + col * scale, py = y + row * scale;
        fill_box(img, px + 2, py + 2, scale, scale, {8, 4, 10});
        fill_box(img, px, py, scale, scale, portraits::mix({63, 58, 24}, {50, 30, 4}, row / 7.0));
      }
  }
}

ColourImage paint_farewell(const std::vector<uint8_t>& font) {
  ColourImage img(W, H, {0, 0, 0});
  const Stop sky[] = {{0, {12, 6, 20}}, {70, {40, 20, 34}}, {128, {63, 40, 14}}};
  vertical_gradient(img, 0, 130, sky);
  add_glow(img, 160, 116, 110, {63, 46, 14}, 0.6);
  fill_ellipse(img, 160, 116, 18, 18, {63, 58, 30});
  const Wave far[] = {{6, 120, 2}, {3, 43, 0}};
  ridge(img, 124, far, 131, {26, 12, 24}, {12, 6, 16});
  // Far on the mountain the fortress, dark against the evening.
  fill_box(img, 52, 100, 14, 18, {8, 4, 12});
  fill_box(img, 48, 94, 5, 24, {8, 4, 12});
  fill_box(img, 66, 96, 5, 22, {8, 4, 12});
  const Stop lake[] = {{130, {44, 24, 18}}, {double(H), {12, 6, 16}}};
  vertical_gradient(img, 130, H, lake);
  for (int y = 131; y < H; y += 3) {  // the sun's path on the water
    const double half = 18 + (y - 130) * 0.4;
    for (int x = int(160 - half); x <= int(160 + half); x += 4 + (y % 5)) fill_box(img, x, y, 3, 1, {63, 52, 24});
  }
  big_letters(img, font, farewell_word, 100, 24, 5);
  return img;
}

EndingPicture with_homecoming_palette(const ColourImage& img) {
  return {quantise(img, homecoming_ramp_palette()), homecoming_ramp_palette().colours};
}

}  // namespace

const lib::Palette& homecoming_palette() { return homecoming_ramp_palette().colours; }

EndingPicture paint_way_home(int n, const std::vector<uint8_t>& font) {
  switch (n) {
    case 7: return with_homecoming_palette(paint_gate());
    case 8: return with_homecoming_palette(paint_road());
    case 9: return with_homecoming_palette(paint_village());
    case 10: return with_homecoming_palette(paint_people());
    case 11: return with_homecoming_palette(paint_honour());
    default: return with_homecoming_palette(paint_farewell(font));
  }
}

}  // namespace datagen::ending
