#include "tools/datagen/effects/spell_effect_pictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "game/party/spell_effects.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/text_source.h"

namespace datagen {
namespace {

constexpr int strip_width = 320;
constexpr int star_count = 16;

// A star: a bright point with arms as long as its size.
void star(Canvas& c, int x, int y, int size, const palette::Ramp& ramp, int x0) {
  auto put = [&](int px, int py, int level) {
    if (px >= x0 && px < x0 + game::sparkle_width) c.set(px, py, level > ramp.count - 1 ? palette::white : ramp.at(level));
  };
  put(x, y, ramp.count + size);
  for (int k = 1; k <= size; ++k) {
    const int level = ramp.count - 1 - 3 * k;
    put(x - k, y, level);
    put(x + k, y, level);
    put(x, y - k, level);
    put(x, y + k, level);
  }
}

// A bolt's path: a zigzag down the middle, the same in every sprite.
int bolt_x(int y) { return blast_sprite_width / 2 + int(std::lround(5 * std::sin(y * 0.35) + 3 * std::sin(y * 0.13))); }

}  // namespace

Canvas sparkle_strip(const palette::Ramp& ramp, uint32_t seed) {
  Canvas strip(strip_width, game::sparkle_height, palette::transparent);
  NoiseGenerator rng(seed);
  struct Star {
    int x, y, phase, speed;
  };
  Star stars[star_count];
  for (Star& s : stars) s = {2 + rng.below(game::sparkle_width - 4), rng.below(game::sparkle_height), rng.below(10), 2 + rng.below(3)};
  for (int f = 0; f < game::sparkle_frames; ++f) {
    const int x0 = f * game::sparkle_frame_pitch;
    for (const Star& s : stars) {
      // Each star swells and fades over the ten frames, rising as it goes.
      const int age = (f + s.phase) % game::sparkle_frames;
      const int size = age < 5 ? age / 2 : (9 - age) / 2;
      const int y = ((s.y - s.speed * f) % game::sparkle_height + game::sparkle_height) % game::sparkle_height;
      star(strip, x0 + s.x, y, size, ramp, x0);
    }
  }
  return strip;
}

std::vector<Canvas> blast_sprites() {
  std::vector<Canvas> sprites;
  const int w = blast_sprite_width, h = blast_sprite_height;
  const int reach[3] = {0, h / 2, h - 8};
  for (int s = 0; s < 3; ++s) {
    Canvas c(w, h, palette::transparent);
    NoiseGenerator rng(uint32_t(170 + s));
    // The ball at the top, larger with each sprite.
    const double radius = 8 + 3 * s;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double d = std::hypot(x - w / 2.0, y - radius - 1);
        if (d > radius + (rng.below(3) - 1)) continue;
        const int level = int((1 - d / (radius + 1)) * 20) + rng.below(3) - 1;
        c.set(x, y, level >= palette::fire.count ? palette::white : palette::fire.at(level));
      }
    // The bolt: a white core in a glow of fire.
    for (int y = int(radius); y < reach[s]; ++y) {
      const int x = bolt_x(y);
      for (int dx = -3; dx <= 3; ++dx) {
        const int a = std::abs(dx);
        c.set(x + dx, y, a == 0 ? palette::white : palette::fire.at(15 - 4 * a + rng.below(2)));
      }
    }
    // Where it strikes: a burst.
    if (s == 2)
      for (int ray = 0; ray < 12; ++ray) {
        const double t = ray * 3.14159265358979 / 6;
        for (int k = 0; k < 10; ++k)
          c.set(bolt_x(reach[s]) + int(std::lround(std::cos(t) * k)), reach[s] + int(std::lround(std::sin(t) * k * 0.6)),
                palette::fire.at(15 - k));
      }
    sprites.push_back(c);
  }
  return sprites;
}

namespace {

void generate_spell_effect_pictures(const std::filesystem::path&, const std::filesystem::path& out) {
  write_bytes(out / "NEX2.PIC", raw_picture_file(sparkle_strip(palette::ice, 2)));
  write_bytes(out / "NEX4.PIC", raw_picture_file(sparkle_strip(palette::grass, 4)));
  write_bytes(out / "NEX3.PEM", sprite_bank_file(blast_sprites()));
}

const RegisterGenerator spell_effect_pictures_generator("spell-effect-pictures", 60, &generate_spell_effect_pictures);

}  // namespace
}  // namespace datagen
