// The moving pictures of the view: the event square (a ring of light on the
// floor under a rising column of sparks, in two frames), the splashes of a
// hit on the party and of a missile's impact, and the torch on the panel.
#include <cmath>

#include "game/view/view_bank_places.h"
#include "game/view/view_places.h"
#include "tools/datagen/floor_pictures/surfaces.h"
#include "tools/datagen/floor_pictures/view_geometry.h"
#include "tools/datagen/scenery/scenery_banks.h"
#include "tools/datagen/scenery/scenery_painting.h"

namespace datagen::scenery {
namespace {

namespace fp = floor_pictures;
using palette::Ramp;

// --- The event square --------------------------------------------------

constexpr double ring_radius = 0.19;  // cells; the near sprite is no wider
constexpr double column_height = 0.9;

uint8_t ring_on_floor(double x, double y, double zc, int frame, int px, int py) {
  auto p = fp::floor_at(x, y);
  if (!p) return 0;
  double d = std::hypot(p->s, p->t - zc);
  if (d > ring_radius) return 0;
  if (d > ring_radius * 0.72) return shade(palette::ice, 13 + frame - 2 * (p->t - zc) / ring_radius, zc, px, py);
  // Inside the ring the glow lets the floor show through every other pixel.
  if ((px + py + frame) % 2 == 0) return shade(palette::blue, 11, zc, px, py);
  return 0;
}

uint8_t sparks_above(double x, double y, double zc, int frame, int px, int py) {
  double hw = fp::half_width(zc);
  double e = (x - fp::view_centre_x) / (2 * hw);
  double floor = fp::floor_y(zc), ceiling = fp::ceiling_y(zc);
  double h = (floor - y) / (floor - ceiling);
  if (std::abs(e) > ring_radius * 0.85 || h < 0 || h > column_height) return 0;
  // Sparks on a grid that the second frame shifts upwards; they thin out
  // towards the top and the edges.
  const double cells_across = 7, cells_up = 16;
  double gu = (e / (ring_radius * 0.85) + 1) / 2 * cells_across;
  double gv = h * cells_up + frame * 0.5;
  int64_t i = int64_t(std::floor(gu)), j = int64_t(std::floor(gv));
  double chance = 0.55 * (1 - h / column_height) * (1 - std::abs(e) / ring_radius);
  if (fp::hash01(41, i, j) < chance) {
    double fu = gu - double(i), fv = gv - double(j);
    if (std::abs(fu - 0.5) < 0.3 && std::abs(fv - 0.5) < 0.25) return shade(palette::ice, 15, zc * 0.5, px, py);
  }
  // A faint shimmer of rising streaks: dashed columns that the second
  // frame moves up.
  if (std::abs(e) < ring_radius * 0.6 && fp::hash01(43, px) > 0.55 && (py + 2 * frame + px) % 5 < 2)
    return shade(palette::blue, 10 - 4 * h, zc, px, py);
  return 0;
}

Canvas paint_event_square(const game::BankPlace& at, double zc, int frame) {
  int w = centred_width(at.x), h = int(std::ceil(fp::floor_y(zc - ring_radius))) - at.y + 1;
  return paint_sprite(at.x, at.y, w, h, 1, [=](double x, double y, int px, int py) -> uint8_t {
    if (uint8_t c = sparks_above(x, y, zc, frame, px, py)) return c;
    return ring_on_floor(x, y, zc, frame, px, py);
  });
}

// --- Splashes ----------------------------------------------------------

// A burst of jagged rays around the middle of a w x h rectangle: level 1
// at its heart, 0 at its rim, below 0 outside; drops fly off between rays.
double burst_level(double a, double b, uint32_t seed, int rays) {
  double u = (a - 0.5) * 2, v = (b - 0.5) * 2;
  double r = std::hypot(u, v), angle = std::atan2(v, u);
  double reach = 0.42;
  for (int k = 0; k < rays; ++k) {
    double centre = 2 * M_PI * (k + 0.4 * fp::hash01(seed, k)) / rays;
    double diff = std::remainder(angle - centre, 2 * M_PI);
    double width = 0.12 + 0.1 * fp::hash01(seed + 1, k);
    if (std::abs(diff) < width) reach = std::max(reach, 0.42 + (0.5 + 0.08 * fp::hash01(seed + 2, k)) * (1 - std::abs(diff) / width));
  }
  if (r <= reach) return 1 - r / reach;
  for (int k = 0; k < rays; ++k) {
    double da = 2 * M_PI * (k + 0.5) / rays, dr = 0.62 + 0.3 * fp::hash01(seed + 3, k);
    double size = 0.05 + 0.04 * fp::hash01(seed + 4, k);
    if (std::hypot(u - dr * std::cos(da), v - dr * std::sin(da)) < size) return 0.1;
  }
  return -1;
}

Canvas paint_burst(int w, int h, uint32_t seed, int rays, Ramp ramp, Ramp heart, double brightness) {
  Canvas c(w, h);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      double level = burst_level((px + 0.5) / w, (py + 0.5) / h, seed, rays);
      if (level < 0) continue;
      uint8_t colour = level > 0.6 ? fp::dithered(heart, brightness + 6 * (level - 0.6), px, py)
                                   : fp::dithered(ramp, brightness - 6 + 10 * level, px, py);
      c.set(px, py, colour);
    }
  return c;
}

// --- The panel torch ---------------------------------------------------

constexpr int torch_w = 26, torch_h = 44;

uint8_t torch_pixel(double a, double b, int frame, int px, int py) {
  const Ramp iron = palette::grey, wood = palette::wood;
  double x = (a - 0.5) * torch_w;
  // The flame: a drop that leans and stretches from frame to frame.
  double lean = 2.2 * std::sin(frame * 2.1), stretch = 0.34 + 0.06 * std::cos(frame * 1.7);
  double fb = (b - (0.42 - stretch)) / stretch;  // 0 at the tip, 1 at the wick
  if (fb >= 0 && fb <= 1) {
    double half = 6.5 * std::sin(std::min(fb, 1.0) * M_PI * 0.62) * (fb > 0.85 ? (1 - fb) * 6 : 1);
    double centre = lean * (1 - fb);
    if (std::abs(x - centre) < half) {
      double heat = (1 - std::abs(x - centre) / half) * (0.4 + 0.6 * fb);
      return fp::dithered(palette::fire, 4 + 11 * heat, px, py);
    }
  }
  // The stick, the cup and the iron bracket on the wall.
  if (b >= 0.4 && b < 0.46 && std::abs(x) < 5) return fp::dithered(iron, 10 - (b - 0.4) * 40, px, py);
  if (b >= 0.46 && b < 0.82 && std::abs(x) < 2.2 - (b - 0.46) * 2) return fp::dithered(wood, 8 + x, px, py);
  if (b >= 0.7 && b < 0.76 && std::abs(x) < 8) return fp::dithered(iron, 8, px, py);
  if (b >= 0.76 && b < 0.96 && std::abs(x) < 3) return fp::dithered(iron, 6 - std::abs(x), px, py);
  return 0;
}

}  // namespace

