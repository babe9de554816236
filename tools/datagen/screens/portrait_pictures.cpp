// Full-screen portraits, painted in full colour and given palettes of their
// own: Orlan the painter in his frame (the picture on the wall), the prince
// who receives the party, and the stone oracle that asks a riddle, whose
// lower band stays dark and calm for the question and the answer.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/datagen/canvas.h"
#include "tools/datagen/portraits/colour_image.h"
#include "tools/datagen/screens/own_palette.h"
#include "tools/datagen/screens/screen_pictures.h"

namespace datagen::screens {
namespace {

using portraits::ColourImage;
using portraits::mix;
using portraits::Rgb;
using portraits::scaled;

constexpr int W = 320, H = 200;

struct Light {
  double x = -0.45, y = -0.55, z = 0.7;  // from the upper left, toward the viewer
};

// How brightly a point of an ellipsoid of radii rx, ry around (cx, cy) is
// lit, or a negative value outside it.
double lit(double x, double y, double cx, double cy, double rx, double ry, Light l = {}) {
  const double nx = (x - cx) / rx, ny = (y - cy) / ry, rr = nx * nx + ny * ny;
  if (rr > 1.0) return -1.0;
  const double nz = std::sqrt(1.0 - rr), len = std::sqrt(l.x * l.x + l.y * l.y + l.z * l.z);
  return std::max(0.0, (nx * l.x + ny * l.y + nz * l.z) / len);
}

// Fills an ellipsoid with its colour, darker away from the light.
void shaded_ellipse(ColourImage& img, double cx, double cy, double rx, double ry, Rgb colour,
                    double ambient = 0.35, NoiseGenerator* grain = nullptr) {
  for (int y = int(cy - ry); y <= int(cy + ry); ++y)
    for (int x = int(cx - rx); x <= int(cx + rx); ++x) {
      double l = lit(x, y, cx, cy, rx, ry);
      if (l < 0) continue;
      double f = ambient + (1.0 - ambient) * l;
      if (grain) f *= 0.94 + grain->below(13) / 100.0;
      img.set(x, y, scaled(colour, f));
    }
}

void backdrop(ColourImage& img, Rgb top, Rgb bottom) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const double vignette = 1.0 - 0.5 * std::pow(std::hypot((x - 160) / 190.0, (y - 90) / 140.0), 2);
      img.set(x, y, scaled(mix(top, bottom, y / double(H)), std::max(0.2, vignette)));
    }
}

struct Face {
  double cx = 160, cy = 86, rx = 36, ry = 47;
  Rgb skin, eyes, lips, brows;
};

void eye(ColourImage& img, double ex, double ey, const Face& f) {
  for (int y = int(ey - 6); y <= int(ey + 6); ++y)
    for (int x = int(ex - 10); x <= int(ex + 10); ++x) {
      const double u = (x - ex) / 9.0, v = (y - ey) / 4.2;
      if (u * u + v * v > 1.0) continue;
      const double r = std::hypot(x - ex, y - ey);
      Rgb c = {54, 52, 48};
      if (r < 3.8) c = f.eyes;
      if (r < 1.8) c = {3, 2, 2};
      if (u * u + v * v > 0.7) c = scaled(f.skin, 0.55);  // the lids' shadow
      img.set(x, y, c);
    }
  img.set(int(ex) - 1, int(ey) - 1, {63, 63, 63});
  for (int x = int(ex - 10); x <= int(ex + 9); ++x) {
    const double arch = (x - ex) / 10.0;
    const int by = int(std::lround(ey - 9 + 3 * arch * arch));
    img.set(x, by, f.brows);
    img.set(x, by + 1, f.brows);
  }
}

