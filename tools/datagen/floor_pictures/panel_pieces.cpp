// The small pictures that wall kit 2 carries for the panel and the other
// screens: compass faces, pointers, the wait marker, the bars, and the row
// of map symbols.
#include <array>
#include <cmath>
#include <numbers>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "game/screens/automap.h"
#include "tools/datagen/floor_pictures/kit_pieces.h"
#include "tools/datagen/floor_pictures/wall_kits.h"
#include "tools/datagen/text_source.h"

namespace datagen::floor_pictures {
namespace {

using Glyph = std::array<std::string_view, 7>;

constexpr Glyph letter_w{"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"};
constexpr Glyph letter_n{"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"};
constexpr Glyph letter_o{".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
constexpr Glyph letter_s{".####", "#....", "#....", ".###.", "....#", "....#", "####."};

void draw_glyph(Canvas& c, const Glyph& g, int x, int y, uint8_t colour) {
  for (int r = 0; r < 7; ++r)
    for (int k = 0; k < 5; ++k)
      if (g[size_t(r)][size_t(k)] == '#') c.set(x + k, y + r, colour);
}

// A compass face for facings 1 to 4 (west, north, east, south): the
// facing's letter and a red mark on the rim where north lies.
void paint_compass(Canvas& kit, int facing, int x0, int y0) {
  static const Glyph* letters[4] = {&letter_w, &letter_n, &letter_o, &letter_s};
  const double north_angle[4] = {0, -std::numbers::pi / 2, std::numbers::pi, std::numbers::pi / 2};  // screen angle of north
  for (int y = 0; y < 19; ++y)
    for (int x = 0; x < 19; ++x) {
      double dx = x - 9, dy = y - 9, d = std::hypot(dx, dy);
      if (d > 9.3) continue;
      uint8_t colour = d > 7.6 ? palette::gold.at(d > 8.6 ? 6 : 11) : palette::stone.at(2);
      double angle = std::atan2(dy, dx) - north_angle[facing - 1];
      angle = std::remainder(angle, 2 * std::numbers::pi);
      if (d > 6.0 && d <= 8.6 && std::abs(angle) < 0.32) colour = palette::red.at(11);
      kit.set(x0 + x, y0 + y, colour);
    }
  draw_glyph(kit, *letters[facing - 1], x0 + 7, y0 + 6, palette::grey.lightest());
}

// An arrow pointing up and left from its first pixel.
constexpr std::array<std::string_view, 10> arrow{
    "X..........", "XX.........", "X#X........", "X##X.......", "X###X......",
    "X####X.....", "X#####X....", "X##XXXXX...", "X#X........", "XX........."};

void paint_arrow(Canvas& kit, int x0, int y0, uint8_t outline, uint8_t fill) {
  for (int r = 0; r < 10; ++r)
    for (int k = 0; k < 11; ++k) {
      char ch = arrow[size_t(r)][size_t(k)];
      if (ch == 'X') kit.set(x0 + k, y0 + r, outline);
      if (ch == '#') kit.set(x0 + k, y0 + r, fill);
    }
}

// Laid over a hero's buttons while he waits: every other pixel darkened,
// and an hourglass.
void paint_wait_marker(Canvas& kit, int x0, int y0) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 20; ++x) {
      double dy = std::abs(y - 15.5), half = 1 + dy * 0.45;
      bool glass = dy < 9 && std::abs(x - 9.5) < half;
      bool sand = glass && ((y > 16 && dy > 4) || (y < 15 && dy > 6));
      if (dy >= 9 && dy < 10.5 && std::abs(x - 9.5) < 6) kit.set(x0 + x, y0 + y, palette::wood.at(9));
      else if (sand) kit.set(x0 + x, y0 + y, palette::gold.at(12));
      else if (glass) kit.set(x0 + x, y0 + y, palette::grey.at(12));
      else if ((x + y) % 2 == 0) kit.set(x0 + x, y0 + y, palette::grey.at(1));
    }
}

void paint_bars(Canvas& kit) {
  // The frame of a hero's two bars: two dark troughs 5 pixels wide.
  for (int y = 0; y < 34; ++y)
    for (int x = 0; x < 13; ++x) {
      bool frame = x == 0 || x == 12 || y == 0 || y == 33;
      uint8_t c = frame ? palette::stone.at(y == 0 || x == 0 ? 11 : 6)
                        : x == 6 ? palette::stone.at(5) : palette::grey.at(1);
      kit.set(301 + x, 91 + y, c);
    }
  // The strips are copied from their top row down, so every row is alike:
  // a rod lit from the left.
  const int hp[5] = {7, 10, 13, 11, 8}, magic[5] = {6, 9, 12, 10, 7};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 5; ++x) {
      kit.set(314 + x, 143 + y, palette::red.at(hp[x]));
      kit.set(314 + x, 92 + y, palette::blue.at(magic[x]));
    }
  const int rows[4] = {12, 10, 8, 6};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 50; ++x) {
      kit.set(217 + x, 195 + y, palette::gold.at(rows[y]));
      kit.set(269 + x, 195 + y, palette::blue.at(rows[y] + 1));
    }
}

