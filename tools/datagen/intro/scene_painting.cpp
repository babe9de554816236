#include "tools/datagen/intro/scene_painting.h"

#include <algorithm>
#include <cmath>

namespace datagen::intro {

namespace {

int row_of(double y) { return int(std::floor(y)); }

void blend(ColourImage& img, int x, int y, Rgb c, double amount) {
  if (!img.contains(x, y) || amount <= 0) return;
  img.set(x, y, portraits::mix(img.at(x, y), c, std::min(amount, 1.0)));
}

Rgb added(Rgb a, Rgb b, double f) { return {a.r + b.r * f, a.g + b.g * f, a.b + b.b * f}; }

// How much of the light falls on a point of the ellipse: -1 (none) when it lies outside.
double light_on(double px, double py, double cx, double cy, double rx, double ry, double lx, double ly) {
  const double len = std::max(1e-9, std::hypot(lx, ly));
  double dx = (px + 0.5 - cx) / rx, dy = (py + 0.5 - cy) / ry;
  double d2 = dx * dx + dy * dy;
  if (d2 > 1.0) return -1;
  // The normal of a sphere, against light from the front and the given side.
  return std::clamp((dx * lx + dy * ly) / len * 0.7 + std::sqrt(1.0 - d2) * 0.5, 0.0, 1.0);
}


// The image painted as it is, then once more one pixel to the left in the
// lit colour underneath: a rim of light along the figure's left edges.
template <typename Paint>
void rimmed(Paint paint, Rgb shade, Rgb lit) {
  paint(-1.0, lit);
  paint(0.0, shade);
}

void warrior(ColourImage& img, double x, double base, double h, Rgb c, double dx) {
  x += dx;
  const double u = h / 40.0;
  fill_box(img, x - 4 * u, base - 13 * u, 3 * u, 13 * u, c);  // legs
  fill_box(img, x + 1 * u, base - 13 * u, 3 * u, 13 * u, c);
  fill_polygon(img, {{x - 7 * u, base - 29 * u}, {x + 7 * u, base - 29 * u}, {x + 5 * u, base - 12 * u}, {x - 5 * u, base - 12 * u}}, c);
  fill_ellipse(img, x, base - 33 * u, 3.6 * u, 4 * u, c);           // head
  fill_box(img, x - 3.6 * u, base - 35 * u, 7.2 * u, 1.6 * u, c);   // helmet rim
  fill_ellipse(img, x - 8 * u, base - 21 * u, 4.5 * u, 6.5 * u, c);  // shield
  thick_line(img, {x + 7 * u, base - 24 * u}, {x + 13 * u, base - 42 * u}, 1.4 * u, c);  // sword
  thick_line(img, {x + 5 * u, base - 25 * u}, {x + 9 * u, base - 24 * u}, 1.2 * u, c);   // hilt
}

void mage(ColourImage& img, double x, double base, double h, Rgb c, double dx) {
  x += dx;
  const double u = h / 40.0;
  fill_polygon(img, {{x - 2.5 * u, base - 30 * u}, {x + 2.5 * u, base - 30 * u}, {x + 7 * u, base}, {x - 7 * u, base}}, c);
  fill_ellipse(img, x, base - 32 * u, 3 * u, 3.4 * u, c);
  fill_polygon(img, {{x - 6 * u, base - 34 * u}, {x + 6 * u, base - 34 * u}, {x + 2 * u, base - 45 * u}}, c);  // hat
  thick_line(img, {x - 8 * u, base}, {x - 9 * u, base - 40 * u}, 1.2 * u, c);  // staff
}

void archer(ColourImage& img, double x, double base, double h, Rgb c, double dx) {
  x += dx;
  const double u = h / 40.0;
  fill_box(img, x - 3 * u, base - 14 * u, 2.4 * u, 14 * u, c);
  fill_box(img, x + 0.6 * u, base - 14 * u, 2.4 * u, 14 * u, c);
  fill_polygon(img, {{x - 5 * u, base - 28 * u}, {x + 5 * u, base - 28 * u}, {x + 4 * u, base - 13 * u}, {x - 4 * u, base - 13 * u}}, c);
  fill_ellipse(img, x, base - 32 * u, 3.2 * u, 3.8 * u, c);
  fill_polygon(img, {{x - 4 * u, base - 31 * u}, {x + 4 * u, base - 31 * u}, {x + 1 * u, base - 38 * u}}, c);  // hood
  fill_box(img, x + 3 * u, base - 31 * u, 2 * u, 10 * u, c);  // quiver
  // The bow: an arc in front of the left shoulder.
  Point prev{x - 7 * u, base - 36 * u};
  for (int i = 1; i <= 12; ++i) {
    double t = i / 12.0;
    Point p{x - 7 * u - 4 * u * std::sin(t * 3.14159), base - 36 * u + 22 * u * t};
    thick_line(img, prev, p, 1.0 * u, c);
    prev = p;
  }
}

}  // namespace

Rgb tone(Ramp r, double level) {
  const uint8_t index = r.at(int(std::lround(level)));
  const lib::Palette& p = palette::game_palette();
  return {double(p[size_t(index) * 3]), double(p[size_t(index) * 3 + 1]), double(p[size_t(index) * 3 + 2])};
}

ColourImage blank_scene(Rgb fill) { return ColourImage(scene_width, scene_height, fill); }

void sky(ColourImage& img, int y0, int y1, Rgb top, Rgb bottom) { gradient_box(img, 0, y0, img.width, y1 - y0 + 1, top, bottom); }

void fill_box(ColourImage& img, double x, double y, double w, double h, Rgb c) {
  for (int py = row_of(y); py < row_of(y + h); ++py)
    for (int px = row_of(x); px < row_of(x + w); ++px) img.set(px, py, c);
}

void gradient_box(ColourImage& img, double x, double y, double w, double h, Rgb top, Rgb bottom) {
  const int y0 = row_of(y), y1 = row_of(y + h);
  for (int py = y0; py < y1; ++py) {
    Rgb c = portraits::mix(top, bottom, y1 - y0 > 1 ? double(py - y0) / (y1 - y0 - 1) : 0.0);
    for (int px = row_of(x); px < row_of(x + w); ++px) img.set(px, py, c);
  }
}

void ramp_box(ColourImage& img, double x, double y, double w, double h, Ramp r, double top, double bottom) {
  const int y0 = row_of(y), y1 = row_of(y + h);
  for (int py = y0; py < y1; ++py) {
    Rgb c = tone(r, top + (bottom - top) * (y1 - y0 > 1 ? double(py - y0) / (y1 - y0 - 1) : 0.0));
    for (int px = row_of(x); px < row_of(x + w); ++px) img.set(px, py, c);
  }
}

void fill_polygon(ColourImage& img, const std::vector<Point>& corners, Rgb c) {
  if (corners.size() < 3) return;
  double top = corners[0].y, bottom = corners[0].y;
  for (const Point& p : corners) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  for (int py = std::max(0, row_of(top)); py <= std::min(img.height - 1, row_of(bottom)); ++py) {
    const double y = py + 0.5;
    std::vector<double> crossings;
    for (size_t i = 0; i < corners.size(); ++i) {
      Point a = corners[i], b = corners[(i + 1) % corners.size()];
      if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y)) crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
      for (int px = int(std::ceil(crossings[i] - 0.5)); px + 0.5 < crossings[i + 1]; ++px) img.set(px, py, c);
  }
}

