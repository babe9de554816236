#include "tools/datagen/ending/scene_painting.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace datagen::ending {

double ellipse_distance(double x, double y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return std::sqrt(dx * dx + dy * dy);
}

void fill_box(ColourImage& image, int x, int y, int w, int h, Rgb colour) {
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) image.set(col, row, colour);
}

void fill_ellipse(ColourImage& image, double cx, double cy, double rx, double ry, Rgb colour) {
  for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
    for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x)
      if (ellipse_distance(x + 0.5, y + 0.5, cx, cy, rx, ry) <= 1) image.set(x, y, colour);
}

void fill_polygon(ColourImage& image, std::span<const Point> corners, Rgb colour) {
  if (corners.size() < 3) return;
  double top = corners[0].y, bottom = corners[0].y;
  for (const Point& p : corners) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  for (int y = std::max(0, int(top)); y <= std::min(image.height - 1, int(bottom)); ++y) {
    const double yc = y + 0.5;
    std::vector<double> crossings;
    for (size_t i = 0; i < corners.size(); ++i) {
      const Point& a = corners[i];
      const Point& b = corners[(i + 1) % corners.size()];
      if ((a.y <= yc) != (b.y <= yc)) crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
      for (int x = int(std::ceil(crossings[i] - 0.5)); x + 0.5 <= crossings[i + 1]; ++x) image.set(x, y, colour);
  }
}

void thick_line(ColourImage& image, Point a, Point b, double width, Rgb colour) {
  const double length = std::max(1e-6, std::hypot(b.x - a.x, b.y - a.y));
  const double nx = -(b.y - a.y) / length * width / 2, ny = (b.x - a.x) / length * width / 2;
  const Point corners[] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
  fill_polygon(image, corners, colour);
}

void add_glow(ColourImage& image, double cx, double cy, double radius, Rgb colour, double strength) {
  for (int y = std::max(0, int(cy - radius)); y <= std::min(image.height - 1, int(cy + radius)); ++y)
    for (int x = std::max(0, int(cx - radius)); x <= std::min(image.width - 1, int(cx + radius)); ++x) {
      const double d = std::hypot(x - cx, y - cy) / radius;
      if (d >= 1) continue;
      image.set(x, y, portraits::mix(image.at(x, y), colour, strength * (1 - d) * (1 - d)));
    }
}

void vertical_gradient(ColourImage& image, int top, int bottom, std::span<const Stop> stops) {
  for (int y = top; y < bottom; ++y) {
    Rgb c = stops.front().colour;
    for (size_t i = 0; i + 1 < stops.size(); ++i)
      if (y >= stops[i].at && y <= stops[i + 1].at)
        c = portraits::mix(stops[i].colour, stops[i + 1].colour,
                           (y - stops[i].at) / std::max(1.0, stops[i + 1].at - stops[i].at));
    if (y > stops.back().at) c = stops.back().colour;
    for (int x = 0; x < image.width; ++x) image.set(x, y, c);
  }
}

double ridge_top(double x, double base, std::span<const Wave> waves) {
  double top = base;
  for (const Wave& w : waves) top += w.amplitude * std::sin(x * 2 * M_PI / w.period + w.phase);
  return top;
}

void ridge(ColourImage& image, double base, std::span<const Wave> waves, int bottom, Rgb lit, Rgb shade) {
  for (int x = 0; x < image.width; ++x) {
    const double top = ridge_top(x, base, waves);
    const double slope = ridge_top(x + 1, base, waves) - top;  // climbing to the left is lit
    const Rgb c = portraits::mix(shade, lit, std::clamp(0.5 + slope * 0.8, 0.0, 1.0));
    for (int y = std::max(0, int(std::lround(top))); y < bottom; ++y)
      image.set(x, y, portraits::mix(c, shade, std::clamp((y - top) / 60.0, 0.0, 0.6)));
  }
}

RampPalette ramp_palette(std::span<const RampSpec> ramps) {
  RampPalette out;
  auto channel = [](double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 63.0))); };
  for (const RampSpec& r : ramps)
    for (int k = 0; k < r.count; ++k) {
      if (out.used >= one_byte_entries) throw std::invalid_argument("an ending palette holds at most 191 ramp entries");
      const Rgb c = portraits::mix(r.dark, r.light, r.count > 1 ? double(k) / (r.count - 1) : 0.0);
      out.colours[size_t(3 * out.used)] = channel(c.r);
      out.colours[size_t(3 * out.used + 1)] = channel(c.g);
      out.colours[size_t(3 * out.used + 2)] = channel(c.b);
      ++out.used;
    }
  return out;
}

Canvas quantise(const ColourImage& image, const RampPalette& palette) {
  Canvas out(image.width, image.height);
  std::vector<uint8_t> known(64 * 64 * 64, 0);
  auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 63.0))); };
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const Rgb& c = image.pixels[i];
    const int r = channel(c.r), g = channel(c.g), b = channel(c.b);
    uint8_t& k = known[size_t((r * 64 + g) * 64 + b)];
    if (k == 0) {
      int best = 1 << 30;
      for (int e = 1; e < palette.used; ++e) {
        const int dr = r - palette.colours[size_t(3 * e)], dg = g - palette.colours[size_t(3 * e + 1)],
                  db = b - palette.colours[size_t(3 * e + 2)];
        const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < best) best = d, k = uint8_t(e);
      }
    }
    out.pixels[i] = k;
  }
  return out;
}

}  // namespace datagen::ending
