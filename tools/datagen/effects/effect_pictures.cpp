// Effect pictures: the resident strips of the kill cloud (7 frames of
// 32 x 48) and the revive glow (8 frames of 31 x 34), side by side 32
// pixels apart in raw 320 x 50 pictures, and the bomb's blast, whose pieces
// the bomb cuts from it frame by frame. Colour 0 is transparent.
#include "tools/datagen/effects/effect_pictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "game/party/item_use.h"

#include "tools/datagen/canvas.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/text_source.h"

namespace datagen {
namespace {

constexpr int strip_width = 320;
constexpr int strip_height = 50;
constexpr int frame_pitch = 32;

// A ragged disc: its edge wobbles and its colour runs from the ramp's light
// centre to its dark rim, with noise so the cloud looks like smoke.
void puff(Canvas& c, int cx, int cy, double radius, const palette::Ramp& ramp, int brightness,
          NoiseGenerator& rng) {
  int r = int(std::ceil(radius)) + 2;
  for (int y = cy - r; y <= cy + r; ++y) {
    for (int x = cx - r; x <= cx + r; ++x) {
      double d = std::hypot(x - cx, y - cy);
      double edge = radius + (rng.below(3) - 1);
      if (d > edge) continue;
      int level = brightness - int(d * ramp.count / (radius + 1.0)) + rng.below(3) - 1;
      c.set(x, y, ramp.at(level));
    }
  }
}

Canvas kill_cloud() {
  Canvas strip(strip_width, strip_height, palette::transparent);
  NoiseGenerator rng(19);
  // Grows over the first four frames, then thins out and rises.
  const double sizes[7] = {5, 8, 11, 13, 12, 10, 7};
  const int brightness[7] = {15, 14, 13, 12, 10, 8, 6};
  for (int f = 0; f < 7; ++f) {
    int x0 = f * frame_pitch, base = 30 - f * 2;
    puff(strip, x0 + 16, base, sizes[f], palette::grey, brightness[f], rng);
    puff(strip, x0 + 10, base + 6, sizes[f] * 0.6, palette::purple, brightness[f], rng);
    puff(strip, x0 + 22, base + 5, sizes[f] * 0.6, palette::purple, brightness[f], rng);
    if (f < 3) puff(strip, x0 + 16, base, sizes[f] * 0.4, palette::fire, 15, rng);
  }
  return strip;
}

Canvas revive_glow() {
  Canvas strip(strip_width, strip_height, palette::transparent);
  NoiseGenerator rng(9);
  for (int f = 0; f < 8; ++f) {
    int x0 = f * frame_pitch, cx = x0 + 15, cy = 17;
    // Rays turn with the frame and are brightest in the middle of the strip.
    int strength = f < 4 ? 10 + f : 17 - f;
    for (int ray = 0; ray < 8; ++ray) {
      double angle = (ray + f * 0.25) * 3.14159265358979 / 4;
      int length = 6 + strength;
      for (int t = 2; t < length; ++t) {
        int x = cx + int(std::lround(std::cos(angle) * t)), y = cy + int(std::lround(std::sin(angle) * t));
        if (x < x0 || x > x0 + 30 || y < 0 || y > 33) continue;
        strip.set(x, y, palette::gold.at(15 - t / 2));
      }
    }
    puff(strip, cx, cy, 2 + strength / 4.0, palette::gold, 15, rng);
  }
  return strip;
}

// A fireball filling the rectangle: white-hot in the middle, through
// yellow and orange to a dark red rim whose flames lick outward, with
// sparks and a few black holes of smoke.
void blast(Canvas& c, Rect r, NoiseGenerator& rng) {
  const double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0;
  const double phase = rng.below(628) / 100.0;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      const double dx = (x + 0.5 - cx) / (r.w / 2.0), dy = (y + 0.5 - cy) / (r.h / 2.0);
      // A rounded square rather than an ellipse, so the blast reaches into
      // the corners of its piece.
      const double d = std::pow(std::pow(std::abs(dx), 3) + std::pow(std::abs(dy), 3), 1.0 / 3);
      const double flames = 0.88 + 0.1 * std::sin(std::atan2(dy, dx) * 9 + phase) + (rng.below(9) - 4) * 0.01;
      if (d > flames) {
        if (d < 1.0 && rng.below(25) == 0) c.set(x, y, palette::yellow);
        continue;
      }
      const double heat = 1.0 - d / flames;
      if (heat < 0.45 && rng.below(60) == 0) continue;  // smoke shows the view through
      const int level = int(heat * 22) + rng.below(3) - 1;
      c.set(x, y, level >= palette::fire.count ? palette::white : palette::fire.at(level));
    }
  }
}

}  // namespace

std::vector<Rect> explosion_pieces() {
  std::vector<Rect> pieces;
  for (const auto& frame : game::explosion_frames)
    for (int i = 0; i < frame.piece_count; ++i) {
      const auto& p = frame.pieces[size_t(i)];
      pieces.push_back(Rect{p.sx, p.sy, p.w, p.h});
    }
  return pieces;
}

Canvas explosion_picture() {
  const std::vector<Rect> pieces = explosion_pieces();
  int rows = 0;
  for (const Rect& r : pieces) rows = std::max(rows, r.y + r.h);
  Canvas picture(strip_width, rows, palette::transparent);
  NoiseGenerator rng(72);
  auto inside = [](const Rect& a, const Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
  };
  // A piece inside another is a part of that one's fireball (the first
  // frame shows both).
  for (size_t i = 0; i < pieces.size(); ++i) {
    bool part = false;
    for (size_t j = 0; j < pieces.size(); ++j)
      if (j != i && inside(pieces[i], pieces[j])) part = true;
    if (!part) blast(picture, pieces[i], rng);
  }
  return picture;
}

namespace {

void generate_effect_pictures(const std::filesystem::path&, const std::filesystem::path& out) {
  write_bytes(out / "EMS19.PIC", raw_picture_file(kill_cloud()));
  write_bytes(out / "NEX1.PIC", raw_picture_file(revive_glow()));
  write_bytes(out / game::explosion_picture_file, raw_picture_file(explosion_picture()));
}

const RegisterGenerator effect_pictures_generator("effect-pictures", 60, &generate_effect_pictures);

}  // namespace
}  // namespace datagen
