// Doors, stairs and the things lying on the floor.
#include <algorithm>
#include <cmath>

#include "tools/datagen/floor_pictures/kit_pieces.h"

namespace datagen::floor_pictures {
namespace {

// The clamp matters at the far edge: a = 1 with w = 21 gives 21, one past the last pixel, and
// becomes 20.
int px_of(double a, int w) { return std::clamp(int(a * w), 0, w - 1); }

// Whether the pixel row of b starts a new band of `bands` equal bands.
bool band_starts(double b, int h, int bands) {
  // Compares the band numbers of this row and the one above. With h = 12 and 6 bands, rows 2, 4,
  // 6, 8 and 10 start a band; row 0 never does.
  int y = px_of(b, h);
  return y > 0 && (y * bands) / h != ((y - 1) * bands) / h;
}

}  // namespace

// The returned design holds its own copy of the theme, as the others here do, so it may outlive
// the argument. It is called with a and b as fractions of a rectangle of w x h pixels.
Design door_post(const KitTheme& theme, double depth, bool right) {
  return [=](double a, double b, int w, int h) -> uint8_t {
    int x = px_of(a, w), y = px_of(b, h);
    const palette::Ramp ramp = theme.wall.ramp;
    // Lightest at a = 0.4, where the last term adds 1.2; it falls to +0.24 at the left edge and
    // -0.24 at the right, which makes the post look rounded.
    double level = theme.wall.level - 0.5 + 1.2 * (1 - 2 * std::abs(a - 0.4));
    level += 1.0 * (hash01(theme.wall.seed + 30, x, y) - 0.5);
    // The reveal, the post's side towards the opening, lies in shadow.
    bool reveal = right ? a < 0.22 : a > 0.78;
    if (reveal) level -= 3;
    // The darkenings add up: an edge pixel within the reveal loses 7 levels in all.
    if (x == 0 || x == w - 1) level -= 4;
    if (band_starts(b, h, 6)) level -= 4.5;
    if (b < 0.06) level += 1.5;
    if (right) {
      // The handle: a ring on a plate, where the click zone of the door lies.
      double s = w / 21.0;
      // The handle is measured on a post of 21 x 78 pixels and scaled from there: at w = 42, s is
      // 2 and hx is 27.
      double hx = 13.5 * s, hy = 26.0 * h / 78.0;
      double dx = (x + 0.5) - hx, dy = (y + 0.5) - (hy + 1.5 * s);
      double ring = std::sqrt(dx * dx + dy * dy);
      // Tested before the plate so that the ring lies over it. At w = 21 it covers distances
      // between 1.6 and 3.6 pixels; the fixed 0.2 keeps it from vanishing on small posts.
      if (std::abs(ring - 2.6 * s) < 0.8 * s + 0.2) return lit(theme.metal, 13, depth, x, y);
      if (std::abs((x + 0.5) - hx) <= 3.5 * s && std::abs((y + 0.5) - hy) <= 2.2 * s)
        return lit(theme.metal, 6, depth, x, y);
    }
    return lit(ramp, level, depth, x, y);
  };
}

// Style 1 is a door of six planks with metal bands; any other value gives a grating with colour 0
// between its bars.
Design door_leaf(const KitTheme& theme, int style, double depth) {
  if (style == 1) {
    return [=](double a, double b, int w, int h) -> uint8_t {
      int x = px_of(a, w), y = px_of(b, h);
      int plank = int(a * 6);
      // The first hash depends on the plank alone and gives it one tone, the second varies by
      // pixel and gives the grain.
      double level = 8.5 + 2.0 * (hash01(theme.wall.seed + 40, plank) - 0.5) + 1.2 * (hash01(41, x, y) - 0.5);
      bool joint = x > 0 && int(double(x) * 6 / w) != int(double(x - 1) * 6 / w);
      if (x == 0 || x == w - 1 || y == 0 || joint) return lit(theme.door, level - 5, depth, x, y);
      for (double band : {0.2, 0.75}) {
        // The 0.5 / h term makes a band at least about one pixel row high, however small the door
        // is drawn.
        if (std::abs(b - band) < 0.035 + 0.5 / h) {
          double centre = (plank + 0.5) / 6;
          bool rivet = std::abs(a - centre) < 0.6 / w + 0.02;
          return lit(theme.metal, rivet ? 12 : 7, depth, x, y);
        }
      }
      if (b > 0.95) return lit(theme.metal, 8, depth, x, y);
      return lit(theme.door, level, depth, x, y);
    };
  }
  return [=](double a, double b, int w, int h) -> uint8_t {
    int x = px_of(a, w), y = px_of(b, h);
    double period = w / 7.0;
    // Half a period of offset puts the uprights near the middle of their seven strips. At w = 35
    // the period is 5 and the thickness 1.5, so columns 3, 8, 13 and so on are upright.
    double pos = std::fmod(x + period / 2, period);
    double thickness = std::max(1.0, period * 0.3);
    bool upright = pos < thickness;
    bool crossbar = false;
    for (double row : {0.04, 0.36, 0.68}) crossbar |= std::abs(b - row) < std::max(0.6 / h, 0.025);
    if (b > 0.9) {
      // The spikes that the grating rests on: uprights that taper.
      double taper = thickness * (1 - (b - 0.9) / 0.1);
      upright = pos < std::max(taper, 0.5);
      crossbar = false;
    }
    if (!upright && !crossbar) return 0;
    // The left half of an upright is lighter than the right, so the bar looks round.
    double level = upright ? (pos < thickness / 2 ? 11 : 8) : 9;
    return lit(theme.metal, level, depth, x, y);
  };
}

Design stairs(const KitTheme& theme, bool up, double depth) {
  return [=](double a, double b, int w, int h) -> uint8_t {
    int x = px_of(a, w), y = px_of(b, h);
    const palette::Ramp ramp = theme.wall.ramp;
    double r = 0.36 * w, frame = std::max(1.0, 0.08 * w);
    double cx = w / 2.0, cy = 0.04 * h + r + frame;
    double px = x + 0.5, py = y + 0.5;
    // An arch: a half circle above cy, straight sides below it. Called with r + frame for the
    // outer edge and with r for the opening, so what lies between is the stone frame.
    auto inside = [&](double radius) {
      if (std::abs(px - cx) > radius) return false;
      if (py >= cy) return true;
      return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
    };
    if (!inside(r + frame)) return 0;
    if (!inside(r)) {
      // The stones of the arch, a joint every few pixels around it.
      double angle = std::atan2(py - cy, px - cx);
      // atan2 is negative above the centre, and fmod would keep that sign; adding 10 makes it
      // positive. A joint takes 0.09 of every 0.45 radians.
      bool joint = py < cy ? std::fmod(angle + 10, 0.45) < 0.09 : band_starts(b, h, 7);
      return lit(ramp, theme.wall.level + (joint ? -3 : 2), depth, x, y);
    }
    double q = (py - (cy - r)) / (h - (cy - r));  // 0 at the arch's top, 1 at the floor
    double half = std::abs(px - cx) / r;
    if (up) {
      // Steps are stacked from the floor upwards, each 0.8 times as high as the one before: the
      // first covers q from 0.87 to 1, the second from 0.766 to 0.87. Nine of them reach q of
      // about 0.44, and above that it is dark.
      double edge = 1.0, band = 0.13;
      for (int k = 0; k < 9; ++k) {
        double top = edge - band;
        if (q >= top && q <= edge) {
          // Higher steps are narrower, from 0.96 of the half width down to 0.4, and darker, which
          // gives the depth.
          if (half > 0.96 - 0.07 * k) return lit(ramp, 2.5 - 0.3 * k, depth, x, y);
          double f = (q - top) / band;
          if (f < 0.12) return lit(ramp, 2, depth, x, y);
          return lit(ramp, (f < 0.35 ? 10.5 : 7.5) - 0.9 * k, depth, x, y);
        }
        edge = top;
        band *= 0.8;
      }
      return lit(ramp, 0.6, depth, x, y);
    }
    // Down: past the top step the stairs fall out of sight; what shows is
    // the passage's ceiling coming down into the dark.
    if (q > 0.86) {
      if (half > 0.97) return lit(ramp, 2, depth, x, y);
      return lit(ramp, q < 0.9 ? 1.5 : 8.5 - 6 * (q - 0.9), depth, x, y);
    }
    // Here the bands run from the arch's top downwards, shrinking by 0.7. Seven of them end at q
    // of about 0.46, leaving darkness from there to the top step at 0.86.
    double edge = 0, band = 0.15;
    for (int k = 0; k < 7; ++k) {
      double bottom = edge + band;
      if (q >= edge && q < bottom) {
        double narrow = 1 - 0.09 * k;
        if (half > narrow) return lit(ramp, 3.5 - 0.5 * k, depth, x, y);
        double f = (q - edge) / band;
        return lit(ramp, f > 0.8 ? 1 : 6.5 - 0.9 * k - 2 * f, depth, x, y);
      }
      edge = bottom;
      band *= 0.7;
    }
    return lit(ramp, 0.4, depth, x, y);
  };
}

// The first shape that covers a pixel wins, so the order of the tests is the order of overlap:
// sword, coins, sack.
Design items_lying(double depth) {
  return [=](double a, double b, int w, int h) -> uint8_t {
    int x = px_of(a, w), y = px_of(b, h);
    // A sword across the front.
    double t = std::clamp(((a - 0.5) * 0.45 + (b - 0.95) * -0.4) / (0.45 * 0.45 + 0.4 * 0.4), 0.0, 1.0);
    // The point of the blade nearest to the pixel, with t running from 0 at the hilt (0.5, 0.95)
    // to 1 at the tip (0.95, 0.55). The distance to it is then taken in pixels, so the blade keeps
    // its thickness at any size.
    double sx = 0.5 + 0.45 * t, sy = 0.95 - 0.4 * t;
    double dist = std::hypot((a - sx) * w, (b - sy) * h);
    if (dist < 0.9 && t > 0.02) {
      if (t < 0.25) return lit(palette::gold, 10, depth, x, y);
      return lit(palette::grey, 13 - 3 * t, depth, x, y);
    }
    // Two coins.
    for (auto [cx, cy] : {std::pair{0.78, 0.9}, std::pair{0.9, 0.8}}) {
      // Stretching the vertical distance by 1.6 flattens the coins: at w = 40 a coin reaches 3.6
      // pixels sideways but 2.25 up and down.
      if (std::hypot((a - cx) * w, (b - cy) * h * 1.6) < std::max(1.2, 0.09 * w))
        return lit(palette::gold, 12, depth, x, y);
    }
    // The sack, tied at the top.
    double ex = (a - 0.4) / 0.34, ey = (b - 0.66) / 0.32;
    if (ex * ex + ey * ey <= 1) {
      // Light falls from the upper left: 10.75 at ex = ey = -0.5 against 6.25 at the opposite
      // point.
      double light = 8.5 - 2.5 * ex - 2 * ey;
      return lit(palette::wood, light, depth, x, y);
    }
    if (std::abs(a - 0.4) < 0.09 && b > 0.24 && b < 0.36) return lit(palette::wood, 5, depth, x, y);
    return 0;
  };
}

}  // namespace datagen::floor_pictures
