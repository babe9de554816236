// The things standing in a cell: a hooded gatekeeper with a staff (the
// figure of cell types 122 to 124), a stone sarcophagus (the crypt's figure
// of the same types) and an iron-bound chest (cell type 7), each painted at
// the middle of the cell one, two and three ahead.
#include <algorithm>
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

// The slots straight ahead, where the sprites are painted for.
constexpr int centre_slots[3] = {17, 12, 7};

double cell_middle(int slot) { return game::row_slot_depth(slot) + 0.5; }

using Painter = Canvas (*)(const game::BankPlace& at, double z);

// Each sprite painted for the place that draws it.
std::vector<Canvas> paint_by_place(const game::BankPlaces& places, Painter paint) {
  std::vector<Canvas> sprites(3, Canvas(1, 1));
  for (int slot : centre_slots) {
    const game::BankPlace& at = places[size_t(game::view_place(slot))];
    sprites[size_t(at.sprite)] = paint(at, cell_middle(slot));
  }
  return sprites;
}

bool in_ellipse(double x, double y, double cx, double cy, double rx, double ry) {
  double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1;
}

// The gatekeeper in a box of height 1 and width `aspect`: x runs from
// -aspect / 2 to aspect / 2, y from 0 (top of the hood) to 1 (the feet).
uint8_t gatekeeper(double x, double y, double z, int px, int py) {
  const Ramp robe = palette::purple, trim = palette::gold, staff = palette::wood;
  // The staff in the right hand, with a glowing stone on top.
  if (in_ellipse(x, y, 0.2, 0.07, 0.045, 0.045)) return shade(palette::blue, 14, z * 0.5, px, py);
  if (std::abs(x - 0.2) < 0.02 && y > 0.1) return shade(staff, 8 - 2 * y, z, px, py);
  // Hood and the face in its shadow, two eyes catching the light.
  if (in_ellipse(x, y, 0, 0.13, 0.1, 0.12)) {
    if (in_ellipse(x, y, 0, 0.15, 0.055, 0.07)) {
      if (std::abs(y - 0.14) < 0.012 && std::abs(std::abs(x) - 0.025) < 0.012) return shade(trim, 13, z, px, py);
      return shade(palette::skin, 3, z, px, py);
    }
    return shade(robe, 8 - 3 * std::abs(x) / 0.1, z, px, py);
  }
  // The hand on the staff.
  if (in_ellipse(x, y, 0.19, 0.44, 0.035, 0.03)) return shade(palette::skin, 9, z, px, py);
  // The robe widens from the shoulders to the hem.
  if (y < 0.22 || y > 1) return 0;
  double half = 0.12 + 0.14 * (y - 0.22) / 0.78;
  if (y < 0.3) half *= 0.85 + 0.5 * (y - 0.22);
  // The sleeve reaching to the staff.
  bool sleeve = y > 0.3 && y < 0.48 && x > 0 && x < 0.19 && std::abs(y - (0.3 + 0.7 * x)) < 0.06;
  if (std::abs(x) > half && !sleeve) return 0;
  if (std::abs(y - 0.5) < 0.018) return shade(trim, 10, z, px, py);  // the belt
  double level = 9 - 4 * std::pow(std::min(std::abs(x) / half, 1.0), 2);
  if (sleeve) level = 8;
  // Folds falling from the belt.
  if (y > 0.52 && std::fmod(std::abs(x) + 0.02, 0.07) < 0.012) level -= 2;
  if (y > 0.97 || std::abs(std::abs(x) - half) < 0.012) level -= 1.5;
  return shade(robe, level, z, px, py);
}

Canvas paint_figure(const game::BankPlace& at, double z) {
  double feet = fp::floor_y(z), ceiling = fp::ceiling_y(z);
  double height = 0.85 * (feet - ceiling), top = feet - height;
  int w = centred_width(at.x), h = int(std::ceil(feet)) - at.y + 1;
  return paint_sprite(at.x, at.y, w, h, z < 2 ? 1 : 3, [=](double x, double y, int px, int py) {
    return gatekeeper((x - fp::view_centre_x) / height, (y - top) / height, z, px, py);
  });
}