void fill_ellipse(ColourImage& img, double cx, double cy, double rx, double ry, Rgb c) {
  for (int py = row_of(cy - ry); py <= row_of(cy + ry); ++py)
    for (int px = row_of(cx - rx); px <= row_of(cx + rx); ++px) {
      double dx = (px + 0.5 - cx) / rx, dy = (py + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) img.set(px, py, c);
    }
}

void lit_ellipse(ColourImage& img, double cx, double cy, double rx, double ry, Rgb dark, Rgb light, double lx,
                 double ly) {
  for (int py = row_of(cy - ry); py <= row_of(cy + ry); ++py)
    for (int px = row_of(cx - rx); px <= row_of(cx + rx); ++px) {
      double lit = light_on(px, py, cx, cy, rx, ry, lx, ly);
      if (lit >= 0) img.set(px, py, portraits::mix(dark, light, lit));
    }
}

void ramp_ellipse(ColourImage& img, double cx, double cy, double rx, double ry, Ramp r, double dark, double light,
                  double lx, double ly) {
  for (int py = row_of(cy - ry); py <= row_of(cy + ry); ++py)
    for (int px = row_of(cx - rx); px <= row_of(cx + rx); ++px) {
      double lit = light_on(px, py, cx, cy, rx, ry, lx, ly);
      if (lit >= 0) img.set(px, py, tone(r, dark + (light - dark) * lit));
    }
}

