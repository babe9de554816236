// The fall through a hole, "NG0.MCB" to "NG3.MCB", 176 x 120 in the game
// palette: the shaft's stone rushing upward past the view, the hole's rim
// still above in the first picture, darker with every picture as the light
// of the floor above falls behind.
#include <cmath>
#include <filesystem>
#include <string>

#include "tools/datagen/generator.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/screens/screen_pictures.h"
#include "tools/datagen/text_source.h"

namespace datagen::screens {
namespace {

namespace pal = palette;

constexpr int block_height = 24, block_width = 44;

// The shaft's wall at (x, y) of picture k: blocks whose joints the speed of
// the fall draws out into streaks, lit from above.
uint8_t shaft_stone(int x, int y, int k, NoiseGenerator& rng) {
  const int drop = k * 37;                        // how far the stone has risen past the view
  const int wy = y + drop;
  const int row = wy / block_height;
  const int wx = x + (row % 2) * (block_width / 2);
  const bool joint = wx % block_width < 2;        // vertical joints stay sharp
  const bool streak = wy % block_height < 6;      // horizontal joints smear upward
  int level = 9 - k * 2 - y / 40;
  if (joint) level -= 4;
  else if (streak) level -= 2 + (wy % block_height) / 3;
  level += rng.below(3) - 1;
  // The side walls of the shaft, darker, at the picture's edges.
  const int edge = std::min(x, view_width - 1 - x);
  if (edge < 18) level -= (18 - edge) / 4 + 2;
  return pal::stone.at(std::max(level, 1));
}

}  // namespace

Canvas fall_picture(int k) {
  Canvas c(view_width, view_height, pal::stone.at(1));
  NoiseGenerator rng(uint32_t(300 + k));
  for (int y = 0; y < view_height; ++y)
    for (int x = 0; x < view_width; ++x) c.set(x, y, shaft_stone(x, y, k, rng));
  // The hole's rim: the floor's slab seen from below, leaving the view.
  const int rim = k == 0 ? 34 : k == 1 ? 12 : 0;
  for (int y = 0; y < rim; ++y)
    for (int x = 0; x < view_width; ++x) {
      const int level = y >= rim - 3 ? 10 : 4 + rng.below(2) + (y * 4) / std::max(rim, 1);
      c.set(x, y, pal::sand.at(level));
    }
  return c;
}

namespace {

void write_fall_pictures(const std::filesystem::path&, const std::filesystem::path& out) {
  for (int k = 0; k < fall_picture_count; ++k)
    write_bytes(out / ("NG" + std::to_string(k) + ".MCB"), mcb_picture_file(fall_picture(k)));
}

const RegisterGenerator fall_pictures_generator("fall pictures", 60, &write_fall_pictures);

}  // namespace
}  // namespace datagen::screens
