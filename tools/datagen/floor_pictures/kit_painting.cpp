#include "tools/datagen/floor_pictures/kit_painting.h"

#include <array>
#include <stdexcept>

#include "game/view/view_sprite_table.h"

namespace datagen::floor_pictures {

Rect entry_source(int entry) {
  // Must come before the table access, since it rejects entries that have no rectangle to paint.
  if (!game::is_drawn_view_sprite(entry)) throw std::invalid_argument("not a drawn view sprite");
  const auto& s = game::view_sprites[size_t(entry)];
  return {game::sprite_x(s.source_offset), game::sprite_y(s.source_offset), s.width, s.height};
}

Rect entry_destination(int entry) {
  if (!game::is_drawn_view_sprite(entry)) throw std::invalid_argument("not a drawn view sprite");
  const auto& s = game::view_sprites[size_t(entry)];
  return {game::sprite_x(s.dest_offset), game::sprite_y(s.dest_offset), s.width, s.height};
}

// Source and destination share one size, so the same column and row step through both.
void paint_view_piece(Canvas& kit, int entry, const ViewPixel& pixel) {
  Rect src = entry_source(entry), dst = entry_destination(entry);
  for (int r = 0; r < src.h; ++r)
    for (int c = 0; c < src.w; ++c)
      kit.set(src.x + c, src.y + r, pixel(dst.x + c, dst.y + r, src.x + c, src.y + r));
}

// Overwrites the whole rectangle: pixels left transparent are set to 0, not skipped.
void paint_design(Canvas& kit, Rect r, const Design& design) {
  // Small pieces are sampled 3 x 3 a pixel: a pixel is painted when a third
  // of its samples are, in the colour most of them have.
  const int n = (r.w < 12 || r.h < 12) ? 3 : 1;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      std::array<uint8_t, 9> samples{};
      int opaque = 0;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          // Samples sit at the centres of their cells, so a and b never reach 0 or 1. At width 6,
          // pixel 0 samples a at about 0.03, 0.08 and 0.14.
          double a = (x + (i + 0.5) / n) / r.w, b = (y + (j + 0.5) / n) / r.h;
          uint8_t c = design(a, b, r.w, r.h);
          if (c != 0) samples[size_t(opaque++)] = c;
        }
      uint8_t colour = 0;
      // With 3 x 3 samples at least 3 of 9 must be opaque; with one sample, that one.
      if (opaque * 3 >= n * n) {
        int best = 0;
        for (int i = 0; i < opaque; ++i) {
          int count = 0;
          for (int k = 0; k < opaque; ++k) count += samples[size_t(k)] == samples[size_t(i)];
          // On a tie the colour sampled first wins: 5, 5, 7, 7 gives 5.
          if (count > best) {
            best = count;
            colour = samples[size_t(i)];
          }
        }
      }
      kit.set(r.x + x, r.y + y, colour);
    }
}

void paint_design_entry(Canvas& kit, int entry, const Design& design) {
  paint_design(kit, entry_source(entry), design);
}

uint8_t lit(palette::Ramp ramp, double level, double z, int x, int y) {
  return dithered(ramp, level - depth_fade(z), x, y);
}

}  // namespace datagen::floor_pictures
