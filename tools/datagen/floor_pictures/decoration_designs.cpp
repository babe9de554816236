// The decorations on the walls: switches, rune stones, torches, keyholes,
// floor buttons, the fountain and the levers. Each fills its rectangle; the
// rectangles of the nearest face lie where the clicks on them are taken.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/datagen/floor_pictures/kit_pieces.h"

namespace datagen::floor_pictures {
namespace {

int px_of(double a, int w) { return std::clamp(int(a * w), 0, w - 1); }

// Distance in pixels, so that shapes stay round in any rectangle.
double pixel_distance(double a, double b, double ca, double cb, int w, int h) {
  return std::hypot((a - ca) * w, (b - cb) * h);
}

// A plate with a lighter rim and rounded-off corners.
bool on_plate(double a, double b, double margin) {
  return a > margin && a < 1 - margin && b > margin && b < 1 - margin;
}

}  // namespace

Design switch_plate(const KitTheme& theme, bool on, bool side, double depth) {
  return [=](double a, double b, int w, int h) -> uint8_t {
    int x = px_of(a, w), y = px_of(b, h);
    double shade = side ? -1.5 : 0;
    // The knob sits left when off, right when on, and shows its colour.
    double knob = on ? 0.7 : 0.3;
    if (std::abs(a - knob) < std::max(0.12, 0.6 / w) && b > 0.2 && b < 0.8)
      return on ? lit(palette::moss, 7 + shade, depth, x, y) : lit(palette::red, 11 + shade, depth, x, y);
    if (x == 0 || y == 0) return lit(theme.metal, 11 + shade, depth, x, y);
    if (x == w - 1 || y == h - 1) return lit(theme.metal, 3 + shade, depth, x, y);
    if (std::abs(b - 0.5) < 0.12 && a > 0.22 && a < 0.78) return lit(theme.metal, 2 + shade, depth, x, y);
    return lit(theme.metal, 7 + shade, depth, x, y);
  };
}

Design rune_stone(const KitTheme& theme, bool side, double depth) {
  return [=](double a, double b, int w, int h) -> uint8_t {
    int x = px_of(a, w), y = px_of(b, h);
    double shade = side ? -1.5 : 0;
    double radius = std::min(w, h) * 0.48;
    double d = pixel_distance(a, b, 0.5, 0.5, w, h);
    if (side) d = std::abs(b - 0.5) * h * 1.05;  // seen edge-on: an upright oval
    if (d > radius) return 0;
    if (d > radius * 0.78) return lit(theme.trim, 10 + shade - 3 * (b - 0.5), depth, x, y);
    // The rune: an upright with two arms.
    double ax = (a - 0.5) * w, by = (b - 0.5) * h;
    double stroke = std::max(0.8, radius * 0.12);
    bool rune = std::abs(ax) < stroke && std::abs(by) < radius * 0.6;
    rune |= std::abs(by + ax * 0.9 + radius * 0.15) < stroke && ax > -0.1 && ax < radius * 0.5;
    rune |= std::abs(by - ax * 0.9 + radius * 0.15) < stroke && ax < 0.1 && ax > -radius * 0.5;
    if (rune) return lit(theme.trim, 13 + shade, depth, x, y);
    return lit(palette::blue, 5 + shade - 2 * (b - 0.5), depth, x, y);
  };
}

Design wall_torch(const KitTheme& theme, bool side, double depth) {
  return [=](double a, double b, int w, int h) -> uint8_t {
    int x = px_of(a, w), y = px_of(b, h);
    double shade = side ? -1.5 : 0;
    double half = std::max(0.09, 0.7 / w);
    // Flame: a drop whose point is up; its heart is the brightest.
    double fb = (b - 0.1) / 0.42;
    if (fb >= 0 && fb <= 1) {
      double width = 0.22 * std::sin(std::min(fb, 0.999) * std::numbers::pi * 0.5 + 0.2) * (fb < 0.75 ? 1 : (1 - fb) * 4);
      if (std::abs(a - 0.5) < width + 0.3 / w) {
        double heat = 1 - std::abs(a - 0.5) / (width + 0.3 / w);
        return palette::fire.at(int(6 + 9 * heat * fb));
      }
    }
    if (std::abs(a - 0.5) < half && b >= 0.5 && b < 0.8) return lit(palette::wood, 7 + shade, depth, x, y);
    // The bracket holding it.
    if (b >= 0.72 && b < 0.84 && std::abs(a - 0.5) < 0.22) return lit(theme.metal, 9 + shade, depth, x, y);
    if (b >= 0.84 && std::abs(a - 0.5) < 0.07 + 0.5 / w) return lit(theme.metal, 6 + shade, depth, x, y);
    return 0;
  };
}

Design keyhole_plate(const KitTheme& theme, bool side, double depth) {
  return [=](double a, double b, int w, int h) -> uint8_t {
    int x = px_of(a, w), y = px_of(b, h);
    double shade = side ? -1.5 : 0;
    if (!on_plate(a, b, 0.12)) return 0;
    double hole = pixel_distance(a, b, 0.5, 0.42, w, h);
    double r = std::max(0.8, std::min(w, h) * 0.1);
    if (hole < r || (std::abs(a - 0.5) < std::max(0.4 / w, 0.04) && b > 0.42 && b < 0.7))
      return lit(palette::grey, 0, depth, x, y);
    for (auto [ra, rb] : {std::pair{0.2, 0.2}, std::pair{0.8, 0.2}, std::pair{0.2, 0.8}, std::pair{0.8, 0.8}})
      if (pixel_distance(a, b, ra, rb, w, h) < std::max(0.7, w * 0.04)) return lit(theme.metal, 13 + shade, depth, x, y);
    bool rim = a < 0.12 + 1.0 / w || b < 0.12 + 1.0 / h;
    return lit(theme.trim, (rim ? 11 : 8) + shade, depth, x, y);
  };
}

Design floor_button(const KitTheme& theme, bool pressed, double depth) {
  return [=](double a, double b, int w, int h) -> uint8_t {
    int x = px_of(a, w), y = px_of(b, h);
    if (b < 0.25) return 0;
    if (pressed) return lit(theme.metal, (y == h - 1 ? 6 : 3), depth, x, y);
    return lit(theme.trim, (x == 0 || b < 0.4) ? 12 : 8, depth, x, y);
  };
}

Design fountain(const KitTheme& theme, double depth) {
  return [=](double a, double b, int w, int h) -> uint8_t {
    int x = px_of(a, w), y = px_of(b, h);
    const palette::Ramp stone = theme.wall.ramp;
    // The head the water comes from, its mouth dark.
    double head = pixel_distance(a, b, 0.5, 0.2, w, h);
    double head_r = 0.3 * w;
    if (head < head_r) {
      if (pixel_distance(a, b, 0.5, 0.27, w, h) < head_r * 0.28) return lit(stone, 1, depth, x, y);
      bool eye = pixel_distance(a, b, 0.36, 0.15, w, h) < head_r * 0.16 ||
                 pixel_distance(a, b, 0.64, 0.15, w, h) < head_r * 0.16;
      if (eye) return lit(stone, 2, depth, x, y);
      return lit(theme.trim, 11 - 4 * (head / head_r), depth, x, y);
    }
    // The stream and the basin it falls into.
    if (std::abs(a - 0.5) < std::max(0.07, 0.6 / w) && b > 0.3 && b < 0.72)
      return lit(palette::blue, 12 + 2 * std::sin(b * 40), depth, x, y);
    if (b >= 0.66 && b < 0.95) {
      double ea = (a - 0.5) / 0.46, eb = (b - 0.66) / 0.29;
      double e = ea * ea + eb * eb;
      if (e <= 1) {
        if (b < 0.7) return lit(theme.trim, 12, depth, x, y);  // the rim
        if (b < 0.75) return lit(palette::blue, 11, depth, x, y);
        if (e > 0.8) return lit(theme.trim, 4, depth, x, y);
        return lit(theme.trim, 9 - 4 * eb, depth, x, y);
      }
    }
    if (b >= 0.95 && std::abs(a - 0.5) < 0.16) return lit(stone, theme.wall.level - 2, depth, x, y);
    return 0;
  };
}

Design lever(const KitTheme& theme, int d, bool side, double depth) {
  return [=](double a, double b, int w, int h) -> uint8_t {
    int x = px_of(a, w), y = px_of(b, h);
    double shade = side ? -1.5 : 0;
    double px = a * w, py = b * h, cx = w / 2.0, cy = h / 2.0;
    // Where the handle points, in pixels; seen from the side a handle that
    // swings left or right shows only its knob near the base.
    double dx = 0, dy = 0;
    if (side) {
      if (d == 1) dy = -h * 0.4;
      if (d == 3) dy = h * 0.4;
    } else {
      if (d == 0) dx = -w * 0.4;
      if (d == 1) dy = -h * 0.42;
      if (d == 2) dx = w * 0.4;
      if (d == 3) dy = h * 0.42;
    }
    double knob_r = std::max(0.9, std::min(w, h) * 0.13);
    double kx = cx + dx, ky = cy + dy;
    if (side && (d == 0 || d == 2)) ky = cy - knob_r;
    if (std::hypot(px - kx, py - ky) < knob_r) return lit(palette::red, 11 + shade, depth, x, y);
    // The rod from the base to the knob.
    double len2 = dx * dx + dy * dy;
    if (len2 > 0) {
      double t = std::clamp(((px - cx) * dx + (py - cy) * dy) / len2, 0.0, 1.0);
      double rod = std::hypot(px - (cx + dx * t), py - (cy + dy * t));
      if (rod < std::max(0.7, std::min(w, h) * 0.06)) return lit(theme.metal, 12 + shade, depth, x, y);
    }
    // The base plate.
    double bw = side ? w * 0.4 : w * 0.14, bh = side ? h * 0.16 : h * 0.24;
    if (std::abs(px - cx) < bw && std::abs(py - cy) < bh) {
      bool rim = std::abs(px - cx) > bw - 1 || std::abs(py - cy) > bh - 1;
      return lit(theme.metal, (rim ? 8 : 4) + shade, depth, x, y);
    }
    return 0;
  };
}

Design talk_pointer() {
  return [](double a, double b, int w, int h) -> uint8_t {
    double px = a * w, py = b * h;
    double ea = (px - 11) / 9.5, eb = (py - 4.5) / 4.2;
    double e = ea * ea + eb * eb;
    // The bubble's tail points down to the left, at the character.
    bool tail = py > 7 && py < 12 && px > 2 && px < 8 && (px - 2) > (py - 7) * 0.9 && (px - 2) < (py - 7) * 0.9 + 4;
    if (e > 1 && !tail) return 0;
    if (e > 0.72 && !tail) return palette::grey.at(3);
    for (double dot : {6.5, 11.0, 15.5})
      if (std::hypot(px - dot, py - 4.5) < 1.2) return palette::grey.at(2);
    return palette::grey.lightest();
  };
}

}  // namespace datagen::floor_pictures