// The 6 x 6 map symbols, named by their x in the row at y 194.
enum class Mark { none, left, top, right, bottom, centre };

void floor_tile(Canvas& k, int x0, uint8_t light = palette::grey.at(10)) {
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) k.set(x0 + x, 194 + y, (x == 5 || y == 5) ? palette::grey.at(7) : light);
}

void wall_tile(Canvas& k, int x0, Mark mark = Mark::none, uint8_t mark_colour = palette::gold.at(12)) {
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      uint8_t c = (x == 0 || y == 0) ? palette::stone.at(7) : palette::stone.at(4);
      bool m = (mark == Mark::left && x == 0) || (mark == Mark::top && y == 0) ||
               (mark == Mark::right && x == 5) || (mark == Mark::bottom && y == 5) ||
               (mark == Mark::centre && x >= 2 && x <= 3 && y >= 2 && y <= 3);
      if (m && (mark == Mark::centre || (x >= 1 && x <= 4) || (y >= 1 && y <= 4))) c = mark_colour;
      k.set(x0 + x, 194 + y, c);
    }
}

void dots(Canvas& k, int x0, std::initializer_list<std::pair<int, int>> at, uint8_t colour) {
  for (auto [x, y] : at) k.set(x0 + x, 194 + y, colour);
}

// The party on the map: an arrow for each facing.
void party_symbol(Canvas& k, int x0, int facing) {
  static constexpr std::array<std::string_view, 5> north{"..#..", ".###.", "#.#.#", "..#..", "..#.."};
  floor_tile(k, x0);
  for (int ay = 0; ay < 5; ++ay)
    for (int ax = 0; ax < 5; ++ax) {
      if (north[size_t(ay)][size_t(ax)] != '#') continue;
      int x = ax, y = ay;
      if (facing == 1) x = ay, y = 4 - ax;
      if (facing == 3) x = 4 - ay, y = ax;
      if (facing == 4) y = 4 - ay;
      k.set(x0 + x, 194 + y, palette::red.at(12));
    }
}

