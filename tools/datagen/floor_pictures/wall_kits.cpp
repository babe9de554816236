// The two wall kits of a theme, painted piece by piece for the places the
// view pastes them to.
#include "tools/datagen/floor_pictures/wall_kits.h"

#include <cmath>

#include "tools/datagen/floor_pictures/kit_pieces.h"
#include "tools/datagen/floor_pictures/view_geometry.h"

namespace datagen::floor_pictures {
namespace {

// Door planes stand a little before the middle of their cells.
constexpr double door_offset = 0.45;

struct FaceEntry {
  int entry;
  int depth;
  int lateral;
};

// Wall faces. Where two side pieces share kit pixels the later one wins:
// slot 13's face runs under slot 8's front face, so it goes last.
constexpr FaceEntry front_faces[] = {{1, 1, 0}, {6, 2, 0}, {11, 3, 0}};
constexpr FaceEntry side_faces[] = {{4, 0, -1},  {5, 0, 1},   {9, 1, -1},  {10, 1, 1},
                                    {18, 3, -1}, {16, 2, -1}, {19, 3, 1},  {17, 2, 1},
                                    {20, 2, -2}, {21, 2, 2},  {22, 3, -2}, {23, 3, 2}};

void paint_walls(Canvas& kit, const Material& wall) {
  for (const auto& f : front_faces)
    paint_view_piece(kit, f.entry, [&](int x, int y, int kx, int ky) {
      return front_face_pixel(wall, f.depth, x, y, kx, ky);
    });
  for (const auto& f : side_faces)
    paint_view_piece(kit, f.entry, [&](int x, int y, int kx, int ky) {
      return side_face_pixel(wall, f.depth, f.lateral, x, y, kx, ky);
    });
}

bool inside_oval(const FloorShape& s, const SurfacePoint& p) {
  double ea = p.s / s.half_width, eb = (p.t - s.centre_depth) / s.half_depth;
  return ea * ea + eb * eb <= 1;
}

bool inside_square(const FloorShape& s, const SurfacePoint& p) {
  return std::abs(p.s) <= s.half_width && std::abs(p.t - s.centre_depth) <= s.half_depth;
}

// Whether any of the four neighbours lies outside the shape.
template <typename Inside>
bool on_rim(int x, int y, const Inside& inside) {
  for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
    auto q = floor_at(x + dx, y + dy);
    if (!q || !inside(*q)) return true;
  }
  return false;
}

// A pit: a rim of stones, then darkness, with the far inner wall lit.
ViewPixel hole(const KitTheme& t, FloorShape shape) {
  return [=](int x, int y, int kx, int ky) -> uint8_t {
    auto p = floor_at(x, y);
    auto inside = [&](const SurfacePoint& q) { return inside_oval(shape, q); };
    if (!p || !inside(*p)) return 0;
    if (on_rim(x, y, inside)) return lit(t.wall.ramp, t.wall.level - 1, p->z, kx, ky);
    double f = (p->t - (shape.centre_depth - shape.half_depth)) / (2 * shape.half_depth);
    return lit(t.wall.ramp, 0.3 + 7 * f * f * f, p->z, kx, ky);
  };
}

// A plate set into the floor: a dark groove around it and a cross on it.
ViewPixel pressure_plate(const KitTheme& t, FloorShape shape) {
  return [=](int x, int y, int kx, int ky) -> uint8_t {
    auto p = floor_at(x, y);
    auto inside = [&](const SurfacePoint& q) { return inside_square(shape, q); };
    if (!p || !inside(*p)) return 0;
    if (on_rim(x, y, inside)) return lit(t.metal, 2, p->z, kx, ky);
    double u = p->s / shape.half_width, v = (p->t - shape.centre_depth) / shape.half_depth;
    bool cross = std::abs(u) < 0.16 || std::abs(v) < 0.16;
    return lit(t.metal, (cross ? 11 : 8) + 1.5 * v, p->z, kx, ky);
  };
}

// Standing in an open doorway with a wall ahead: the chain that holds the
// raised door, with its pull ring.
uint8_t doorway_chain(const KitTheme& t, double a, double b, int w, int h) {
  int x = int(a * w), y = int(b * h);
  double px = a * w - w / 2.0, py = b * h;
  double ring_y = 0.86 * h;
  if (std::abs(std::hypot(px, py - ring_y) - 6) < 1.4) return lit(t.metal, 11, 0.4, x, y);
  if (py > ring_y - 6) return 0;
  int link = int(py / 6);
  double in_link = std::fmod(py, 6.0);
  bool open = link % 2 == 0;
  if (open) {
    double ring = std::hypot(px / 2.2, (in_link - 3) / 3.2);
    if (ring > 0.6 && ring < 1.05) return lit(t.metal, 10 - 2 * (px > 0), 0.4, x, y);
  } else if (std::abs(px) < 0.8) {
    return lit(t.metal, 12, 0.4, x, y);
  }
  return 0;
}

// A rectangle of the kit pasted opaque onto a front face: the face first,
// then the design over it.
void paint_on_front_face(Canvas& kit, Rect src, int screen_x, int screen_y, int depth, const Material& wall,
                         const Design& design) {
  for (int r = 0; r < src.h; ++r)
    for (int c = 0; c < src.w; ++c)
      kit.set(src.x + c, src.y + r,
              front_face_pixel(wall, depth, screen_x + c, screen_y + r, src.x + c, src.y + r));
  Canvas over(src.w, src.h);
  paint_design(over, {0, 0, src.w, src.h}, design);
  paste(kit, over, src.x, src.y, true);
}

}  // namespace

