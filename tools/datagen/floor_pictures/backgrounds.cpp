#include "tools/datagen/floor_pictures/backgrounds.h"

#include <optional>
#include <stdexcept>

#include "game/view/view_sprite_table.h"
#include "tools/datagen/floor_pictures/view_geometry.h"

namespace datagen::floor_pictures {
namespace {

constexpr double floor_light = -1.0;
constexpr double ceiling_light = -2.0;
constexpr uint8_t far_darkness = palette::grey.at(0);

// Floor or ceiling at a screen pixel, its pattern moved by (ds, dt).
template <typename Plane>
uint8_t plane_pixel(const Material& m, const Plane& plane, double light, double ds, double dt, int x, int y,
                    int kx, int ky) {
  // The shift is added on the surface, after the projection, so the pattern moves in perspective
  // and not by a fixed number of pixels.
  auto at = [&](int px, int py) -> std::optional<SurfacePoint> {
    auto p = plane(px, py);
    if (p) p->s += ds, p->t += dt;
    return p;
  };
  auto p = at(x, y);
  if (!p) return far_darkness;
  PatternCell cell = pattern_cell(m.pattern, p->s, p->t);
  bool joint = false;
  // A pixel is a joint when its left or upper neighbour lies in another pattern cell. Looking to
  // these two sides only keeps joints thin, and a neighbour that meets no surface is ignored.
  for (auto [nx, ny] : {std::pair{x - 1, y}, std::pair{x, y - 1}}) {
    auto q = at(nx, ny);
    if (q && pattern_cell(m.pattern, q->s, q->t).id != cell.id) joint = true;
  }
  uint8_t c = material_colour(m, cell, joint, p->z, light, kx, ky);
  // Colour 0 would leave a hole in the overlay, so it is replaced by the darkest grey.
  return c == 0 ? far_darkness : c;
}

uint8_t view_pixel(const BackgroundTheme& bg, const FloorTheme& fl, int x, int y) {
  if (y >= horizon_y) return plane_pixel(fl.floor, floor_at, floor_light, 0, 0, x, y, x, y);
  return plane_pixel(bg.ceiling, ceiling_at, ceiling_light, 0, 0, x, y, x, y);
}

}  // namespace

Canvas paint_background(const BackgroundTheme& background, const FloorTheme& floor) {
  Canvas screen(320, 200);
  paint_panel(screen, background.panel);
  for (int y = game::view_window_top; y <= game::view_window_bottom; ++y)
    for (int x = game::view_window_left; x <= game::view_window_right; ++x)
      screen.set(x, y, view_pixel(background, floor, x, y));
  return screen;
}

Canvas paint_overlay(const FloorTheme& floor) {
  Canvas overlay(overlay_width, overlay_height);
  for (int j = 0; j < overlay_height; ++j)
    for (int i = 0; i < overlay_width; ++i) {
      // Screen coordinates, not the overlay's own, go to the geometry, or the floor would not line
      // up with the background beneath it.
      int x = overlay_x + i, y = overlay_y + j;
      overlay.set(i, j, plane_pixel(floor.floor, floor_at, floor_light, 0.25, 0.25, x, y, x, y));
    }
  return overlay;
}

Bytes overlay_bank_file(const Canvas& overlay) {
  // The header below states the constant size, so a canvas of another size would be read with
  // wrong rows.
  if (overlay.width != overlay_width || overlay.height != overlay_height)
    throw std::invalid_argument("a floor overlay is 176 x 60");
  constexpr size_t header = 102;
  Bytes out(header, 0);
  // Sprite 0 starts at byte 100: its width and height, then the pixels the
  // view reads as one picture from byte 102.
  out[0] = 100;
  out[100] = uint8_t(overlay_width);
  out[101] = uint8_t(overlay_height);
  out.insert(out.end(), overlay.pixels.begin(), overlay.pixels.end());
  return out;
}

}  // namespace datagen::floor_pictures
