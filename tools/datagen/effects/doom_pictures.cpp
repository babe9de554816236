#include "tools/datagen/effects/doom_pictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "tools/datagen/generator.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/text_source.h"

namespace datagen::doom {
namespace {

constexpr int width = 320;
constexpr int height = 200;
constexpr double centre_x = 160;
constexpr double centre_y = 92;

// Where a point lies in an ellipse: 0 at its centre, 1 on its edge.
double ellipse_distance(double x, double y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return std::sqrt(dx * dx + dy * dy);
}

// Fitted blocks of dark stone, darker toward the edges of the picture.
uint8_t vault_wall(int x, int y, NoiseGenerator& rng) {
  const int row = y / 16;
  const int shift = (row % 2) * 12;
  const bool joint = y % 16 == 0 || (x + shift) % 24 == 0;
  const double edge = ellipse_distance(x, y, centre_x, centre_y, 200, 140);
  const int level = joint ? 0 : 4 - int(edge * 4.0) + rng.below(2);
  return level <= 0 ? palette::black : palette::stone.at(level);
}

// A point in an ellipse turned by `angle`: 0 at its centre, 1 on its edge.
double tilted_distance(double x, double y, double cx, double cy, double rx, double ry, double angle) {
  const double dx = x - cx, dy = y - cy;
  const double u = dx * std::cos(angle) + dy * std::sin(angle), v = -dx * std::sin(angle) + dy * std::cos(angle);
  return std::sqrt((u / rx) * (u / rx) + (v / ry) * (v / ry));
}

struct Skull {
  double scale;
  int brightness;  // of the bone, 0 to 15
  int glow;        // of the eyes, 0 to 15
};

// How much darker the bone is in the hollows: around the sockets and the
// nose, at the temples and under the cheekbones.
double hollows(double x, double y, double k) {
  double dark = 0;
  for (int side : {-1, 1}) {
    const double socket = tilted_distance(x, y, centre_x + side * 27 * k, centre_y + 2 * k, 20 * k, 15 * k, side * 0.3);
    if (socket < 1.7) dark += (1.7 - socket) * 5;
    const double temple = ellipse_distance(x, y, centre_x + side * 66 * k, centre_y - 2 * k, 16 * k, 26 * k);
    if (temple < 1) dark += (1 - temple) * 5;
    const double cheek = ellipse_distance(x, y, centre_x + side * 40 * k, centre_y + 36 * k, 12 * k, 14 * k);
    if (cheek < 1) dark += (1 - cheek) * 4;
  }
  const double nose = ellipse_distance(x, y, centre_x, centre_y + 28 * k, 13 * k, 17 * k);
  if (nose < 1) dark += (1 - nose) * 4;
  return dark;
}

// One pixel of the skull, or 0 where the skull is not.
uint8_t skull_pixel(const Skull& s, double x, double y, NoiseGenerator& rng) {
  const double k = s.scale;
  const double cranium = ellipse_distance(x, y, centre_x, centre_y - 24 * k, 70 * k, 60 * k);
  const double face = ellipse_distance(x, y, centre_x, centre_y + 14 * k, 58 * k, 34 * k);
  const double jaw = ellipse_distance(x, y, centre_x, centre_y + 46 * k, 40 * k, 22 * k);
  const double d = std::min({cranium, face, jaw});
  if (d > 1) return 0;
  // Eye sockets, slanted toward the nose, with a burning spark deep inside.
  for (int side : {-1, 1}) {
    const double ex = centre_x + side * 27 * k, ey = centre_y + 2 * k;
    const double socket = tilted_distance(x, y, ex, ey, 18 * k, 13 * k, side * 0.3);
    if (socket <= 1) {
      const double spark = ellipse_distance(x, y, ex, ey + 1 * k, (2.5 + s.glow * 0.35) * k, (2 + s.glow * 0.3) * k);
      if (spark <= 1) return palette::fire.at(s.glow - int(spark * 7));
      if (spark <= 2.4) return palette::red.at(s.glow / 2 - int(spark * 3));
      return socket > 0.85 ? palette::grey.at(1) : palette::black;
    }
  }
  // The nose: a dark heart of two slits.
  const double ny = (y - (centre_y + 17 * k)) / (19 * k);
  if (ny >= 0 && ny <= 1 && std::abs(x - centre_x) <= (1.5 + ny * 7) * k && std::abs(x - centre_x) >= ny * 1.2 * k)
    return palette::black;
  // Two rows of teeth, parted by a dark line, with gaps between them.
  const double ty = y - (centre_y + 38 * k);
  const double half = 29 * k;
  if (ty >= 0 && ty <= 16 * k && std::abs(x - centre_x) <= half - ty * 0.4) {
    const double along = x - centre_x + half;
    const int tooth = int(std::floor(along / (6 * k)));
    const double in_tooth = std::fmod(along, 6 * k);
    if (in_tooth < 1.3 * k || std::abs(ty - 8 * k) < 0.9 * k) return palette::black;
    const int level = s.brightness - 1 - tooth % 2 - int(std::abs(ty - 8 * k) / (3 * k));
    return palette::bone.at(level);
  }
  // A crack over the brow.
  const double cx = x - (centre_x - 20 * k), cy = y - (centre_y - 62 * k);
  if (cy >= 0 && cy <= 34 * k && std::abs(cx - std::sin(cy / (5 * k)) * 4 * k - cy * 0.35) < 0.9 * k)
    return palette::grey.at(2);
  // The bone, lit from above left, its levels dithered so they do not band.
  const double light = (centre_x - 30 * k - x) / (60 * k) + (centre_y - 50 * k - y) / (50 * k);
  const double level = s.brightness - d * d * 5 + light * 2 - hollows(x, y, k) + rng.below(100) / 100.0 - 0.5;
  return palette::bone.at(int(std::lround(level)));
}

// A crimson glow around the skull and a mist that rises from the floor.
uint8_t haze(int x, int y, double t, NoiseGenerator& rng, uint8_t below) {
  const double halo = ellipse_distance(x, y, centre_x, centre_y, 120 + 50 * t, 100 + 40 * t);
  uint8_t out = below;
  if (halo < 1 && rng.below(100) < int((1 - halo) * 100 * t)) out = palette::crimson.at(int((1 - halo) * 8 * t) + 1);
  const double mist_top = height - 30 - 70 * t;
  if (y > mist_top) {
    const double depth = (y - mist_top) / (height - mist_top);
    if (rng.below(100) < int(depth * 90)) out = palette::red.at(int(depth * 7) + rng.below(3));
  }
  return out;
}

}  // namespace

Canvas paint_picture(int n) {
  const double t = std::clamp(n, 0, picture_count - 1) / double(picture_count - 1);
  const Skull skull{0.55 + 0.5 * t, 9 + int(t * 6), 5 + int(t * 10)};
  Canvas picture(width, height, palette::black);
  NoiseGenerator rng(uint32_t(71 + n));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t c = haze(x, y, t, rng, vault_wall(x, y, rng));
      if (uint8_t s = skull_pixel(skull, x, y, rng)) c = s;
      picture.set(x, y, c);
    }
  return picture;
}

namespace {

void generate_doom_pictures(const std::filesystem::path&, const std::filesystem::path& out) {
  for (int n = 0; n < picture_count; ++n)
    write_bytes(out / ("NE" + std::to_string(n) + ".PIC"), raw_picture_file(paint_picture(n)));
  write_bytes(out / "NDPAL1.PAL", palette_file(palette::dark_palette()));
}

const RegisterGenerator doom_pictures_generator("doom pictures", 60, &generate_doom_pictures);

}  // namespace
}  // namespace datagen::doom
