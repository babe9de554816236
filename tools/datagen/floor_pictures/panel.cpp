// The party panel around the view: a stone frame with the places the game
// draws into (faces, bars, spell icons, status line, compass, backpack) sunk
// into it, and raised buttons where the clicks are taken.
#include <cmath>
#include <numbers>

#include "tools/datagen/floor_pictures/backgrounds.h"
#include "tools/datagen/floor_pictures/surfaces.h"

namespace datagen::floor_pictures {
namespace {

// Flat masonry: bricks of 16 x 8 pixels in running bond.
void masonry(Canvas& c, palette::Ramp ramp, int base) {
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      int row = y / 8, col = (x + (row % 2) * 8) / 16;
      bool joint = y % 8 == 0 || (x + (row % 2) * 8) % 16 == 0;
      double level = base + 1.6 * (hash01(71, row, col) - 0.5) + 0.8 * (hash01(72, x, y) - 0.5);
      if (joint) level -= 3;
      else if (y % 8 == 1) level += 1;
      c.set(x, y, dithered(ramp, level, x, y));
    }
}

// A box with lit top-left and shaded bottom-right edges; sunk boxes the
// other way round.
void bevel(Canvas& c, Rect r, palette::Ramp ramp, int base, bool raised) {
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      bool top_left = x == r.x || y == r.y;
      bool bottom_right = x == r.x + r.w - 1 || y == r.y + r.h - 1;
      int level = base;
      if (top_left) level = raised ? base + 4 : base - 3;
      else if (bottom_right) level = raised ? base - 3 : base + 3;
      c.set(x, y, ramp.at(level));
    }
}

void line(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour) { draw_line(c, x0, y0, x1, y1, colour); }

// An arrow from (x0, y0) to (x1, y1) with its head at the end.
void arrow(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour) {
  for (int d : {-1, 0, 1}) {
    if (x0 == x1) line(c, x0 + d, y0, x1 + d, y1, colour);
    else line(c, x0, y0 + d, x1, y1 + d, colour);
  }
  int dx = x1 > x0 ? 1 : x1 < x0 ? -1 : 0, dy = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
  for (int k = 0; k < 5; ++k) {
    // The head: a wedge behind the tip.
    int bx = x1 - dx * k, by = y1 - dy * k;
    line(c, bx - dy * k, by - dx * k, bx + dy * k, by + dx * k, colour);
  }
}

// A turn: a quarter circle ending in an arrow head to the left or right.
void turn_arrow(Canvas& c, int cx, int cy, bool right, uint8_t colour) {
  int side = right ? 1 : -1;
  for (int a = 0; a <= 90; a += 3) {
    double t = a * std::numbers::pi / 180;
    for (double r : {6.0, 7.0, 8.0})
      c.set(cx - side * int(std::lround(r * std::cos(t))) + side * 4, cy - int(std::lround(r * std::sin(t))) + 4, colour);
  }
  arrow(c, cx + side * 4, cy - 3, cx + side * 9, cy - 3, colour);
}

void attack_icon(Canvas& c, int x0, int y0) {
  const uint8_t blade = palette::grey.at(13), edge = palette::grey.at(8), hilt = palette::gold.at(11);
  line(c, x0 + 5, y0 + 11, x0 + 15, y0 + 2, blade);
  line(c, x0 + 6, y0 + 11, x0 + 15, y0 + 3, edge);
  line(c, x0 + 3, y0 + 9, x0 + 7, y0 + 13, hilt);
  line(c, x0 + 2, y0 + 13, x0 + 4, y0 + 11, palette::wood.at(8));
}

void rest_icon(Canvas& c, int x0, int y0) {
  // A crescent moon.
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 14; ++x) {
      double a = std::hypot(x - 7, y - 7), b = std::hypot(x - 10, y - 5);
      if (a < 6.5 && b > 5.5) c.set(x0 + x, y0 + y, palette::gold.at(13));
    }
}

void map_icon(Canvas& c, int x0, int y0) {
  bevel(c, {x0, y0, 17, 12}, palette::sand, 12, true);
  line(c, x0 + 3, y0 + 8, x0 + 7, y0 + 4, palette::red.at(9));
  line(c, x0 + 7, y0 + 4, x0 + 12, y0 + 7, palette::red.at(9));
  line(c, x0 + 5, y0 + 2, x0 + 5, y0 + 3, palette::wood.at(5));
  line(c, x0 + 12, y0 + 2, x0 + 14, y0 + 2, palette::wood.at(5));
}

