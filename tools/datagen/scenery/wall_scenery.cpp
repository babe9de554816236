// The crypt's wall decorations: a skull in an arched niche (family 240) and
// a hanging banner with a gold sign (family 244), each on the faces seen
// straight at three depths and on the inner side faces of both columns.
#include <cmath>

#include "game/view/view_bank_places.h"
#include "game/view/view_places.h"
#include "tools/datagen/floor_pictures/view_geometry.h"
#include "tools/datagen/scenery/scenery_banks.h"
#include "tools/datagen/scenery/scenery_painting.h"

namespace datagen::scenery {
namespace {

namespace fp = floor_pictures;
using palette::Ramp;

// Where a decoration sits on its face: across the middle of a front face,
// on a side face near its front edge (the side sprites of the right column
// reach no deeper), and in the same band of height on both.
constexpr double front_half_width = 0.19;
constexpr double side_near = 0.14, side_far = 0.34;
constexpr double band_top = 0.28, band_bottom = 0.78;
constexpr double side_light = -1.5;

using FaceDesign = uint8_t (*)(double a, double b, double z, double light, int px, int py);

bool in_ellipse(double x, double y, double cx, double cy, double rx, double ry) {
  double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1;
}

uint8_t skull_niche(double a, double b, double z, double light, int px, int py) {
  const Ramp stone = palette::stone, bone = palette::bone;
  // The arch: a round top over straight sides.
  double x = (a - 0.5) * 2;
  bool in_arch = b >= 0.35 ? std::abs(x) <= 1 : in_ellipse(x, b, 0, 0.35, 1, 0.35);
  if (!in_arch) return 0;
  bool rim = b > 0.93 || (b >= 0.35 ? std::abs(x) > 0.78 : !in_ellipse(x, b, 0, 0.38, 0.78, 0.3));
  if (rim) return shade(stone, 11 + light - 2 * b, z, px, py);
  // The skull on the niche's floor.
  if (in_ellipse(x, b, 0, 0.58, 0.42, 0.2)) {
    bool eye = in_ellipse(x, b, -0.17, 0.6, 0.13, 0.06) || in_ellipse(x, b, 0.17, 0.6, 0.13, 0.06);
    if (eye) return shade(palette::grey, 1, z, px, py);
    return shade(bone, 12 + light - 3 * (b - 0.4), z, px, py);
  }
  if (in_ellipse(x, b, 0, 0.8, 0.24, 0.09)) {
    bool teeth = b > 0.78 && std::fmod(x + 1, 0.12) < 0.05;
    return shade(bone, (teeth ? 6 : 10) + light, z, px, py);
  }
  return shade(palette::grey, 2 + light + 2 * b, z, px, py);  // the dark of the niche
}

uint8_t banner(double a, double b, double z, double light, int px, int py) {
  const Ramp cloth = palette::crimson, gold = palette::gold, pole = palette::wood;
  double x = (a - 0.5) * 2;
  if (b < 0.08) return std::abs(x) < 1 ? shade(pole, 9 + light, z, px, py) : 0;
  // Three tongues at the bottom.
  double tongue = 0.86 + 0.12 * std::abs(std::cos(x * 3 * M_PI / 2));
  if (std::abs(x) > 0.8 || b > tongue) return 0;
  if (std::abs(std::abs(x) - 0.72) < 0.07 || std::abs(b - tongue + 0.05) < 0.03)
    return shade(gold, 10 + light, z, px, py);
  // The sign: a ring with a cross bar.
  double r = std::hypot(x * 0.8, (b - 0.45) * 1.6);
  if (std::abs(r - 0.3) < 0.07 || (std::abs(b - 0.45) < 0.035 && std::abs(x) < 0.38))
    return shade(gold, 12 + light, z, px, py);
  return shade(cloth, 9 + light - 2 * std::abs(x), z, px, py);
}

Canvas paint_front(FaceDesign design, const game::BankPlace& at, double z) {
  double top = fp::ceiling_y(z), bottom = fp::floor_y(z);
  double left = fp::screen_x(-front_half_width, z), right = fp::screen_x(front_half_width, z);
  double y0 = top + band_top * (bottom - top), y1 = top + band_bottom * (bottom - top);
  int w = int(std::ceil(right)) - at.x + 1, h = int(std::ceil(y1)) - at.y + 1;
  return paint_sprite(at.x, at.y, w, h, z > 1 ? 3 : 1,
                      design_in_rect(left, y0, right, y1, [=](double a, double b, int px, int py) {
                        return design(a, b, z, 0, px, py);
                      }));
}

// A side face of the left (-1) or right (+1) column between depths z0 and
// z0 + 1, with the decoration's left edge at the left of the screen.
Canvas paint_side(FaceDesign design, const game::BankPlace& at, int column, double z0) {
  const double e_side = 0.5 * column;
  const double near = z0 + side_near, far = z0 + side_far;
  auto shader = [=](double x, double y, int px, int py) -> uint8_t {
    auto p = fp::side_face_at(x, y, e_side, z0, z0 + 1);
    if (!p || p->s < near || p->s > far || p->t < band_top || p->t > band_bottom) return 0;
    double along = (p->s - near) / (far - near);
    return design(column < 0 ? along : 1 - along, (p->t - band_top) / (band_bottom - band_top), p->z, side_light,
                  px, py);
  };
  // Reach from the sprite's corner to the far corner of the decoration.
  double right = column < 0 ? fp::screen_x(-0.5, far) : fp::screen_x(0.5, near);
  double bottom = std::max(fp::screen_y(1 - band_bottom, near), fp::screen_y(1 - band_bottom, far));
  int w = int(std::ceil(right)) - at.x + 1, h = int(std::ceil(bottom)) - at.y + 1;
  return paint_sprite(at.x, at.y, w, h, 3, shader);
}

// Each sprite painted for the place that draws it, at the slot's depth.
std::vector<Canvas> paint_family(FaceDesign design) {
  std::vector<Canvas> sprites(9, Canvas(1, 1));
  for (int slot : {17, 12, 7}) {
    const game::BankPlace& at = game::wall_scenery_front_places[size_t(game::view_place(slot))];
    sprites[size_t(at.sprite)] = paint_front(design, at, game::row_slot_depth(slot));
  }
  for (int slot : {16, 18, 11, 13, 6, 8}) {
    const game::BankPlace& at = game::wall_scenery_side_places[size_t(game::view_place(slot))];
    sprites[size_t(at.sprite)] = paint_side(design, at, game::row_slot_lateral(slot), game::row_slot_depth(slot));
  }
  return sprites;
}

}  // namespace

std::vector<Canvas> paint_crypt_decorations() {
  std::vector<Canvas> sprites = paint_family(&skull_niche);
  for (auto& s : paint_family(&banner)) sprites.push_back(std::move(s));
  return sprites;
}

}  // namespace datagen::scenery
