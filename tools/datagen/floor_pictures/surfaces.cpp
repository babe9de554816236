/*
 * Turns a point on a wall, floor or ceiling into a palette index. pattern_cell maps surface
 * coordinates to a cell id and a place inside the cell; the caller compares the ids of
 * neighbouring pixels to find joints, then passes cell, joint flag and depth to material_colour,
 * which sums a brightness level and lets dithered pick the ramp entry. Irregularity comes from
 * hash01 alone, so equal inputs give equal pictures. Both halves rely on the id layout, row above
 * and column below, because material_colour reads it back.
 */
#include "tools/datagen/floor_pictures/surfaces.h"

#include <cmath>
#include <utility>

#include "tools/datagen/text_source.h"

namespace datagen::floor_pictures {
namespace {

// The mask keeps a negative column from spilling its sign bits into the row half.
int64_t cell_id(int64_t row, int64_t col) { return (row << 32) ^ (col & 0xFFFFFFFF); }

double frac(double v) { return v - std::floor(v); }

// A wall of running bond: `rows` courses a wall, `cols` bricks a cell,
// every other course shifted by half a brick.
PatternCell bond(double s, double t, int rows, int cols) {
  double row_pos = t * rows;
  int64_t row = int64_t(std::floor(row_pos));
  // Testing for != 0 also catches negative odd rows, whose remainder is -1. With 7 rows and 4
  // columns, s = 0.3 and t = 0.5 give row 3, shifted to 1.7: column 1, u = 0.7.
  double col_pos = s * cols + (row % 2 != 0 ? 0.5 : 0.0);
  int64_t col = int64_t(std::floor(col_pos));
  return {cell_id(row, col), frac(col_pos), frac(row_pos)};
}

// Irregular stones: the nearest of a grid of jittered points.
PatternCell stones(double s, double t, double scale_s, double scale_t) {
  double S = s * scale_s, T = t * scale_t;
  int64_t i0 = int64_t(std::floor(S)), j0 = int64_t(std::floor(T));
  double best = 1e9;
  int64_t bi = i0, bj = j0;
  for (int64_t j = j0 - 1; j <= j0 + 1; ++j)
    for (int64_t i = i0 - 1; i <= i0 + 1; ++i) {
      // Jitter keeps each point between 0.15 and 0.85 of its own grid square. The seeds 11 and 12
      // are fixed, so the stone layout does not depend on the material's seed.
      double px = double(i) + 0.15 + 0.7 * hash01(11, i, j), py = double(j) + 0.15 + 0.7 * hash01(12, i, j);
      // The factor 1.3 makes sideways distance count more, which leaves stones narrower than they
      // are tall in grid units.
      double d = (S - px) * (S - px) * 1.3 + (T - py) * (T - py);
      if (d < best) {
        best = d;
        bi = i;
        bj = j;
      }
    }
  // u and v are measured from the winning point's grid square, not from the stone's outline. A
  // stone can reach outside its square, hence the clamp: S = 2.1 won by square 1 would give 1.1.
  return {cell_id(bj, bi), std::clamp(S - double(bi), 0.0, 1.0), std::clamp(T - double(bj), 0.0, 1.0)};
}

}  // namespace

Pattern pattern_named(const std::string& name, const std::string& where) {
  static const std::pair<const char*, Pattern> names[] = {
      {"bricks", Pattern::bricks}, {"blocks", Pattern::blocks},         {"rough", Pattern::rough},
      {"planks", Pattern::planks}, {"panels", Pattern::panels},         {"flagstones", Pattern::flagstones},
      {"tiles", Pattern::tiles},   {"boards", Pattern::boards},         {"cobbles", Pattern::cobbles},
      {"vault", Pattern::vault},   {"beams", Pattern::beams}};
  for (const auto& [n, p] : names)
    if (name == n) return p;
  throw SourceError(where + ": unknown pattern " + name);
}

palette::Ramp ramp_named(const std::string& name, const std::string& where) {
  static const std::pair<const char*, palette::Ramp> names[] = {
      {"grey", palette::grey},   {"stone", palette::stone},     {"sand", palette::sand},
      {"wood", palette::wood},   {"red", palette::red},         {"moss", palette::moss},
      {"blue", palette::blue},   {"gold", palette::gold},       {"crimson", palette::crimson},
      {"skin", palette::skin},   {"purple", palette::purple},   {"teal", palette::teal}};
  for (const auto& [n, r] : names)
    if (name == n) return r;
  throw SourceError(where + ": unknown colour ramp " + name + " (only ramps stored in one packed byte)");
}

PatternCell pattern_cell(Pattern p, double s, double t) {
  switch (p) {
    case Pattern::bricks:
      return bond(s, t, 7, 4);
    case Pattern::blocks:
      return bond(s, t, 4, 2);
    case Pattern::rough:
      return stones(s, t, 5, 5);
    case Pattern::planks: {
      // The rails at top and bottom use rows -1 and -2, which no upright plank has, and a single
      // column, so no joint interrupts them. Each strip rescales v to run from 0 to 1.
      if (t < 0.06) return {cell_id(-1, 0), frac(s), t / 0.06};
      if (t > 0.94) return {cell_id(-2, 0), frac(s), (t - 0.94) / 0.06};
      double col_pos = s * 6;
      return {cell_id(0, int64_t(std::floor(col_pos))), frac(col_pos), (t - 0.06) / 0.88};
    }
    case Pattern::panels:
      return bond(s, t, 2, 1);
    case Pattern::flagstones:
      // Lateral s is 0 in the middle of a cell, so adding 0.5 lines the pattern up with the cell's
      // edges.
      return bond(s + 0.5, t, 2, 2);
    case Pattern::tiles: {
      double a = (s + 0.5) * 2, b = t * 2;
      return {cell_id(int64_t(std::floor(b)), int64_t(std::floor(a))), frac(a), frac(b)};
    }
    case Pattern::boards: {
      double col_pos = (s + 0.5) * 5;
      int64_t col = int64_t(std::floor(col_pos));
      // Boards are 1.5 cells long, and the shift by column staggers their ends so that
      // neighbouring boards do not end together.
      double row_pos = t / 1.5 + 0.37 * double(col % 3);
      return {cell_id(int64_t(std::floor(row_pos)), col), frac(col_pos), frac(row_pos)};
    }
    case Pattern::cobbles:
      return stones(s + 0.5, t, 4, 4);
    case Pattern::vault:
      return bond(s + 0.5, t, 1, 2);
    case Pattern::beams: {
      // The first fifth of each depth cell is a crossbeam. Column 1 << 20 marks it, far beyond the
      // real columns in view; material_colour tests for the same number, so change both together.
      if (frac(t) < 0.2) return {cell_id(int64_t(std::floor(t)), 1 << 20), frac(s), frac(t) / 0.2};
      double col_pos = (s + 0.5) * 4;
      return {cell_id(int64_t(std::floor(t)), int64_t(std::floor(col_pos))), frac(col_pos), (frac(t) - 0.2) / 0.8};
    }
  }
  return {0, 0, 0};
}

// Both branches give 7.2 at depth 4, so there is no visible step; beyond it the light drops
// faster, to 13.2 at depth 5.
double depth_fade(double z) { return z <= 4 ? 1.8 * z : 7.2 + (z - 4) * 6; }

double hash01(uint32_t seed, int64_t a, int64_t b, int64_t c) {
  uint64_t h = 0x9E3779B97F4A7C15ULL * (seed + 1);
  for (int64_t v : {a, b, c}) {
    h ^= uint64_t(v) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 31;
  }
  // The top 53 bits fit a double exactly, so the result can be 0 but stays below 1.
  return double(h >> 11) / double(1ULL << 53);
}

uint8_t dithered(palette::Ramp ramp, double level, int x, int y) {
  static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  double threshold = (bayer[y & 3][x & 3] + 0.5) / 16.0;
  // Level 7.5 gives index 7 at every pixel, while 7.0 splits evenly between 6 and 7. The index is
  // not clamped here, and far surfaces pass ramp.at negative numbers.
  return ramp.at(int(std::floor(level + threshold - 0.5)));
}

uint8_t material_colour(const Material& m, const PatternCell& cell, bool joint, double z, double light, int x,
                        int y) {
  double level = m.level + light - depth_fade(z);
  // Joints return before any cell tone or grain is added, so they stay evenly dark.
  if (joint) return dithered(m.ramp, level - 5, x, y);
  // Each cell as a whole shifts by up to 1.2 levels, then each pixel by up to 0.5. The different
  // seed offsets keep tone, grain and stains independent of each other.
  level += 2.4 * (hash01(m.seed, cell.id) - 0.5);
  level += 1.0 * (hash01(m.seed + 7, x, y) - 0.5);
  // The lowest bit of row xor column makes a chequerboard: row 1, column 2 is darkened, row 1,
  // column 1 is not.
  if (m.pattern == Pattern::tiles && ((cell.id ^ (cell.id >> 32)) & 1)) level -= 2.5;
  if (m.pattern == Pattern::beams && (cell.id & 0xFFFFFFFF) == (1 << 20)) level -= 2;
  if (cell.v < 0.12) level += 1.2;
  if (cell.u < 0.08) level += 0.6;
  if (cell.v > 0.88) level -= 1.0;
  // Moss or stains grow from the lower edge of a few cells, thinning upward.
  bool stained = hash01(m.seed + 3, cell.id) * 100 < m.accent_percent && cell.v > 0.5 &&
                 hash01(m.seed + 5, x, y) < (cell.v - 0.5) * 1.4;
  // At v = 0.75 a chosen cell has about 35 percent of its pixels stained. An accent_percent of 0
  // never gets here, as no hash is below 0.
  if (stained) return dithered(m.accent, level * 0.55, x, y);
  return dithered(m.ramp, level, x, y);
}

}  // namespace datagen::floor_pictures
