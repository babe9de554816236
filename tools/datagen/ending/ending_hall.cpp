// The fall of the hall: the master's hall, his wraith, the fortress at dawn
// and the light breaking into the corridor.
#include <algorithm>
#include <cmath>

#include "tools/datagen/ending/ending_parts.h"
#include "tools/datagen/ending/scene_painting.h"
#include "tools/datagen/palette.h"

namespace datagen::ending {
namespace {

constexpr int W = lib::screen_width, H = lib::screen_height;

const RampSpec hall_ramps[] = {
    {{1, 1, 3}, {40, 42, 48}, 16},    // stone
    {{0, 0, 5}, {16, 20, 38}, 12},    // night
    {{5, 0, 9}, {48, 28, 62}, 16},    // the master's violet
    {{18, 10, 2}, {63, 56, 36}, 16},  // torch light and gold
    {{26, 4, 0}, {63, 36, 6}, 12},    // fire
    {{44, 42, 36}, {63, 63, 60}, 8},  // the seam's light
    {{28, 12, 20}, {63, 46, 30}, 16},  // dawn
    {{10, 16, 32}, {40, 50, 63}, 14},  // morning sky
    {{6, 4, 2}, {38, 28, 16}, 14},     // earth and rock
    {{2, 7, 2}, {22, 42, 14}, 14},     // the valley's green
    {{9, 4, 2}, {34, 20, 9}, 12},      // wood
};

const RampPalette& hall_ramp_palette() {
  static const RampPalette palette = ramp_palette(hall_ramps);
  return palette;
}

// --- NPE1: the hall --------------------------------------------------------------------

constexpr Point vanishing{200, 95};
constexpr int floor_top = 150;
constexpr int pillar_right = 54;
constexpr Rgb seam_light{63, 60, 48};

void back_wall(ColourImage& img, NoiseGenerator& rng) {
  for (int y = 0; y < floor_top; ++y)
    for (int x = 0; x < W; ++x) {
      const int row = y / 12, shift = (row % 2) * 10;
      const bool joint = y % 12 == 0 || (x + shift) % 20 == 0;
      const double level = (4 + y * 0.08 + rng.below(3)) / 30.0;
      img.set(x, y, joint ? Rgb{2, 2, 4} : portraits::mix({3, 3, 6}, {24, 24, 30}, level));
    }
}

void flagstones(ColourImage& img) {
  const Stop floor_stops[] = {{double(floor_top), {5, 4, 6}}, {double(H - 1), {22, 20, 22}}};
  vertical_gradient(img, floor_top, H, floor_stops);
  for (int i = -6; i <= 14; ++i) {
    const Point bottom{vanishing.x + (i - 4) * 48.0, double(H + 10)};
    const double t = (floor_top - vanishing.y) / (bottom.y - vanishing.y);
    thick_line(img, {vanishing.x + (bottom.x - vanishing.x) * t, double(floor_top)}, bottom, 1.2, {3, 3, 4});
  }
  for (int y : {152, 156, 162, 170, 181, 195}) thick_line(img, {0, double(y)}, {double(W), double(y)}, 1, {3, 3, 4});
}

void throne(ColourImage& img) {
  add_glow(img, 210, 60, 80, {44, 20, 60}, 0.85);
  const Point back[] = {{188, 22}, {197, 10}, {205, 18}, {210, 4}, {215, 18}, {223, 10}, {232, 22}, {236, 100}, {184, 100}};
  fill_polygon(img, back, {7, 5, 11});
  fill_box(img, 178, 80, 64, 22, {10, 8, 14});
  fill_box(img, 172, 70, 10, 32, {9, 7, 12});
  fill_box(img, 238, 70, 10, 32, {9, 7, 12});
  const Rgb step_colours[] = {{16, 12, 20}, {14, 11, 18}, {12, 10, 15}};
  for (int k = 0; k < 3; ++k) fill_box(img, 168 - 10 * k, 102 + 6 * k, 84 + 20 * k, 6, step_colours[k]);
}

void torch(ColourImage& img, double x, double y) {
  add_glow(img, x, y, 48, {63, 40, 12}, 0.55);
  fill_box(img, int(x) - 2, int(y) + 4, 5, 14, {14, 8, 3});
  fill_ellipse(img, x, y, 4, 7, {63, 34, 4});
  fill_ellipse(img, x, y + 2, 2, 4, {63, 58, 30});
}

// Lit from the seam on its right; its joints every 16 rows.
void pillar(ColourImage& img) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x <= pillar_right; ++x) {
      const Rgb c = portraits::mix({3, 3, 5}, {34, 30, 30}, std::pow(x / double(pillar_right), 2.2));
      img.set(x, y, y % 16 == 0 ? portraits::scaled(c, 0.5) : c);
    }
}

