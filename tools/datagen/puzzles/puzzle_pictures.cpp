#include "tools/datagen/puzzles/puzzle_pictures.h"

#include <cmath>
#include <filesystem>
#include <numbers>
#include <set>

#include "game/screens/puzzles.h"
#include "game/world/position.h"
#include "tools/datagen/events/event_source.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/text_source.h"

namespace datagen::puzzles {
namespace {

namespace pal = palette;

void disc(Canvas& c, double cx, double cy, double radius, uint8_t colour) {
  for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
    for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x)
      if (std::hypot(x - cx, y - cy) <= radius) c.set(x, y, colour);
}

void rivet(Canvas& c, int x, int y) {
  disc(c, x, y, 1.5, pal::grey.at(6));
  c.set(x - 1, y - 1, pal::grey.at(13));
}

// --- The wire box ------------------------------------------------------------------

constexpr int wire_y(int i) { return game::wire_top_y + game::wire_spacing * i; }

// The hatch over the mechanism, its two halves drawn `open` pixels apart.
constexpr Rect hatch{110, 8, 100, 54};

void paint_hatch(Canvas& c, int open) {
  const int half = hatch.w / 2;
  for (int side = 0; side < 2; ++side) {
    const int w = half - open;
    if (w <= 0) continue;
    const int x = side == 0 ? hatch.x : hatch.x + half + open;
    bevel(c, {x, hatch.y, w, hatch.h}, pal::grey.at(8), pal::grey.at(12), pal::grey.at(4));
    for (int ry : {hatch.y + 5, hatch.y + hatch.h - 6}) rivet(c, side == 0 ? x + 5 : x + w - 6, ry);
  }
  // The rune across the seam, only while the hatch is shut.
  if (open == 0) {
    draw_line(c, 160, 16, 154, 34, pal::blue.at(12));
    draw_line(c, 154, 34, 166, 34, pal::blue.at(12));
    draw_line(c, 166, 34, 160, 52, pal::blue.at(12));
  }
}

void paint_terminals(Canvas& c) {
  bevel(c, {12, 66, 38, 52}, pal::stone.at(2), pal::stone.at(5), pal::stone.at(0));
  for (int i = 0; i < game::puzzle_wires; ++i) {
    const uint8_t colour = uint8_t(game::wire_colours[i]);
    const int y = wire_y(i);
    fill_rect(c, {14, y, 26, 2}, colour);            // the cable coming in
    fill_rect(c, {38, y - 2, 11, 5}, pal::gold.at(9));  // the plug
    fill_rect(c, {40, y - 1, 9, 3}, colour);
  }
}

void paint_sockets(Canvas& c) {
  bevel(c, {101, 66, 22, 52}, pal::stone.at(6), pal::stone.at(10), pal::stone.at(3));
  for (int s = 0; s < game::puzzle_wires; ++s) {
    disc(c, 111, wire_y(s), 4.2, pal::gold.at(10));
    disc(c, 111, wire_y(s), 2.8, pal::grey.at(0));
  }
}

void paint_meter(Canvas& c) {
  bevel(c, {221, 93, 72, 24}, pal::grey.at(9), pal::grey.at(13), pal::grey.at(4));
  fill_rect(c, {226, 102, 66, 8}, pal::grey.at(3));
  fill_rect(c, {227, 103, 64, 6}, pal::gold.at(13));  // the track the meter's dark bar runs on
  for (int count = 0; count <= game::puzzle_wires; ++count) {
    const int x = 228 + 10 * count;
    const bool all = count == game::puzzle_wires;
    fill_rect(c, {x, all ? 95 : 98, 1, all ? 7 : 4}, all ? pal::red.at(12) : pal::grey.at(15));
  }
}

void paint_give_up_button(Canvas& c) {
  bevel(c, {294, 96, 24, 20}, pal::red.at(8), pal::red.at(13), pal::red.at(3));
  for (int d = 0; d < 2; ++d) {
    draw_line(c, 300 + d, 100, 311 + d, 111, pal::white);
    draw_line(c, 311 + d, 100, 300 + d, 111, pal::white);
  }
}

// The box with the mechanism's chamber open to view.
Canvas wire_box_without_hatch() {
  Canvas c(320, wire_box_height, pal::stone.at(3));
  NoiseGenerator rng(37);
  fill_noise(c, {4, 4, 312, 112}, pal::stone.at(3), pal::stone.at(4), rng);
  bevel(c, {0, 0, 320, 4}, pal::grey.at(10), pal::grey.at(14), pal::grey.at(6));
  fill_rect(c, {0, 0, 4, wire_box_height}, pal::grey.at(8));
  fill_rect(c, {316, 0, 4, wire_box_height}, pal::grey.at(6));
  fill_rect(c, {0, 116, 320, 4}, pal::grey.at(5));
  for (int x : {10, 100, 220, 309}) rivet(c, x, 10);
  // The mechanism's chamber behind the hatch: dark, lit as it opens.
  fill_rect(c, hatch, pal::grey.at(1));
  fill_rect(c, {52, 66, 48, 52}, pal::stone.at(1));  // where the wires run
  paint_terminals(c);
  paint_sockets(c);
  paint_meter(c);
  paint_give_up_button(c);
  return c;
}

// A cog turned by `turn` of a tooth, around the glowing core.
void paint_cog(Canvas& c, double cx, double cy, double turn, uint8_t colour) {
  const int teeth = 10;
  for (int y = int(cy) - 24; y <= int(cy) + 24; ++y)
    for (int x = int(cx) - 24; x <= int(cx) + 24; ++x) {
      const double d = std::hypot(x - cx, y - cy);
      const double a = std::atan2(y - cy, x - cx) / (2 * std::numbers::pi) * teeth + turn;
      const bool tooth = a - std::floor(a) < 0.5;
      if ((d >= 15 && d <= 19) || (tooth && d > 19 && d <= 23)) c.set(x, y, colour);
    }
}

// --- The slider lock -----------------------------------------------------------------

int row_top(int r) { return game::slider_first_row_y + game::slider_row_spacing * r; }

void paint_groove(Canvas& c, int top) {
  fill_rect(c, {32, top - 2, 282, 36}, pal::gold.at(7));  // the brass rim
  fill_rect(c, {34, top - 1, 278, 34}, pal::grey.at(1));
  fill_rect(c, {34, top + 31, 278, 2}, pal::wood.at(5));  // the runner the pieces slide on
}

// A worn mark on the groove's floor in the middle of the gap the pieces
// must leave: seen only while no piece covers it.
void paint_mark(Canvas& c, int top, int left_pieces) {
  const int x = game::slider_left_x + game::slider_step * left_pieces + 49;
  for (int h = 0; h < 5; ++h) fill_rect(c, {x - 4 + h, top + 9 + 2 * h, 9 - 2 * h, 2}, pal::gold.at(7));
}

void paint_keyhole(Canvas& c, int cx, int cy) {
  disc(c, cx, cy, 9, pal::gold.at(10));
  disc(c, cx, cy, 7, pal::gold.at(6));
  disc(c, cx, cy - 2, 2.5, pal::grey.at(0));
  fill_rect(c, {cx - 1, cy - 1, 3, 7}, pal::grey.at(0));
}

std::optional<Combination> campaign_combination(const std::filesystem::path& floors) {
  std::set<Combination> seen;
  for (int f = 0; f < game::floor_count; ++f)
    for (const auto& e : events::read_floor_events(floors, f))
      if (e.kind == game::EVENT_PUZZLE && e.p[0] == 1) seen.insert({e.p[2], e.p[3], e.p[4]});
  if (seen.size() != 1) return std::nullopt;
  return *seen.begin();
}

Bytes game_mcp(const Canvas& c) { return mcp_picture_file(c, pal::game_palette()); }

void generate_puzzle_pictures(const std::filesystem::path& source, const std::filesystem::path& out) {
  write_bytes(out / "NK001.PIC", raw_picture_file(wire_box()));
  write_bytes(out / "NPGS.000", picture_archive_file(mechanism_opening()));
  write_bytes(out / "NP37.MCP", game_mcp(slider_lock(campaign_combination(source / "floors"))));
  write_bytes(out / "NP38.MCP", game_mcp(slider_piece()));
}

const RegisterGenerator puzzle_pictures_generator("puzzle pictures", 60, &generate_puzzle_pictures);

}  // namespace