void face(ColourImage& img, const Face& f, NoiseGenerator& grain) {
  // Neck and ears first, the head over them.
  for (int y = int(f.cy + f.ry * 0.6); y < int(f.cy + f.ry + 30); ++y)
    for (int x = int(f.cx - 16); x <= int(f.cx + 16); ++x)
      img.set(x, y, scaled(f.skin, 0.45 + 0.25 * (1.0 - std::abs(x - f.cx + 6) / 22.0)));
  shaded_ellipse(img, f.cx - f.rx + 1, f.cy + 2, 6, 11, f.skin, 0.3);
  shaded_ellipse(img, f.cx + f.rx - 1, f.cy + 2, 6, 11, f.skin, 0.3);
  shaded_ellipse(img, f.cx, f.cy, f.rx, f.ry, f.skin, 0.32, &grain);
  eye(img, f.cx - 15, f.cy - 4, f);
  eye(img, f.cx + 15, f.cy - 4, f);
  // The nose's shadowed side and its tip, then the mouth.
  for (int y = int(f.cy - 2); y < int(f.cy + 16); ++y) img.set(int(f.cx + 4), y, scaled(f.skin, 0.6));
  for (int x = int(f.cx - 6); x <= int(f.cx + 6); ++x) img.set(x, int(f.cy + 17), scaled(f.skin, 0.5));
  for (int x = int(f.cx - 13); x <= int(f.cx + 13); ++x) {
    const double t = (x - f.cx) / 13.0;
    const int my = int(std::lround(f.cy + 29 + 2 * t * t));
    img.set(x, my, f.lips);
    img.set(x, my + 1, scaled(f.lips, 0.7));
  }
}

// Strands of hair or beard: the region's colour with streaks of light and dark.
template <typename Inside>
void strands(ColourImage& img, Rgb colour, NoiseGenerator& rng, Inside inside) {
  std::vector<double> streak(W);
  for (auto& s : streak) s = 0.75 + rng.below(50) / 100.0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (inside(double(x), double(y))) img.set(x, y, scaled(colour, streak[size_t(x)] * (1.0 - y / 600.0)));
}

// The robe over the shoulders, lit like the head.
void shoulders(ColourImage& img, Rgb cloth, NoiseGenerator& grain) {
  shaded_ellipse(img, 160, 218, 130, 78, cloth, 0.3, &grain);
}

Portrait painter() {
  ColourImage img(W, H, {});
  NoiseGenerator rng(301);
  backdrop(img, {26, 16, 8}, {10, 6, 3});
  shoulders(img, {10, 22, 12}, rng);
  strands(img, {40, 40, 40}, rng, [](double x, double y) {  // grey hair behind the ears
    return std::hypot((x - 160) / 44.0, (y - 78) / 50.0) < 1.0 && y > 60;
  });
  Face f{160, 88, 35, 46, {46, 30, 22}, {14, 22, 12}, {34, 14, 12}, {44, 44, 44}};
  face(img, f, rng);
  strands(img, {46, 46, 46}, rng, [](double x, double y) {  // the beard below the mouth
    return y > 120 && std::hypot((x - 160) / 34.0, (y - 118) / 48.0) < 1.0;
  });
  for (int x = 146; x <= 174; ++x) img.set(x, 116, {20, 10, 8});
  shaded_ellipse(img, 158, 42, 46, 16, {34, 6, 8}, 0.3, &rng);  // the beret
  shaded_ellipse(img, 190, 34, 6, 6, {34, 6, 8}, 0.3);
  // A gilded frame: the portrait hangs on the wall.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int edge = std::min({x, W - 1 - x, y, H - 1 - y});
      if (edge < 10) img.set(x, y, scaled({60, 46, 16}, 0.45 + 0.5 * std::abs(std::sin(edge * 0.45))));
    }
  return with_own_palette(img);
}

