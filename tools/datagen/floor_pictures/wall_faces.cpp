// Wall faces seen from their view slots, and shapes on the floor.
#include <algorithm>
#include <cmath>
#include <optional>

#include "tools/datagen/floor_pictures/kit_pieces.h"
#include "tools/datagen/floor_pictures/view_geometry.h"

namespace datagen::floor_pictures {
namespace {

constexpr double front_light = 0.0;
constexpr double side_light = -1.5;

// A surface of the view: what point of it (if any) lies at a screen pixel.
template <typename Surface>
uint8_t surface_pixel(const Material& m, const Surface& at, double light, int x, int y, int kx, int ky) {
  std::optional<SurfacePoint> p = at(x, y);
  if (!p) return 0;
  PatternCell cell = pattern_cell(m.pattern, p->s, p->t);
  // A joint where the pixel to the left or above lies in another cell; the
  // edges of the surface (against the ceiling, the floor, a corner) are dark
  // lines too.
  bool joint = false;
  for (auto [nx, ny] : {std::pair{x - 1, y}, std::pair{x, y - 1}}) {
    auto q = at(nx, ny);
    if (!q || pattern_cell(m.pattern, q->s, q->t).id != cell.id) joint = true;
  }
  if (!at(x, y + 1)) joint = true;
  return material_colour(m, cell, joint, p->z, light, kx, ky);
}

}  // namespace

uint8_t front_face_pixel(const Material& m, int depth, int x, int y, int kx, int ky) {
  auto at = [depth](int px, int py) { return front_face_at(px, py, depth); };
  return surface_pixel(m, at, front_light, x, y, kx, ky);
}

uint8_t side_face_pixel(const Material& m, int depth, int lateral, int x, int y, int kx, int ky) {
  // The face towards the party's line: right of a block on the left.
  double e_side = lateral < 0 ? lateral + 0.5 : lateral - 0.5;
  auto at = [=](int px, int py) { return side_face_at(px, py, e_side, depth, depth + 1); };
  return surface_pixel(m, at, side_light, x, y, kx, ky);
}

FloorShape fit_floor_shape(int entry, double cut_depth) {
  Rect d = entry_destination(entry);
  double far = depth_of_floor_y(d.y).value_or(0);
  double near = cut_depth > 0 ? far - cut_depth : depth_of_floor_y(d.y + d.h - 1).value_or(0);
  double near_edge = std::max(near, 0.0);
  double half_width_px = d.w / 2.0;
  double e = half_width_px / (2 * half_width(near_edge));
  return {(far + near) / 2, (far - near) / 2, e};
}

}  // namespace datagen::floor_pictures