void paint_map_symbols(Canvas& k) {
  for (int f = 1; f <= 4; ++f) party_symbol(k, 11 + 6 * (f - 1), f);
  const int decorated[4] = {35, 119, 161, 167};
  const int switches[4] = {137, 143, 149, 155};
  const Mark sides[4] = {Mark::left, Mark::top, Mark::right, Mark::bottom};
  for (int f = 0; f < 4; ++f) {
    wall_tile(k, decorated[f], sides[f]);
    wall_tile(k, switches[f], sides[f], palette::red.at(11));
  }
  floor_tile(k, 41);
  wall_tile(k, 47);
  wall_tile(k, 53, Mark::centre, palette::red.at(11));
  floor_tile(k, 59);
  for (int x = 0; x < 5; ++x) dots(k, 59, {{x, 2}, {x, 3}}, palette::wood.at(9));
  floor_tile(k, 65);
  floor_tile(k, 71);
  dots(k, 71, {{2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}, {1, 4}, {3, 4}}, palette::purple.at(11));
  floor_tile(k, 77, palette::grey.at(12));
  floor_tile(k, 83);
  dots(k, 83, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}, palette::grey.at(0));
  floor_tile(k, 89);
  dots(k, 89, {{1, 1}, {2, 1}, {3, 1}, {1, 3}, {2, 3}, {3, 3}, {1, 2}, {3, 2}}, palette::stone.at(4));
  floor_tile(k, 95);
  floor_tile(k, 101);
  for (int y = 1; y < 4; ++y) dots(k, 101, {{1, y}, {2, y}, {3, y}}, palette::wood.at(8));
  floor_tile(k, 107);
  dots(k, 107, {{0, 4}, {1, 4}, {1, 3}, {2, 3}, {2, 2}, {3, 2}, {3, 1}, {4, 1}, {4, 0}}, palette::gold.at(12));
  floor_tile(k, 113);
  dots(k, 113, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {4, 3}, {4, 4}}, palette::blue.at(9));
  wall_tile(k, 125, Mark::centre);
  floor_tile(k, 131);
  dots(k, 131, {{2, 0}, {1, 1}, {3, 1}, {0, 2}, {4, 2}, {1, 3}, {3, 3}, {2, 4}}, palette::blue.at(12));
  wall_tile(k, 173);
  floor_tile(k, 179);
  wall_tile(k, 185);
  dots(k, 185, {{1, 1}, {3, 1}, {2, 2}, {4, 2}, {1, 3}, {3, 3}, {2, 4}, {4, 4}}, palette::grey.at(10));
  floor_tile(k, 191);
  dots(k, 191, {{2, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}, {2, 4}}, palette::red.at(10));
  floor_tile(k, 197);
  dots(k, 197, {{0, 2}, {4, 2}, {0, 3}, {4, 3}}, palette::wood.at(9));
  floor_tile(k, 203);
  for (int x = 0; x < 5; ++x) dots(k, 203, {{x, 2}, {x, 3}}, palette::wood.at(9));
  dots(k, 203, {{2, 2}}, palette::gold.at(13));
  wall_tile(k, 209);
  dots(k, 209, {{2, 1}, {3, 1}, {1, 2}, {4, 2}, {1, 3}, {4, 3}, {2, 4}, {3, 4}}, palette::stone.at(10));
}

bool same_symbol(const Canvas& k, int a, int b) {
  for (int y = 0; y < game::automap_symbol_size; ++y)
    for (int x = 0; x < game::automap_symbol_size; ++x)
      if (k.at(a + x, game::automap_symbol_row_y + y) != k.at(b + x, game::automap_symbol_row_y + y)) return false;
  return true;
}

}  // namespace

void check_map_symbols(const Canvas& kit2) {
  std::set<int> used;
  for (int t = 0; t < 256; ++t) used.insert(game::automap_symbol_x(game::CellType(t)));
  for (int f = 1; f <= 4; ++f) used.insert(game::automap_party_symbol_x(f));
  for (auto a = used.begin(); a != used.end(); ++a)
    for (auto b = std::next(a); b != used.end(); ++b)
      if (same_symbol(kit2, *a, *b))
        throw SourceError("wall kit 2: the map symbols at x " + std::to_string(*a) + " and x " + std::to_string(*b) +
                          " look the same, but stand for different cells");
}

void paint_panel_pieces(Canvas& kit2) {
  for (int f = 1; f <= 4; ++f) paint_compass(kit2, f, (f - 1) * 19, 170);
  paint_arrow(kit2, 0, 190, palette::grey.at(0), palette::white);
  // Shown over the conversation portraits, whose palettes keep only 15 and
  // 255 of the game's colours: the pointer uses just those two.
  paint_arrow(kit2, 136, 184, palette::white, palette::typewriter);
  paint_wait_marker(kit2, 300, 59);
  paint_bars(kit2);
  paint_map_symbols(kit2);
}

}  // namespace datagen::floor_pictures