Canvas wire_box() {
  Canvas c = wire_box_without_hatch();
  paint_hatch(c, 0);
  return c;
}

std::vector<ArchiveRecord> mechanism_opening() {
  std::vector<ArchiveRecord> pictures;
  for (int k = 0; k < opening_pictures; ++k) {
    Canvas full(320, 200, pal::black);
    Canvas box = wire_box_without_hatch();
    // Behind the hatch: the core brightens and the cog turns.
    disc(box, 160, 35, 13, pal::gold.at(4 + 2 * k));
    disc(box, 160, 35, 6, pal::gold.at(8 + k));
    paint_cog(box, 160, 35, 0.15 * k, pal::grey.at(6 + k));
    paint_hatch(box, k * 8);
    paste(full, box, 0, 0);
    pictures.push_back({pal::game_palette(), full});
  }
  return pictures;
}

Canvas slider_lock(const std::optional<Combination>& combination) {
  Canvas c(320, 200, pal::wood.at(3));
  NoiseGenerator rng(53);
  jitter(c, {0, 0, 320, 200}, 1, pal::wood.at(2), pal::wood.at(4), rng);
  bevel(c, {14, 28, 292, 150}, pal::wood.at(5), pal::wood.at(8), pal::wood.at(1));
  fill_rect(c, {18, 32, 284, 142}, pal::wood.at(4));
  for (int r = 0; r < game::slider_rows; ++r) paint_groove(c, row_top(r));
  if (combination)
    for (int r = 0; r < game::slider_rows; ++r) paint_mark(c, row_top(r), (*combination)[size_t(r)]);
  for (int x : {22, 297})
    for (int y : {36, 169}) rivet(c, x, y);
  bevel(c, {130, 2, 60, 24}, pal::gold.at(8), pal::gold.at(12), pal::gold.at(4));
  paint_keyhole(c, 160, 14);
  bevel(c, {110, 180, 100, 16}, pal::gold.at(8), pal::gold.at(12), pal::gold.at(4));
  for (int x = 120; x < 200; x += 16) rivet(c, x, 188);
  return c;
}

Canvas slider_piece() {
  Canvas c(320, 200, pal::transparent);
  const int w = game::slider_piece_w, h = game::slider_piece_h;
  bevel(c, {0, 0, w, h}, pal::gold.at(9), pal::gold.at(13), pal::gold.at(4));
  fill_rect(c, {0, 0, 1, h}, pal::gold.at(2));  // the seam where it overlaps its neighbour
  for (int x : {13, 17, 21}) fill_rect(c, {x, 7, 2, h - 14}, pal::gold.at(6));
  return c;
}

}  // namespace datagen::puzzles