void seam(ColourImage& img) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (x >= seam_first_column && x <= seam_last_column) {
        img.set(x, y, portraits::mix({63, 52, 28}, seam_light, 1 - std::abs(x - 57.5) / 3));
        continue;
      }
      const double d = std::abs(x - 57.5) / 80;
      if (d < 1) img.set(x, y, portraits::mix(img.at(x, y), {63, 50, 26}, 0.5 * (1 - d) * (1 - d)));
    }
}

ColourImage paint_hall() {
  ColourImage img(W, H, {2, 2, 4});
  NoiseGenerator rng(901);
  back_wall(img, rng);
  flagstones(img);
  throne(img);
  torch(img, 118, 66);
  torch(img, 298, 66);
  pillar(img);
  seam(img);
  return img;
}

// --- NPE2: the wraith -------------------------------------------------------------------

double distance_to_segment(double u, double v, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t = std::clamp(((u - a.x) * dx + (v - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(u - a.x - t * dx, v - a.y - t * dy);
}

// The wraith in a box of 1 x 1: hood, spread arms with claws, a robe whose
// hem is torn.
bool in_wraith(double u, double v) {
  if (ellipse_distance(u, v, 0.5, 0.2, 0.2, 0.17) <= 1) return true;
  if (v >= 0.0 && v < 0.1 && std::abs(u - 0.5) <= v * 1.6) return true;  // the hood's point
  const double hem = 0.86 + 0.12 * std::abs(std::sin(u * 23));
  if (v >= 0.28 && v <= hem && std::abs(u - 0.5) <= 0.15 + (v - 0.28) * 0.42) return true;
  for (int side : {-1, 1}) {
    const Point shoulder{0.5 + side * 0.14, 0.34}, hand{0.5 + side * 0.44, 0.58};
    if (distance_to_segment(u, v, shoulder, hand) <= 0.055) return true;
    for (int claw = -1; claw <= 1; ++claw)
      if (distance_to_segment(u, v, hand, {hand.x + side * 0.05, hand.y + 0.07 + claw * 0.04}) <= 0.018) return true;
  }
  return false;
}

Rgb wraith_colour(double u, double v) {
  for (int side : {-1, 1})
    if (ellipse_distance(u, v, 0.5 + side * 0.055, 0.225 - (u - 0.5) * side * 0.2, 0.04, 0.018) <= 1)
      return {63, 44, 10};
  if (ellipse_distance(u, v, 0.5, 0.23, 0.12, 0.1) <= 1) return {2, 0, 4};
  const double folds = 0.12 * std::max(0.0, std::sin(u * 34 + v * 5));
  const double light = 0.2 + (1 - u) * 0.35 - folds - std::max(0.0, v - 0.7) * 0.4;
  return portraits::mix({5, 1, 9}, {44, 26, 58}, std::clamp(light, 0.0, 1.0));
}

void paint_wraith(ColourImage& img, std::vector<bool>& inside, Rect place) {
  for (int y = 0; y < place.h; ++y)
    for (int x = 0; x < place.w; ++x) {
      const double u = (x + 0.5) / place.w, v = (y + 0.5) / place.h;
      if (!in_wraith(u, v)) continue;
      // The edge a shade lighter, so the shape reads on the dark hall.
      const double du = 1.0 / place.w, dv = 1.0 / place.h;
      const bool edge = !in_wraith(u - du, v) || !in_wraith(u + du, v) || !in_wraith(u, v - dv);
      const Rgb c = wraith_colour(u, v);
      img.set(place.x + x, place.y + y, edge ? portraits::mix(c, {54, 36, 63}, 0.5) : c);
      inside[size_t((place.y + y) * W + place.x + x)] = true;
    }
}

// --- NPE3 and NPE4: the fortress at dawn ------------------------------------------------

constexpr Point sun{268, 128};

void fortress(ColourImage& img) {
  const Point crag[] = {{36, 200}, {62, 120}, {92, 98}, {150, 100}, {172, 126}, {198, 200}};
  fill_polygon(img, crag, {9, 6, 6});
  const Rgb wall{8, 6, 12}, lit{20, 12, 18};
  fill_box(img, 84, 58, 52, 44, wall);
  for (const auto& [x, top, w] : {std::array<int, 3>{68, 40, 16}, {140, 46, 18}, {104, 30, 14}}) {
    fill_box(img, x, top, w, 100 - top, wall);
    for (int m = x; m < x + w; m += 5) fill_box(img, m, top - 4, 3, 4, wall);
    fill_box(img, x + w - 3, top, 3, 100 - top, lit);  // the dawn on the towers' right sides
  }
  // Cracks, and stones breaking away.
  thick_line(img, {110, 60}, {104, 74}, 1.3, {30, 18, 8});
  thick_line(img, {104, 74}, {114, 88}, 1.3, {30, 18, 8});
  thick_line(img, {147, 50}, {152, 70}, 1.2, {30, 18, 8});
  for (const auto& [x, y] : {std::array<int, 2>{158, 64}, {166, 80}, {162, 96}, {60, 70}, {54, 88}})
    fill_box(img, x, y, 4, 3, {12, 8, 10});
}

ColourImage paint_dawn() {
  ColourImage img(W, H, {0, 0, 0});
  const Stop sky[] = {{0, {3, 3, 14}}, {60, {18, 12, 30}}, {108, {56, 32, 26}}, {130, {63, 50, 32}}};
  vertical_gradient(img, 0, H, sky);
  add_glow(img, sun.x, sun.y, 110, {63, 52, 30}, 0.65);
  fill_ellipse(img, sun.x, sun.y, 14, 14, {63, 62, 54});
  const Wave far[] = {{10, 90, 0.3}, {6, 37, 1.2}};
  ridge(img, 122, far, H, {34, 20, 34}, {14, 8, 22});
  fortress(img);
  const Wave near[] = {{8, 140, 0}, {4, 53, 2}};
  ridge(img, 164, near, H, {18, 30, 12}, {4, 10, 4});
  // The river catches the sun.
  for (int y = 172; y < H; ++y) {
    const double centre = 250 + std::sin(y * 0.15) * 14 - (y - 172) * 1.2, half = 4 + (y - 172) * 0.5;
    for (int x = int(centre - half); x <= int(centre + half); ++x)
      img.set(x, y, portraits::mix({40, 40, 50}, {63, 56, 36}, (y - 172) / 28.0));
  }
  return img;
}

// --- NPE5 and NPE6: light breaks into the corridor --------------------------------------

// Walls, floor and ceiling run toward the far end in the middle; each part
// its own shade, the joints of its stones in perspective.
void corridor(ColourImage& img, NoiseGenerator& rng) {
  constexpr double cx = 160, cy = 60;
  for (int y = 0; y < view_strip_rows; ++y)
    for (int x = 0; x < W; ++x) {
      const double side = std::abs(x - cx) / cx, up = std::abs(y - cy) / cy;
      const double near = std::max(side, up);  // 1 at the picture's edge, 0 at the far end
      if (near < 0.3) continue;
      const bool wall = side > up;
      const Rgb far_colour = wall ? Rgb{5, 5, 7} : y < cy ? Rgb{3, 3, 5} : Rgb{6, 5, 4};
      const Rgb near_colour = wall ? Rgb{26, 26, 30} : y < cy ? Rgb{14, 14, 18} : Rgb{24, 20, 16};
      const double depth_step = std::fmod(1 / near, 0.5);  // the stones' rows toward the far end
      const double across = wall ? (y - cy) / (near * cy) : (x - cx) / (near * cx);
      const bool joint = depth_step < 0.06 || std::abs(std::fmod(across * 3 + 10.5, 1.0) - 0.5) < 0.04;
      const Rgb c = portraits::mix(far_colour, near_colour, std::clamp((near - 0.3) / 0.7 + rng.below(3) * 0.02, 0.0, 1.0));
      img.set(x, y, joint ? portraits::scaled(c, 0.55) : c);
    }
}

void light_beam(ColourImage& img, double top_x, double top_w, double foot_x, double foot_w, double strength) {
  for (int y = 0; y < view_strip_rows; ++y) {
    const double t = y / double(view_strip_rows);
    const double centre = top_x + (foot_x - top_x) * t, half = (top_w + (foot_w - top_w) * t) / 2;
    for (int x = int(centre - half); x <= int(centre + half); ++x) {
      if (x < 0 || x >= W) continue;
      const double across = 1 - std::abs(x - centre) / half;
      img.set(x, y, portraits::mix(img.at(x, y), {63, 56, 36}, strength * across));
    }
  }
}

ColourImage paint_corridor(bool broken_open) {
  ColourImage img(W, H, {0, 0, 0});
  NoiseGenerator rng(broken_open ? 606 : 505);
  corridor(img, rng);
  if (!broken_open) {
    thick_line(img, {130, 6}, {150, 16}, 1.5, {63, 54, 30});
    thick_line(img, {150, 16}, {176, 10}, 1.5, {63, 54, 30});
    light_beam(img, 152, 6, 170, 40, 0.55);
    thick_line(img, {80, 4}, {92, 10}, 1.2, {63, 54, 30});
    light_beam(img, 90, 4, 70, 30, 0.35);
    return img;
  }
  fill_ellipse(img, 160, 8, 46, 14, {30, 44, 63});  // the sky through the fallen roof
  fill_ellipse(img, 160, 8, 46, 14 * 0.35, {44, 54, 63});
  light_beam(img, 160, 84, 160, 240, 0.7);
  for (const auto& [x, y] : {std::array<int, 2>{132, 30}, {186, 44}, {150, 66}, {200, 20}, {118, 54}})
    fill_box(img, x, y, 5, 4, {12, 11, 12});
  return img;
}

EndingPicture with_hall_palette(const ColourImage& img) {
  return {quantise(img, hall_ramp_palette()), hall_ramp_palette().colours};
}

EndingPicture wraith_sheet() {
  ColourImage img(W, H, {0, 0, 0});
  std::vector<bool> inside(size_t(W * H), false);
  for (const Rect& place : wraith_places) paint_wraith(img, inside, place);
  EndingPicture out = with_hall_palette(img);
  for (size_t i = 0; i < inside.size(); ++i)
    if (!inside[i]) out.picture.pixels[i] = 0;
  return out;
}

// NPE3 the columns up to the border, NPE4 the rest, colour 0 elsewhere.
EndingPicture part_of_dawn(bool left) {
  EndingPicture out = with_hall_palette(paint_dawn());
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if ((x <= first_page_last_column) != left) out.picture.set(x, y, 0);
  return out;
}

}  // namespace

const lib::Palette& hall_palette() { return hall_ramp_palette().colours; }

EndingPicture paint_fall_of_the_hall(int n) {
  switch (n) {
    case 1: return with_hall_palette(paint_hall());
    case 2: return wraith_sheet();
    case 3: return part_of_dawn(true);
    case 4: return part_of_dawn(false);
    case 5: return {portraits::to_palette(paint_corridor(false)), palette::game_palette()};
    default: return {portraits::to_palette(paint_corridor(true)), palette::game_palette()};
  }
}

}  // namespace datagen::ending