// The chest: a box in the middle of the cell, its lid and its front seen,
// of a material: its body, the bands round it and its lock.
struct Material {
  Ramp body, bands, lock;
  bool planks;
};

struct Box {
  double half_width = 0.15;
  double near_z, far_z;
  double height = 0.3;
  Material m;
};

// The depth at which the lid's plane lies at screen row y, by halving.
double lid_depth(const Box& b, double y) {
  double lo = b.near_z, hi = b.far_z;
  for (int i = 0; i < 40; ++i) {
    double mid = (lo + hi) / 2;
    // The lid's row falls towards the horizon as the depth grows.
    if (fp::screen_y(b.height, mid) > y) lo = mid;
    else hi = mid;
  }
  return (lo + hi) / 2;
}

uint8_t box_front(const Material& m, double u, double v, double z, int px, int py) {
  // The lock.
  if (std::abs(u - 0.5) < 0.09 && v > 0.12 && v < 0.45) {
    if (std::abs(u - 0.5) < 0.025 && v > 0.22 && v < 0.34) return shade(m.bands, 1, z, px, py);
    return shade(m.lock, 11, z, px, py);
  }
  if (v < 0.1 || v > 0.92 || std::abs(u - 0.16) < 0.05 || std::abs(u - 0.84) < 0.05)
    return shade(m.bands, 7 - 2 * v, z, px, py);
  double level = 9 - 2 * v;
  if (m.planks && std::fmod(v, 0.27) < 0.04) level -= 3;
  return shade(m.body, level, z, px, py);
}

uint8_t box_lid(const Material& m, double u, double v, double z, int px, int py) {
  if (v < 0.12 || v > 0.88 || std::abs(u - 0.16) < 0.05 || std::abs(u - 0.84) < 0.05)
    return shade(m.bands, 9, z, px, py);
  return shade(m.body, 11 - 2 * v, z, px, py);
}

uint8_t box_pixel(const Box& b, double x, double y, int px, int py) {
  double lid_near = fp::screen_y(b.height, b.near_z), lid_far = fp::screen_y(b.height, b.far_z);
  if (y >= lid_far && y < lid_near) {
    double z = lid_depth(b, y);
    double e = (x - fp::view_centre_x) / (2 * fp::half_width(z));
    if (std::abs(e) <= b.half_width)
      return box_lid(b.m, (e + b.half_width) / (2 * b.half_width), (z - b.near_z) / (b.far_z - b.near_z), z, px, py);
    return 0;
  }
  double z = b.near_z, bottom = fp::floor_y(z);
  double e = (x - fp::view_centre_x) / (2 * fp::half_width(z));
  if (y < lid_near || y > bottom || std::abs(e) > b.half_width) return 0;
  return box_front(b.m, (e + b.half_width) / (2 * b.half_width), (y - lid_near) / (bottom - lid_near), z, px, py);
}

Canvas paint_box(const game::BankPlace& at, const Box& b, double z) {
  int w = centred_width(at.x), h = int(std::ceil(fp::floor_y(b.near_z))) - at.y + 1;
  return paint_sprite(at.x, at.y, w, h, z < 2 ? 1 : 3,
                      [=](double x, double y, int px, int py) { return box_pixel(b, x, y, px, py); });
}

Canvas paint_chest(const game::BankPlace& at, double z) {
  return paint_box(at, {0.15, z - 0.12, z + 0.12, 0.3, {palette::wood, palette::grey, palette::gold, true}}, z);
}

// Wider, longer and higher than a chest, of pale stone with dark bands and
// a bronze seal where the chest has its lock.
Canvas paint_sarcophagus(const game::BankPlace& at, double z) {
  return paint_box(at, {0.2, z - 0.3, z + 0.3, 0.38, {palette::bone, palette::stone, palette::gold, false}}, z);
}

}  // namespace

std::vector<Canvas> paint_figures() { return paint_by_place(game::scenery_object_places, &paint_figure); }

std::vector<Canvas> paint_sarcophagi() { return paint_by_place(game::scenery_object_places, &paint_sarcophagus); }

std::vector<Canvas> paint_chests() { return paint_by_place(game::floor_object_places, &paint_chest); }

}  // namespace datagen::scenery
