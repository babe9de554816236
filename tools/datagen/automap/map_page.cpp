#include "tools/datagen/automap/map_page.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "game/screens/automap.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/text_source.h"

namespace datagen::automap {
namespace {

namespace pal = palette;

constexpr int grid_cells = 30;
constexpr int grid_side = grid_cells * game::automap_symbol_size;  // 180
constexpr uint8_t unseen = pal::grey.at(1);

// A solid arrow, `up` or down, its tip at (cx, tip_y), `h` rows tall.
void paint_arrow(Canvas& c, int cx, int tip_y, int h, bool up) {
  for (int r = 0; r < h; ++r) {
    const int y = up ? tip_y + r : tip_y - r;
    const int half = r * 7 / h;
    fill_rect(c, {cx - half - 1, y, 2 * half + 3, 1}, pal::grey.at(2));
    fill_rect(c, {cx - half, y, 2 * half + 1, 1}, r < h - 1 ? pal::gold.at(12 - r / 3) : pal::grey.at(2));
  }
}

// North up: a four-pointed star, its north point red.
void paint_compass_rose(Canvas& c, int cx, int cy, int radius) {
  for (int y = -radius; y <= radius; ++y)
    for (int x = -radius; x <= radius; ++x) {
      const int along = std::max(std::abs(x), std::abs(y)), across = std::min(std::abs(x), std::abs(y));
      if (across * 4 > radius - along) continue;
      const bool north = y < 0 && std::abs(x) <= std::abs(y);
      const bool lit = (x < 0) == (y < 0);
      c.set(cx + x, cy + y, north ? pal::red.at(lit ? 12 : 8) : pal::sand.at(lit ? 12 : 7));
    }
}

// The sixteen floors as rungs of a ladder between the arrows, the ground
// floor marked.
void paint_floor_ladder(Canvas& c) {
  fill_rect(c, {303, 24, 1, 152}, pal::stone.at(8));
  fill_rect(c, {314, 24, 1, 152}, pal::stone.at(8));
  for (int f = 0; f < 16; ++f) {
    const int y = 170 - 9 * f;
    fill_rect(c, {304, y, 10, 2}, f == 5 ? pal::moss.at(7) : pal::stone.at(10));
  }
}

}  // namespace

Canvas map_page() {
  Canvas c(320, 200, pal::stone.at(4));
  NoiseGenerator rng(71);
  jitter(c, {0, 0, 298, 200}, 1, pal::stone.at(3), pal::stone.at(5), rng);
  bevel(c, {2, 1, 295, 12}, pal::stone.at(1), pal::stone.at(0), pal::stone.at(6));  // the captions' band
  const int gx = game::automap_grid_x, gy = game::automap_grid_y;
  bevel(c, {gx - 2, gy - 1, grid_side + 4, grid_side + 3}, pal::gold.at(9), pal::gold.at(12), pal::gold.at(5));
  fill_rect(c, {gx, gy, grid_side, grid_side}, unseen);
  bevel(c, {198, 16, 96, 178}, pal::stone.at(3), pal::stone.at(6), pal::stone.at(1));
  paint_compass_rose(c, 246, 60, 30);
  bevel(c, {298, 0, 22, 200}, pal::stone.at(6), pal::stone.at(10), pal::stone.at(2));
  paint_arrow(c, 309, 3, 14, true);     // up: y 3..16, all within y < 20
  paint_arrow(c, 309, 196, 14, false);  // down: y 183..196, all past y 178
  paint_floor_ladder(c);
  return c;
}

namespace {

void generate_map_page(const std::filesystem::path&, const std::filesystem::path& out) {
  write_bytes(out / "NKARTE.PIC", raw_picture_file(map_page()));
}

const RegisterGenerator map_page_generator("automap page", 60, &generate_map_page);

}  // namespace
}  // namespace datagen::automap