Portrait prince() {
  ColourImage img(W, H, {});
  NoiseGenerator rng(302);
  backdrop(img, {30, 4, 6}, {8, 1, 2});
  // The throne's back behind him.
  for (int y = 6; y < H; ++y)
    for (int x = 90; x < 230; ++x) img.set(x, y, scaled({38, 26, 8}, 0.5 + 0.4 * std::abs(std::sin(x * 0.05))));
  shoulders(img, {34, 4, 8}, rng);
  // An ermine collar: white with black tips.
  for (int y = 150; y < H; ++y)
    for (int x = 40; x < 280; ++x)
      if (std::abs(std::hypot((x - 160) / 120.0, (y - 218) / 70.0) - 0.85) < 0.09)
        img.set(x, y, (x + y * 3) % 23 == 0 ? Rgb{2, 2, 2} : Rgb{58, 58, 56});
  strands(img, {8, 5, 4}, rng, [](double x, double y) {  // black hair to the shoulders
    return std::hypot((x - 160) / 48.0, (y - 92) / 62.0) < 1.0 && y > 40;
  });
  Face f{160, 90, 34, 45, {50, 34, 26}, {8, 16, 34}, {38, 14, 14}, {8, 5, 4}};
  face(img, f, rng);
  strands(img, {9, 6, 5}, rng, [](double x, double y) {  // a pointed beard
    return y > 124 && std::abs(x - 160) < (160 - y) * 0.55 + 30 && y < 160;
  });
  for (int x = 146; x <= 174; ++x) img.set(x, 118, {12, 4, 4});
  // The crown: a gold band with points and red stones.
  for (int y = 28; y < 52; ++y)
    for (int x = 122; x < 199; ++x) {
      const bool band = y >= 42;
      const bool point = std::abs(((x - 122) % 19) - 9) < (y - 28) * 0.45;
      if (band || point) img.set(x, y, scaled({62, 48, 10}, 0.55 + 0.45 * lit(x, 46, 160, 46, 40, 10)));
    }
  for (int sx : {132, 160, 188}) shaded_ellipse(img, sx, 47, 3.5, 3, {56, 4, 6}, 0.5);
  return with_own_palette(img);
}

Portrait oracle() {
  ColourImage img(W, H, {});
  NoiseGenerator rng(303);
  backdrop(img, {4, 12, 16}, {1, 3, 4});
  // A mask of worn stone with glowing eyes, over a dark hood.
  shaded_ellipse(img, 160, 92, 92, 86, {6, 10, 14}, 0.25, &rng);
  shaded_ellipse(img, 160, 82, 52, 62, {34, 38, 36}, 0.3, &rng);
  for (int k = 0; k < 40; ++k) {  // cracks
    int x = 120 + rng.below(80), y = 40 + rng.below(80);
    for (int s = 0; s < 8; ++s, x += rng.below(3) - 1, ++y) img.set(x, y, {14, 16, 16});
  }
  for (int ex : {138, 182})
    for (int y = 62; y < 86; ++y)
      for (int x = ex - 14; x <= ex + 14; ++x) {
        const double d = std::hypot((x - ex) / 12.0, (y - 74) / 6.0);
        if (d < 1.0) img.set(x, y, mix({63, 60, 40}, {10, 50, 44}, d));
      }
  for (int x = 138; x <= 182; ++x) img.set(x, 120 + int(3 * std::sin((x - 138) / 14.0)), {8, 10, 10});
  // The lower band, calm for the question at y 155 and the answer at y 170:
  // light enough that the answer's black mark shows, dark enough for white.
  for (int y = 146; y < H; ++y)
    for (int x = 0; x < W; ++x) img.set(x, y, y < 148 ? Rgb{30, 44, 42} : mix({20, 28, 30}, {12, 18, 20}, (y - 148) / 52.0));
  return with_own_palette(img);
}

}  // namespace

Portrait portrait_picture(int n) {
  switch (n) {
    case 1: return painter();
    case 2: return prince();
    case 3: return oracle();
    default: throw std::invalid_argument("no portrait " + std::to_string(n));
  }
}

}  // namespace datagen::screens