void glow(ColourImage& img, double cx, double cy, double r, Rgb c, double strength) {
  for (int py = row_of(cy - r); py <= row_of(cy + r); ++py)
    for (int px = row_of(cx - r); px <= row_of(cx + r); ++px) {
      if (!img.contains(px, py)) continue;
      double d = std::hypot(px + 0.5 - cx, py + 0.5 - cy) / r;
      if (d >= 1.0) continue;
      img.set(px, py, added(img.at(px, py), c, strength * (1 - d) * (1 - d)));
    }
}

void haze(ColourImage& img, double cx, double cy, double rx, double ry, Rgb c, double amount) {
  for (int py = row_of(cy - ry); py <= row_of(cy + ry); ++py)
    for (int px = row_of(cx - rx); px <= row_of(cx + rx); ++px) {
      double dx = (px + 0.5 - cx) / rx, dy = (py + 0.5 - cy) / ry;
      double d2 = dx * dx + dy * dy;
      if (d2 < 1.0) blend(img, px, py, c, amount * (1 - d2));
    }
}

void thick_line(ColourImage& img, Point a, Point b, double width, Rgb c) {
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  const int steps = std::max(1, int(len * 2));
  for (int i = 0; i <= steps; ++i) {
    double t = double(i) / steps;
    fill_ellipse(img, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, width / 2 + 0.3, width / 2 + 0.3, c);
  }
}

std::vector<double> ridge(uint32_t seed, double base, double amplitude, double roughness) {
  // Midpoint displacement over 513 points, sampled at the 320 columns.
  constexpr int points = 513;
  std::vector<double> h(points, base);
  NoiseGenerator rng(seed);
  auto random_unit = [&] { return rng.below(2001) / 1000.0 - 1.0; };
  h[0] = base + amplitude * random_unit();
  h[points - 1] = base + amplitude * random_unit();
  double spread = amplitude;
  for (int step = points - 1; step > 1; step /= 2) {
    for (int i = step / 2; i < points; i += step) h[size_t(i)] = (h[size_t(i - step / 2)] + h[size_t(i + step / 2)]) / 2 + spread * random_unit();
    spread *= 0.5 + 0.4 * roughness;
  }
  std::vector<double> line(scene_width);
  for (int x = 0; x < scene_width; ++x) line[size_t(x)] = h[size_t(x * (points - 1) / (scene_width - 1))];
  return line;
}

void fill_below(ColourImage& img, const std::vector<double>& line, int bottom, Rgb top, Rgb bottom_colour) {
  for (int x = 0; x < img.width && x < int(line.size()); ++x) {
    const double start = line[size_t(x)];
    for (int y = std::max(0, row_of(start)); y <= bottom && y < img.height; ++y) {
      double t = bottom > start ? (y - start) / (bottom - start) : 0.0;
      img.set(x, y, portraits::mix(top, bottom_colour, std::clamp(t, 0.0, 1.0)));
    }
  }
}

void stars(ColourImage& img, uint32_t seed, int count, int rows, Rgb c) {
  NoiseGenerator rng(seed);
  for (int i = 0; i < count; ++i) {
    int x = rng.below(img.width), y = rng.below(rows);
    double bright = 0.4 + rng.below(60) / 100.0;
    img.set(x, y, portraits::mix(img.at(x, y), c, bright));
  }
}

void grain(ColourImage& img, double x, double y, double w, double h, uint32_t seed, double amount) {
  NoiseGenerator rng(seed);
  for (int py = row_of(y); py < row_of(y + h); ++py)
    for (int px = row_of(x); px < row_of(x + w); ++px) {
      double f = 1.0 + amount * (rng.below(2001) / 1000.0 - 1.0);
      if (img.contains(px, py)) img.set(px, py, portraits::scaled(img.at(px, py), f));
    }
}