std::vector<Canvas> paint_event_squares() {
  std::vector<Canvas> sprites(6, Canvas(1, 1));
  for (int slot : {17, 12, 7}) {
    const game::BankPlace& at = game::event_square_places[size_t(game::view_place(slot))];
    double zc = game::row_slot_depth(slot) + 0.5;
    for (int frame = 0; frame < 2; ++frame) sprites[size_t(at.sprite + frame)] = paint_event_square(at, zc, frame);
  }
  return sprites;
}

std::vector<Canvas> paint_splashes() {
  // Each burst centred in the view where the view draws it.
  auto width_at = [](const game::BankPlace& p) { return centred_width(p.x); };
  std::vector<Canvas> sprites(4, Canvas(1, 1));
  sprites[size_t(game::party_hit_large.sprite)] =
      paint_burst(width_at(game::party_hit_large), 90, 61, 11, palette::red, palette::fire, 11);
  sprites[size_t(game::party_hit_small.sprite)] =
      paint_burst(width_at(game::party_hit_small), 50, 62, 9, palette::red, palette::fire, 10);
  const int impact_w = width_at(game::impact_place), impact_h = 32;
  sprites[size_t(game::impact_place.sprite)] =
      paint_burst(impact_w, impact_h, 63, 7, palette::fire, palette::gold, 12);
  sprites[size_t(game::impact_place.sprite + 1)] =
      paint_burst(impact_w, impact_h, 64, 9, palette::gold, palette::fire, 14);
  return sprites;
}

std::vector<Canvas> paint_panel_torch() {
  std::vector<Canvas> frames;
  for (int frame = 0; frame < game::ornament_frames; ++frame) {
    Canvas c(torch_w, torch_h);
    for (int py = 0; py < torch_h; ++py)
      for (int px = 0; px < torch_w; ++px)
        c.set(px, py, torch_pixel((px + 0.5) / torch_w, (py + 0.5) / torch_h, frame, px, py));
    frames.push_back(std::move(c));
  }
  return frames;
}

}  // namespace datagen::scenery