Canvas paint_wall_kit_1(const KitTheme& t) {
  Canvas kit(320, 200);
  paint_walls(kit, t.wall);
  for (int depth = 1; depth <= 3; ++depth) {
    int left = 24 + 2 * (depth - 1);
    paint_design_entry(kit, left, door_post(t, depth + door_offset, false));
    paint_design_entry(kit, left + 1, door_post(t, depth + door_offset, true));
  }
  for (auto [entry, depth] : {std::pair{101, 1}, std::pair{103, 2}, std::pair{105, 3}})
    paint_view_piece(kit, entry, hole(t, fit_floor_shape(entry)));
  for (int entry : {142, 145, 148}) paint_view_piece(kit, entry, pressure_plate(t, fit_floor_shape(entry)));
  // The plate on the party's own cell: its near half lies below the window.
  paint_view_piece(kit, 141, pressure_plate(t, fit_floor_shape(141, 0.44)));
  paint_design_entry(kit, 151, [&](double a, double b, int w, int h) { return doorway_chain(t, a, b, w, h); });
  paint_design_entry(kit, 207, fountain(t, 1));
  paint_design_entry(kit, 208, fountain(t, 2));
  paint_design(kit, {173, 159, 21, 12}, talk_pointer());
  // The far stairs down are copied opaque over slot 6, 7 or 8's face; they
  // are painted for slot 7 (the three places share the face's pattern).
  paint_on_front_face(kit, {206, 144, 30, 36}, 105, 28, 3, t.wall, stairs(t, false, 3));
  return kit;
}

Canvas paint_wall_kit_2(const KitTheme& t) {
  Canvas kit(320, 200);
  // Door leaves: the closed leaf of each depth holds every step of the
  // door and every cut the side slots take from it.
  for (int style = 1; style <= 2; ++style) {
    const int closed[3] = {style == 1 ? 30 : 209, style == 1 ? 34 : 213, style == 1 ? 38 : 217};
    for (int depth = 1; depth <= 3; ++depth)
      paint_design_entry(kit, closed[depth - 1], door_leaf(t, style, depth + door_offset));
  }
  // Switches, off (150) and on (154); the farthest and the side views are
  // shared by both and show the plate alone.
  paint_design_entry(kit, 86, switch_plate(t, false, false, 1));
  paint_design_entry(kit, 87, switch_plate(t, true, false, 1));
  paint_design_entry(kit, 88, switch_plate(t, false, false, 2));
  paint_design_entry(kit, 89, switch_plate(t, true, false, 2));
  for (auto [entry, depth] : {std::pair{94, 3.0}, std::pair{97, 1.5}, std::pair{98, 1.5}})
    paint_design_entry(kit, entry, [&t, depth = depth](double a, double b, int w, int h) {
      return lit(t.metal, 7, depth, int(a * w), int(b * h));
    });
  // Rune stones (160), torches (180), keyhole plates (210): front at three
  // depths, sides at the depths of their columns.
  const struct {
    int front[3];
    int side[6];  // slots 16, 18, 11, 13, 6, 8; 0 where another family's piece serves
    Design (*design)(const KitTheme&, bool, double);
  } families[] = {
      {{61, 63, 65}, {76, 77, 80, 81, 84, 85}, &rune_stone},
      {{60, 62, 64}, {74, 75, 78, 79, 82, 83}, &wall_torch},
      {{162, 163, 164}, {169, 170, 0, 0, 0, 0}, &keyhole_plate},
  };
  const double side_depth[6] = {1.5, 1.5, 2.5, 2.5, 3.5, 3.5};
  for (const auto& f : families) {
    for (int d = 0; d < 3; ++d) paint_design_entry(kit, f.front[d], f.design(t, false, d + 1));
    for (int s = 0; s < 6; ++s)
      if (f.side[s] != 0) paint_design_entry(kit, f.side[s], f.design(t, true, side_depth[s]));
  }
  paint_design_entry(kit, 139, floor_button(t, false, 1));
  paint_design_entry(kit, 140, floor_button(t, true, 1));
  // Levers: four positions.
  for (int d = 0; d < 4; ++d) {
    paint_design_entry(kit, 171 + d, lever(t, d, false, 1));
    paint_design_entry(kit, 175 + d, lever(t, d, false, 2));
    paint_design_entry(kit, 179 + d, lever(t, d, false, 3));
  }
  paint_design_entry(kit, 199, lever(t, 3, true, 1.5));
  paint_design_entry(kit, 200, lever(t, 3, true, 1.5));
  paint_design_entry(kit, 201, lever(t, 0, true, 1.5));
  paint_design_entry(kit, 202, lever(t, 0, true, 1.5));
  paint_design_entry(kit, 203, lever(t, 1, true, 1.5));
  paint_design_entry(kit, 204, lever(t, 1, true, 1.5));
  // Slots 11 and 13 show one side view for every position.
  paint_design_entry(kit, 205, lever(t, 0, true, 2.5));
  paint_design_entry(kit, 206, lever(t, 0, true, 2.5));
  // Stairs in the wall ahead.
  paint_design_entry(kit, 131, stairs(t, true, 1));
  paint_design_entry(kit, 132, stairs(t, false, 1));
  paint_design_entry(kit, 133, stairs(t, true, 2));
  paint_design_entry(kit, 134, stairs(t, false, 2));
  paint_on_front_face(kit, {279, 132, 30, 36}, 105, 28, 3, t.wall, stairs(t, true, 3));
  // Things lying on the floor, near to far.
  paint_design_entry(kit, 152, items_lying(0.5));
  paint_design_entry(kit, 153, items_lying(1.5));
  paint_design_entry(kit, 156, items_lying(2.5));
  paint_design_entry(kit, 159, items_lying(3.5));
  paint_panel_pieces(kit);
  check_map_symbols(kit);
  return kit;
}

}  // namespace datagen::floor_pictures
