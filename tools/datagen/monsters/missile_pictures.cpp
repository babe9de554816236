// The pictures of what flies: one strip a missile class (NF1.PIC to
// NF6.PIC) and one for a thrown item (NSACK.PIC), raw 320 x 50, with a frame
// of 32 x 48 for each depth from the party's own cell (0) to four cells
// ahead (4), nearer frames larger, each centred where the view's eye line
// runs through the slot it is drawn in.
#include <cmath>
#include <functional>
#include <string>

#include "tools/datagen/canvas.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/text_source.h"

namespace datagen::monsters {
namespace {

constexpr int strip_width = 320;
constexpr int strip_height = 50;
constexpr int frame_width = 32;
constexpr int frame_height = 48;
constexpr int depths = 5;
constexpr double radius_by_depth[depths] = {13.0, 10.0, 7.5, 5.0, 3.0};
constexpr double centre_y_by_depth[depths] = {30.0, 31.0, 33.0, 34.0, 35.0};

// The colour of a missile at (dx, dy) from its centre, for radius r; 0 none.
using MissileDesign = std::function<uint8_t(double dx, double dy, double r, NoiseGenerator& rng)>;

// A lit sphere: lighter toward the upper left.
uint8_t ball(palette::Ramp ramp, double dx, double dy, double r) {
  double d = std::hypot(dx, dy) / r;
  if (d > 1.0) return 0;
  double light = 1.0 - d * 0.6 - (dx + dy) / r * 0.25;
  return ramp.at(int(std::lround(light * (ramp.count - 1))));
}

uint8_t poison_ball(double dx, double dy, double r, NoiseGenerator& rng) {
  if (uint8_t c = ball(palette::grass, dx, dy, r * 0.8)) return c;
  // Drops around it.
  double d = std::hypot(dx, dy) / r;
  return d < 1.0 && rng.below(4) == 0 ? palette::moss.at(5) : 0;
}

uint8_t frost_ball(double dx, double dy, double r, NoiseGenerator&) {
  if (uint8_t c = ball(palette::ice, dx, dy, r * 0.75)) return c;
  // Six spikes.
  double angle = std::atan2(dy, dx), d = std::hypot(dx, dy) / r;
  double spike = std::abs(std::sin(angle * 3.0));
  return d < 1.0 && spike > 0.9 - (1.0 - d) * 0.3 ? palette::ice.lightest() : 0;
}

uint8_t fire_ball(double dx, double dy, double r, NoiseGenerator& rng) {
  double d = std::hypot(dx, dy) / (r * (0.85 + 0.15 * rng.below(3) / 2.0));
  if (d > 1.0) return 0;
  return palette::fire.at(int(std::lround((1.0 - d) * (palette::fire.count - 1))));
}

uint8_t fire_tail(double dx, double dy, double r, NoiseGenerator& rng) {
  if (uint8_t c = fire_ball(dx, dy, r * 0.7, rng)) return c;
  // The tail trails upward and narrows.
  if (dy < 0 && dy > -r * 1.6 && std::abs(dx) < r * 0.5 * (1.0 + dy / (r * 1.6))) return palette::fire.at(6 + rng.below(5));
  return 0;
}

uint8_t light_swarm(double dx, double dy, double r, NoiseGenerator& rng) {
  double d = std::hypot(dx, dy) / r;
  if (d > 1.0) return 0;
  return rng.below(3) == 0 ? palette::gold.at(10 + rng.below(6)) : 0;
}

uint8_t hammer_ball(double dx, double dy, double r, NoiseGenerator&) {
  if (uint8_t c = ball(palette::stone, dx, dy, r)) return c;
  return 0;
}

// A tied sack of cloth.
uint8_t sack(double dx, double dy, double r, NoiseGenerator&) {
  if (dy < -r * 0.55 && dy > -r * 0.95 && std::abs(dx) < r * 0.18) return palette::wood.at(4);
  if (uint8_t c = ball(palette::sand, dx * 0.9, (dy - r * 0.15) * 1.1, r * 0.8)) return c;
  return 0;
}

Canvas missile_strip(const MissileDesign& design, int frame_pitch, uint32_t seed) {
  Canvas strip(strip_width, strip_height, palette::transparent);
  NoiseGenerator rng(seed);
  for (int depth = 0; depth < depths; ++depth) {
    const double r = radius_by_depth[depth];
    const double cx = depth * frame_pitch + frame_width / 2.0, cy = centre_y_by_depth[depth];
    for (int y = 0; y < frame_height; ++y)
      for (int x = depth * frame_pitch; x < depth * frame_pitch + frame_width; ++x)
        if (uint8_t c = design(x + 0.5 - cx, y + 0.5 - cy, r, rng)) strip.set(x, y, c);
  }
  return strip;
}

void generate_missile_pictures(const std::filesystem::path&, const std::filesystem::path& out) {
  const MissileDesign classes[6] = {poison_ball, frost_ball, fire_ball, fire_tail, light_swarm, hammer_ball};
  for (int c = 0; c < 6; ++c)
    write_bytes(out / ("NF" + std::to_string(c + 1) + ".PIC"),
                raw_picture_file(missile_strip(classes[c], frame_width, uint32_t(31 + c))));
  // A thrown item's frames lie twice as far apart.
  write_bytes(out / "NSACK.PIC", raw_picture_file(missile_strip(sack, 2 * frame_width, 37)));
}

const RegisterGenerator missile_pictures_generator("missile pictures", 60, &generate_missile_pictures);

}  // namespace
}  // namespace datagen::monsters