void options_icon(Canvas& c, int cx, int cy) {
  // A cog wheel.
  for (int y = -8; y <= 8; ++y)
    for (int x = -8; x <= 8; ++x) {
      double r = std::hypot(x, y), a = std::atan2(y, x);
      double outer = 5.5 + (std::cos(a * 8) > 0.3 ? 2.2 : 0);
      if (r <= outer && r > 2.2) c.set(cx + x, cy + y, palette::grey.at(r > 5.5 ? 11 : 13));
    }
}

void hero_block(Canvas& c, int x0, palette::Ramp ramp) {
  bevel(c, {x0 + 9, 143, 33, 34}, ramp, 4, false);       // face, behind the portrait
  bevel(c, {x0 + 41, 143, 13, 34}, palette::grey, 2, false);  // the bars
  bevel(c, {x0 + 54, 144, 20, 16}, ramp, 10, true);       // attack button
  attack_icon(c, x0 + 56, 145);
  bevel(c, {x0 + 54, 160, 20, 16}, palette::grey, 3, false);  // ready spell icon
}

}  // namespace

void paint_panel(Canvas& screen, palette::Ramp ramp) {
  masonry(screen, ramp, 6);
  const uint8_t mark = palette::gold.at(12);
  // Compass dial, speaker niche and status line.
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 23; ++x) {
      double r = std::hypot(x - 11, y - 11);
      if (r < 11.3) screen.set(3 + x, 20 + y, r > 10 ? ramp.at(11) : palette::grey.at(1));
    }
  bevel(screen, {248, 39, 39, 40}, ramp, 3, false);
  bevel(screen, {2, 121, 236, 16}, palette::grey, 2, false);
  // The three heroes.
  for (int i = 0; i < 3; ++i) hero_block(screen, 75 * i, ramp);
  // Arrow pad: turn left, forward, turn right; step left, back, step right.
  const int cols[4] = {241, 265, 290, 315};
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) {
      int x = cols[col], y = 130 + 21 * row, w = cols[col + 1] - x, h = 21;
      bevel(screen, {x, y, w, h}, ramp, 10, true);
      int cx = x + w / 2, cy = y + h / 2;
      if (row == 0 && col == 1) arrow(screen, cx, cy + 6, cx, cy - 6, mark);
      if (row == 0 && col != 1) turn_arrow(screen, cx, cy, col == 2, mark);
      if (row == 1 && col == 0) arrow(screen, cx + 6, cy, cx - 6, cy, mark);
      if (row == 1 && col == 1) arrow(screen, cx, cy - 6, cx, cy + 6, mark);
      if (row == 1 && col == 2) arrow(screen, cx - 6, cy, cx + 6, cy, mark);
    }
  // The backpack strip: two scroll buttons and nine sunk places.
  bevel(screen, {2, 180, 231, 20}, palette::wood, 4, false);
  bevel(screen, {3, 181, 19, 19}, ramp, 10, true);
  bevel(screen, {214, 181, 18, 19}, ramp, 10, true);
  arrow(screen, 17, 190, 7, 190, mark);
  arrow(screen, 218, 190, 228, 190, mark);
  for (int k = 0; k < 9; ++k) bevel(screen, {23 + 21 * k, 181, 20, 19}, palette::wood, 2, false);
  // Rest, map and options.
  bevel(screen, {242, 179, 20, 21}, ramp, 10, true);
  rest_icon(screen, 245, 183);
  bevel(screen, {263, 179, 27, 21}, ramp, 10, true);
  map_icon(screen, 268, 183);
  bevel(screen, {291, 179, 29, 21}, ramp, 10, true);
  options_icon(screen, 305, 189);
  // A dark line around the view window, which is painted over it.
  for (int y = 0; y <= 120; ++y) screen.set(31, y, palette::grey.at(0)), screen.set(208, y, palette::grey.at(0));
  for (int x = 31; x <= 208; ++x) screen.set(x, 120, palette::grey.at(0));
}

}  // namespace datagen::floor_pictures