void masonry(ColourImage& img, double x, double y, double w, double h, Ramp r, double level, uint32_t seed) {
  NoiseGenerator rng(seed);
  constexpr double bw = 26, bh = 14;
  for (int row = 0; row * bh < h; ++row)
    for (double bx = x - (row % 2) * bw / 2; bx < x + w; bx += bw) {
      const double by = y + row * bh, l = level + rng.below(5) / 2.0 - 1;
      const double left = std::max(bx, x), right = std::min(bx + bw - 1, x + w), bottom = std::min(by + bh - 1, y + h);
      if (right <= left || bottom <= by) continue;
      fill_box(img, left, by, right - left, bottom - by, tone(r, l));
      fill_box(img, left, by, right - left, 1, tone(r, l + 3));
      fill_box(img, left, bottom - 1, right - left, 1, tone(r, l - 2));
    }
}

void fortress(ColourImage& img, double cx, double base, double scale, Rgb wall, Rgb windows) {
  const double s = scale;
  const Rgb roof = portraits::scaled(wall, 0.7);
  auto tower = [&](double x, double w, double h) {
    fill_box(img, x - w / 2, base - h, w, h, wall);
    for (double bx = x - w / 2; bx < x + w / 2 - 1; bx += 4 * s) fill_box(img, bx, base - h - 3 * s, 2 * s, 3 * s, wall);
    fill_polygon(img, {{x - w / 2 - 2 * s, base - h - 3 * s}, {x + w / 2 + 2 * s, base - h - 3 * s}, {x, base - h - 3 * s - w * 1.1}}, roof);
  };
  fill_box(img, cx - 40 * s, base - 22 * s, 80 * s, 22 * s, wall);  // the curtain wall
  for (double bx = cx - 40 * s; bx < cx + 40 * s - 1; bx += 5 * s) fill_box(img, bx, base - 25 * s, 2.5 * s, 3 * s, wall);
  tower(cx - 40 * s, 12 * s, 36 * s);
  tower(cx + 40 * s, 12 * s, 36 * s);
  tower(cx - 16 * s, 14 * s, 48 * s);
  tower(cx + 16 * s, 14 * s, 48 * s);
  tower(cx, 20 * s, 62 * s);  // the keep
  const Point lights[] = {{-40, 28}, {40, 24}, {-16, 38}, {16, 40}, {0, 50}, {0, 36}, {-26, 14}, {26, 14}, {-4, 18}};
  for (Point p : lights) {
    double wx = cx + p.x * s, wy = base - p.y * s;
    fill_box(img, wx - 0.8 * s, wy - 1.6 * s, std::max(1.0, 1.6 * s), std::max(1.0, 3 * s), windows);
    glow(img, wx, wy, 5 * s, windows, 0.25);
  }
  // The gate.
  fill_box(img, cx - 5 * s, base - 12 * s, 10 * s, 12 * s, portraits::scaled(wall, 0.35));
  fill_ellipse(img, cx, base - 12 * s, 5 * s, 4 * s, portraits::scaled(wall, 0.35));
}

void fir(ColourImage& img, double x, double base, double height, Rgb c) {
  fill_box(img, x - height * 0.04, base - height * 0.2, height * 0.08 + 1, height * 0.2, portraits::scaled(c, 0.6));
  for (int tier = 0; tier < 3; ++tier) {
    double top = base - height + tier * height * 0.22, w = height * (0.2 + tier * 0.1);
    fill_polygon(img, {{x, top}, {x + w, top + height * 0.42}, {x - w, top + height * 0.42}},
                 portraits::scaled(c, 0.85 + tier * 0.1));
  }
}

void leafy_tree(ColourImage& img, double x, double base, double height, Rgb trunk, Rgb leaves) {
  fill_box(img, x - height * 0.05, base - height * 0.45, height * 0.1 + 1, height * 0.45, trunk);
  lit_ellipse(img, x, base - height * 0.65, height * 0.33, height * 0.3, portraits::scaled(leaves, 0.45), leaves,
              -0.6, -0.8);
}

void companions(ColourImage& img, double x, double base, double height, Rgb shade, Rgb lit) {
  const double gap = height * 0.55;
  rimmed([&](double dx, Rgb c) { warrior(img, x - gap, base, height, c, dx); }, shade, lit);
  rimmed([&](double dx, Rgb c) { mage(img, x, base, height * 0.95, c, dx); }, shade, lit);
  rimmed([&](double dx, Rgb c) { archer(img, x + gap, base, height * 0.97, c, dx); }, shade, lit);
}

Canvas in_palette(const ColourImage& img) { return portraits::to_palette(img); }

}  // namespace datagen::intro
