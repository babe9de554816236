/*
 * Turns a colour function of screen position into a sprite by sampling it on a grid inside each
 * pixel and letting the opaque samples vote. Samples are taken at screen coordinates, while the
 * dither position stays relative to the sprite.
 */
#include "tools/datagen/scenery/scenery_painting.h"

#include <array>
#include <cmath>

#include "tools/datagen/floor_pictures/kit_painting.h"
#include "tools/datagen/floor_pictures/view_geometry.h"

namespace datagen::scenery {

Canvas paint_sprite(int x0, int y0, int w, int h, int samples, const ScreenShader& shader) {
  Canvas c(w, h);
  // At most 3, since seen has room for just 3 x 3 samples.
  const int n = std::max(1, std::min(samples, 3));
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      std::array<uint8_t, 9> seen{};
      int opaque = 0;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          double x = x0 + px + (i + 0.5) / n, y = y0 + py + (j + 0.5) / n;
          if (uint8_t colour = shader(x, y, px, py)) seen[size_t(opaque++)] = colour;
        }
      // With n = 3, two opaque samples give 6 < 9 and the pixel stays clear; three keep it.
      if (opaque * 3 < n * n) continue;
      uint8_t best = seen[0];
      int best_count = 0;
      for (int k = 0; k < opaque; ++k) {
        int count = 0;
        for (int m = 0; m < opaque; ++m) count += seen[size_t(m)] == seen[size_t(k)];
        // The strict comparison gives a tie to the colour sampled first.
        if (count > best_count) best_count = count, best = seen[size_t(k)];
      }
      c.set(px, py, best);
    }
  return c;
}

ScreenShader design_in_rect(double left, double top, double right, double bottom, const Design& design) {
  // Captures by copy, because the returned shader outlives these reference parameters.
  return [=](double x, double y, int px, int py) -> uint8_t {
    if (x < left || x > right || y < top || y > bottom) return 0;
    return design((x - left) / (right - left), (y - top) / (bottom - top), px, py);
  };
}

int centred_width(int x0) { return int(std::ceil(2 * (floor_pictures::view_centre_x - x0))); }

uint8_t shade(palette::Ramp ramp, double level, double z, int px, int py) {
  return floor_pictures::lit(ramp, level, z, px, py);
}

size_t pixel_bytes(const std::vector<Canvas>& sprites) {
  size_t n = 0;
  for (const auto& s : sprites) n += s.pixels.size();
  return n;
}

}  // namespace datagen::scenery
