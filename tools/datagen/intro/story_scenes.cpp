#include "tools/datagen/intro/story_scenes.h"

#include <cmath>

namespace datagen::intro {

namespace {

namespace pal = palette;
using portraits::mix;
using portraits::scaled;

const Rgb hills = tone(pal::grass, 6), hills_dark = tone(pal::grass, 1), far_blue = tone(pal::purple, 5);
const Rgb rock = tone(pal::stone, 6), rock_dark = tone(pal::stone, 2);
const Rgb warm_light = tone(pal::gold, 14), path_colour = tone(pal::sand, 6), water = tone(pal::blue, 6);
const Rgb wood_colour = tone(pal::wood, 4);
const Rgb hero_shade = tone(pal::grey, 0), hero_lit = tone(pal::sand, 9);

// Skies in bands of the palette's ramps, from the top down to the horizon.
void dawn_sky(ColourImage& img, int horizon) {
  ramp_box(img, 0, 0, 320, horizon * 0.5, pal::blue, 2, 6);
  ramp_box(img, 0, horizon * 0.5, 320, horizon * 0.3, pal::purple, 6, 10);
  ramp_box(img, 0, horizon * 0.8, 320, horizon * 0.2 + 1, pal::gold, 9, 13);
}
void dusk_sky(ColourImage& img, int horizon) {
  ramp_box(img, 0, 0, 320, horizon * 0.45, pal::purple, 1, 5);
  ramp_box(img, 0, horizon * 0.45, 320, horizon * 0.35, pal::crimson, 5, 10);
  ramp_box(img, 0, horizon * 0.8, 320, horizon * 0.2 + 1, pal::fire, 6, 10);
}
void night_sky(ColourImage& img, int horizon) { ramp_box(img, 0, 0, 320, horizon + 1, pal::blue, 0, 3); }

// A mountain from its peak down to row base, lit on its left flank, snow at the top.
void mountain(ColourImage& img, uint32_t seed, double peak_x, double peak_y, double base, double half_width) {
  NoiseGenerator rng(seed);
  std::vector<Point> outline{{peak_x - half_width, base}};
  for (int i = 1; i < 8; ++i) {
    double t = i / 8.0;
    outline.push_back({peak_x - half_width * (1 - t) + rng.below(7) - 3, base - (base - peak_y) * t + rng.below(7) - 3});
  }
  outline.push_back({peak_x, peak_y});
  for (int i = 7; i >= 1; --i) {
    double t = i / 8.0;
    outline.push_back({peak_x + half_width * (1 - t) + rng.below(7) - 3, base - (base - peak_y) * t + rng.below(7) - 3});
  }
  outline.push_back({peak_x + half_width, base});
  fill_polygon(img, outline, rock);
  // The shadowed flank: right of a crooked line from the peak down.
  std::vector<Point> shade;
  for (int i = 0; i <= 6; ++i) shade.push_back({peak_x + (i == 0 ? 0 : rng.below(11) - 3 + i * 3.0), peak_y + (base - peak_y) * i / 6.0});
  for (size_t i = outline.size() - 1; i > outline.size() / 2; --i) shade.push_back(outline[i]);
  fill_polygon(img, shade, rock_dark);
  fill_polygon(img, {{peak_x, peak_y}, {peak_x - half_width * 0.16, peak_y + (base - peak_y) * 0.16},
                     {peak_x - half_width * 0.05, peak_y + (base - peak_y) * 0.12}, {peak_x + half_width * 0.03, peak_y + (base - peak_y) * 0.17},
                     {peak_x + half_width * 0.14, peak_y + (base - peak_y) * 0.14}},
               tone(pal::bone, 13));
}

void house(ColourImage& img, double x, double base, double w, Rgb wall, Rgb roof, bool lit) {
  fill_box(img, x, base - w * 0.6, w, w * 0.6, wall);
  fill_polygon(img, {{x - 2, base - w * 0.6}, {x + w + 2, base - w * 0.6}, {x + w / 2, base - w * 1.1}}, roof);
  if (lit) {
    fill_box(img, x + w * 0.35, base - w * 0.4, w * 0.25, w * 0.2, warm_light);
  }
}

void torch(ColourImage& img, double x, double y, double size) {
  haze(img, x, y - size * 0.4, size * 5, size * 5, tone(pal::gold, 7), 0.5);
  thick_line(img, {x, y + size * 1.6}, {x, y}, size * 0.35, tone(pal::wood, 2));
  fill_ellipse(img, x, y - size * 0.5, size * 0.45, size * 0.9, tone(pal::fire, 10));
  fill_ellipse(img, x, y - size * 0.3, size * 0.25, size * 0.5, tone(pal::fire, 15));
}

// A winding path from (x0, y0) toward (x1, y1), wider near the viewer.
void winding_path(ColourImage& img, Point from, Point to, double wide, double narrow, double swing, Rgb c) {
  Point prev = from;
  for (int i = 1; i <= 40; ++i) {
    double t = i / 40.0;
    Point p{from.x + (to.x - from.x) * t + swing * std::sin(t * 9.0) * (1 - t), from.y + (to.y - from.y) * t};
    thick_line(img, prev, p, wide + (narrow - wide) * t, c);
    prev = p;
  }
}

void clouds(ColourImage& img, uint32_t seed, int count, double top, double bottom, Rgb c, double amount) {
  NoiseGenerator rng(seed);
  for (int i = 0; i < count; ++i) {
    double x = rng.below(360) - 20, y = top + rng.below(int(bottom - top));
    haze(img, x, y, 30 + rng.below(40), 8 + rng.below(10), c, amount);
  }
}

void lightning(ColourImage& img, uint32_t seed, double x, double top, double bottom) {
  NoiseGenerator rng(seed);
  Point prev{x, top};
  while (prev.y < bottom) {
    Point p{prev.x + rng.below(17) - 8, prev.y + 6 + rng.below(8)};
    thick_line(img, prev, p, 1.6, tone(pal::ice, 15));
    prev = p;
  }
}

// The great gate of the fortress, close: an arch in the rock between torches.
void great_gate(ColourImage& img, double opening) {
  // The mountain's rough face above the hewn wall.
  fill_polygon(img, {{-10, 200}, {-10, 70}, {40, 56}, {90, 64}, {140, 50}, {200, 58}, {260, 48}, {330, 62}, {330, 200}}, rock_dark);
  masonry(img, 0, 76, 320, 124, pal::stone, 4, 77);
  fill_polygon(img, {{100, 200}, {100, 110}, {130, 84}, {160, 78}, {190, 84}, {220, 110}, {220, 200}}, tone(pal::grey, 0));
  if (opening > 0) {
    // Light from inside through the opening doors.
    const double w = 56 * opening;
    ramp_box(img, 160 - w, 100, 2 * w, 100, pal::gold, 15, 10);
    haze(img, 160, 190, 120, 30, tone(pal::gold, 12), 0.8 * opening);
  }
  // The door wings.
  fill_box(img, 104, 100, 56 - 56 * opening, 100, wood_colour);
  fill_box(img, 160 + 56 * opening, 100, 56 - 56 * opening, 100, tone(pal::wood, 3));
  for (double bx : {104.0, 160.0 + 56 * opening})
    for (double by : {120.0, 160.0}) fill_box(img, bx, by, 56 - 56 * opening, 3, tone(pal::stone, 3));
  torch(img, 84, 112, 8);
  torch(img, 236, 112, 8);
}

}  // namespace

ColourImage valley_at_dawn() {
  ColourImage img = blank_scene();
  dawn_sky(img, 96);
  fill_ellipse(img, 236, 74, 9, 9, tone(pal::gold, 15));
  fill_below(img, ridge(11, 86, 10, 0.6), 200, far_blue, tone(pal::purple, 3));
  fortress(img, 92, 86, 0.45, tone(pal::purple, 2), warm_light);
  fill_below(img, ridge(12, 112, 8, 0.4), 200, hills, hills_dark);
  // The river through the valley, toward the viewer.
  fill_polygon(img, {{150, 116}, {158, 116}, {196, 150}, {192, 200}, {124, 200}, {170, 150}}, water);
  fill_polygon(img, {{152, 118}, {156, 118}, {184, 150}, {180, 170}, {174, 150}}, tone(pal::blue, 10));
  for (double x : {40.0, 62.0, 84.0}) house(img, x, 150, 16, tone(pal::sand, 8), tone(pal::red, 5), true);
  for (double x : {10.0, 26.0, 112.0, 240.0, 262.0, 290.0, 306.0}) fir(img, x, 172 + std::fmod(x, 9.0), 34, tone(pal::moss, 3));
  return img;
}

ColourImage keepers_map() {
  ColourImage img = blank_scene(tone(pal::wood, 1));
  ramp_box(img, 8, 6, 304, 188, pal::sand, 13, 10);
  fill_box(img, 8, 6, 304, 2, tone(pal::sand, 9));
  fill_box(img, 8, 192, 304, 2, tone(pal::sand, 7));
  const Rgb ink = tone(pal::wood, 1), red_ink = tone(pal::red, 6);
  // The mountains, the river and the road as a map shows them.
  for (int i = 0; i < 9; ++i) {
    double mx = 150 + i * 16, my = 60 + (i % 3) * 8;
    thick_line(img, {mx - 10, my + 12}, {mx, my - 8}, 1.2, ink);
    thick_line(img, {mx, my - 8}, {mx + 10, my + 12}, 1.2, ink);
  }
  Point prev{20, 150};
  for (int i = 1; i <= 30; ++i) {
    Point p{20 + i * 9.0, 150 - i * 1.8 + 10 * std::sin(i * 0.6)};
    thick_line(img, prev, p, 2.4, tone(pal::blue, 5));
    prev = p;
  }
  for (double x : {40.0, 52.0, 64.0}) house(img, x, 120, 9, tone(pal::wood, 6), ink, false);
  for (double x : {90.0, 100.0, 110.0, 120.0, 96.0, 114.0}) fir(img, x, 100 + std::fmod(x, 7.0), 16, tone(pal::moss, 4));
  for (int i = 0; i < 14; ++i) fill_box(img, 70 + i * 6, 130 - i * 4.0, 3, 1.4, ink);  // the road, dashed
  // The fortress, circled and crossed in red.
  fortress(img, 196, 52, 0.22, ink, ink);
  thick_line(img, {184, 34}, {208, 58}, 2, red_ink);
  thick_line(img, {208, 34}, {184, 58}, 2, red_ink);
  for (int i = 0; i < 36; ++i) {
    double a = i * 6.2832 / 36, b = (i + 1) * 6.2832 / 36;
    thick_line(img, {196 + 22 * std::cos(a), 46 + 18 * std::sin(a)}, {196 + 22 * std::cos(b), 46 + 18 * std::sin(b)}, 1.4, red_ink);
  }
  // A compass rose in the corner.
  fill_polygon(img, {{276, 150}, {281, 162}, {276, 174}, {271, 162}}, ink);
  fill_polygon(img, {{264, 162}, {276, 157}, {288, 162}, {276, 167}}, scaled(ink, 1.6));
  return img;
}

ColourImage mountain_from_afar() {
  ColourImage img = blank_scene();
  dusk_sky(img, 140);
  mountain(img, 21, 160, 24, 200, 190);
  winding_path(img, {150, 200}, {168, 98}, 14, 3, 34, path_colour);
  // The gate high up, two torches beside it.
  fill_ellipse(img, 168, 96, 8, 10, tone(pal::grey, 0));
  fill_ellipse(img, 156, 92, 1.5, 2.5, warm_light);
  fill_ellipse(img, 180, 92, 1.5, 2.5, warm_light);
  fill_below(img, ridge(23, 176, 6, 0.5), 200, hills_dark, tone(pal::grass, 0));
  return img;
}

ColourImage gate_in_the_rock() {
  ColourImage img = blank_scene();
  night_sky(img, 60);
  stars(img, 3, 60, 60, tone(pal::grey, 13));
  great_gate(img, 0);
  // Steps up to the gate.
  for (int i = 0; i < 5; ++i) fill_box(img, 92 - i * 8, 186 + i * 3, 136 + i * 16, 3, tone(pal::stone, 8 - i));
  return img;
}

ColourImage leaving_the_village() {
  ColourImage img = blank_scene();
  dawn_sky(img, 120);
  fill_ellipse(img, 60, 112, 10, 10, tone(pal::gold, 15));
  fill_below(img, ridge(61, 100, 12, 0.5), 200, far_blue, tone(pal::purple, 3));
  fill_below(img, ridge(62, 130, 6, 0.3), 200, hills, hills_dark);
  for (double x : {20.0, 44.0, 70.0}) house(img, x, 150, 20, tone(pal::sand, 8), tone(pal::red, 5), true);
  winding_path(img, {90, 200}, {300, 136}, 20, 4, 20, path_colour);
  companions(img, 200, 176, 26, hero_shade, hero_lit);
  return img;
}

ColourImage through_the_forest() {
  ColourImage img = blank_scene();
  ramp_box(img, 0, 0, 320, 80, pal::teal, 6, 3);
  ramp_box(img, 0, 80, 320, 120, pal::moss, 2, 0);
  NoiseGenerator rng(71);
  for (int i = 0; i < 26; ++i) fir(img, rng.below(340) - 10, 120 + rng.below(20), 70 + rng.below(40), tone(pal::moss, 2 + i % 3));
  winding_path(img, {160, 200}, {170, 130}, 40, 8, 12, tone(pal::wood, 7));
  companions(img, 164, 178, 34, hero_shade, hero_lit);
  for (double x : {10.0, 40.0, 280.0, 310.0}) fir(img, x, 210, 150, tone(pal::moss, 1));
  return img;
}

ColourImage over_the_river() {
  ColourImage img = blank_scene();
  ramp_box(img, 0, 0, 320, 110, pal::blue, 8, 13);
  clouds(img, 81, 7, 10, 60, tone(pal::grey, 15), 0.5);
  fill_below(img, ridge(82, 96, 14, 0.5), 200, far_blue, tone(pal::purple, 3));
  fill_below(img, ridge(83, 124, 5, 0.3), 200, hills, hills_dark);
  ramp_box(img, 0, 140, 320, 60, pal::blue, 7, 3);
  for (int i = 0; i < 20; ++i) fill_box(img, (i * 53) % 320, 146 + (i * 7) % 50, 14, 1, tone(pal::blue, 11));
  // The wooden bridge across.
  fill_polygon(img, {{20, 144}, {300, 144}, {300, 150}, {20, 150}}, wood_colour);
  for (int x = 24; x < 300; x += 30) fill_box(img, x, 144, 3, 24, scaled(wood_colour, 0.7));
  thick_line(img, {20, 134}, {300, 134}, 1.4, scaled(wood_colour, 1.3));
  companions(img, 170, 144, 24, hero_shade, hero_lit);
  return img;
}

ColourImage up_the_mountain() {
  ColourImage img = blank_scene();
  dusk_sky(img, 150);
  fill_ellipse(img, 270, 132, 12, 12, tone(pal::fire, 14));
  mountain(img, 91, 100, 30, 230, 170);
  fill_below(img, ridge(92, 186, 6, 0.5), 200, tone(pal::stone, 1), tone(pal::stone, 0));
  winding_path(img, {190, 200}, {110, 60}, 10, 2, 18, path_colour);
  companions(img, 180, 150, 16, hero_shade, tone(pal::fire, 9));
  return img;
}

ColourImage fortress_in_sight() {
  ColourImage img = blank_scene();
  ramp_box(img, 0, 0, 320, 90, pal::red, 2, 7);
  ramp_box(img, 0, 90, 320, 70, pal::fire, 5, 11);
  fill_polygon(img, {{-10, 200}, {70, 110}, {140, 80}, {180, 80}, {250, 110}, {330, 200}}, tone(pal::crimson, 1));
  fortress(img, 160, 84, 1.2, tone(pal::crimson, 0), warm_light);
  fill_below(img, ridge(101, 178, 4, 0.4), 200, tone(pal::grey, 0), tone(pal::grey, 0));
  companions(img, 70, 196, 44, tone(pal::grey, 0), tone(pal::red, 6));
  return img;
}

ColourImage storm_over_fortress(int flash) {
  ColourImage img = blank_scene();
  ramp_box(img, 0, 0, 320, 150, pal::stone, 0, 3);
  clouds(img, 111, 16, 0, 90, tone(pal::stone, 5), 0.7);
  fill_polygon(img, {{-10, 200}, {70, 110}, {140, 80}, {180, 80}, {250, 110}, {330, 200}}, tone(pal::stone, 1));
  fortress(img, 160, 84, 1.2, tone(pal::stone, 0), tone(pal::gold, 12));
  fill_below(img, ridge(101, 178, 4, 0.4), 200, tone(pal::grey, 0), tone(pal::grey, 0));
  // Rain over everything.
  NoiseGenerator rng(113);
  for (int i = 0; i < 140; ++i) {
    double x = rng.below(340), y = rng.below(200);
    thick_line(img, {x, y}, {x - 3, y + 8}, 0.6, tone(pal::stone, 7));
  }
  if (flash > 0) {
    const double xs[] = {60, 250, 120, 210, 170};
    lightning(img, uint32_t(120 + flash), xs[flash - 1], 0, 70 + flash * 14);
    // The flash lights the whole scene, brighter for the nearer strikes.
    const double lift = 0.15 + 0.1 * (flash % 3);
    for (Rgb& p : img.pixels) p = mix(p, tone(pal::ice, 12), lift);
  }
  return img;
}

namespace {

// The companions before the great gate at night, its doors opened that far,
// their edges lit in `rim`.
ColourImage at_the_gate(double opening, Rgb rim) {
  ColourImage img = blank_scene();
  night_sky(img, 80);
  stars(img, 171, 50, 70, tone(pal::grey, 13));
  great_gate(img, opening);
  companions(img, 160, 198, 64, tone(pal::grey, 0), rim);
  return img;
}

}  // namespace

ColourImage before_the_gate() { return at_the_gate(0, tone(pal::fire, 8)); }
ColourImage gate_opens() { return at_the_gate(0.7, tone(pal::gold, 14)); }

ColourImage the_way_inside() {
  ColourImage img = blank_scene();
  // A stone corridor running away from the viewer, torches on its walls.
  ramp_box(img, 0, 79, 320, 121, pal::stone, 1, 3);
  fill_polygon(img, {{0, 79}, {130, 120}, {130, 160}, {0, 200}}, tone(pal::stone, 5));
  fill_polygon(img, {{320, 79}, {190, 120}, {190, 160}, {320, 200}}, tone(pal::stone, 3));
  fill_polygon(img, {{0, 200}, {130, 160}, {190, 160}, {320, 200}}, tone(pal::sand, 4));
  fill_box(img, 130, 120, 60, 40, tone(pal::grey, 0));
  for (int i = 0; i < 6; ++i) {
    double t = i / 6.0;
    double lx = 130 * t, rx = 320 - 130 * t;
    thick_line(img, {lx, 79 + 41 * t}, {lx, 200 - 40 * t}, 0.8, tone(pal::stone, 2));
    thick_line(img, {rx, 79 + 41 * t}, {rx, 200 - 40 * t}, 0.8, tone(pal::stone, 1));
  }
  torch(img, 50, 120, 7);
  torch(img, 270, 120, 7);
  torch(img, 110, 132, 4);
  torch(img, 210, 132, 4);
  return img;
}

}  // namespace datagen::intro
