// The people who trade, "NC" + n + ".MCB" (176 x 120, in the game palette),
// each seen from the waist up in a room of their own, the whole window
// painted (a trade shows its picture without letting the view through): an
// old herb woman by her kettle (3), a merchant with rings on his fingers
// (4) and the guard of the tower's upper stairs with his halberd (5).
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tools/datagen/generator.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/screens/screen_pictures.h"
#include "tools/datagen/text_source.h"

namespace datagen::screens {
namespace {

namespace pal = palette;
using pal::Ramp;

bool in_ellipse(double x, double y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1;
}

struct Look {
  Ramp wall, robe, trim;
  Ramp hair;
  bool hood, beard, helmet;
  uint32_t seed;
};

// The walls of the trader's room, the whole window.
Canvas room(const Look& look, NoiseGenerator& rng) {
  Canvas c(view_width, view_height);
  fill_noise(c, {0, 0, view_width, view_height}, look.wall.at(2), look.wall.at(4), rng);
  for (int y = 0; y < view_height; y += 16) {
    fill_rect(c, {0, y, view_width, 1}, look.wall.at(1));
    for (int x = (y / 16) % 2 == 0 ? 0 : 20; x < view_width; x += 40) fill_rect(c, {x, y, 1, 16}, look.wall.at(1));
  }
  // Light from the left, falling off to the right.
  for (int y = 0; y < view_height; ++y)
    for (int x = view_width - 50; x < view_width; ++x)
      if (rng.below(view_width - x + 4) < 3) c.set(x, y, look.wall.at(1));
  return c;
}

// Head, neck and body around the centre line x 88; the head's middle at
// (88, 42), round shoulders from row 62 and sleeves down the sides.
uint8_t body_pixel(const Look& look, double u, double v) {
  const double shoulder = v < 62 ? -1 : 20 + 14 * std::sqrt(std::min(1.0, (v - 62) / 12)) + (v - 62) * 0.25;
  if (std::abs(u) >= shoulder) return 0;
  if (std::abs(u) < 3 && look.trim.count > 0) return look.trim.at(11);
  const double edge = std::abs(u) / shoulder;
  int level = 8 - int(4 * edge * edge);
  if (edge > 0.72 && v > 70) level -= 2;                            // the sleeves
  if (std::fmod(std::abs(u) + v * 0.1, 9.0) < 1.0 && v > 80) --level;  // folds
  return look.robe.at(level);
}

uint8_t head_pixel(const Look& look, double u, double v) {
  if (look.hood && in_ellipse(u, v, 0, 40, 27, 30) && !in_ellipse(u, v, 0, 44, 17, 22))
    return look.robe.at(7 - int(std::abs(u) / 9));
  if (look.helmet && v < 38 && in_ellipse(u, v, 0, 34, 21, 22))
    return pal::grey.at(12 - int(std::abs(u) / 5) - (v < 20 ? 0 : 1));
  if (in_ellipse(u, v, 0, 42, 16, 21)) {
    const bool beard = look.beard && v > 48;
    if (beard) return look.hair.at(6 + (int(u + v) % 3 + 3) % 3);
    if (std::abs(v - 38) < 2 && std::abs(std::abs(u) - 6) < 2.5) return pal::black;           // eyes
    if (std::abs(v - 34.5) < 1 && std::abs(std::abs(u) - 6) < 3.5) return look.hair.at(4);    // brows
    if (u > 0 && u < 2 && v > 39 && v < 47) return pal::skin.at(6);                        // the nose's shade
    if (std::abs(v - 52) < 1 && std::abs(u) < 5) return pal::skin.at(4);                   // mouth
    return pal::skin.at(10 - int(std::abs(u) / 6));
  }
  if (!look.hood && !look.helmet && v < 36 && in_ellipse(u, v, 0, 34, 19, 18))
    return look.hair.at(5 + (int(u * 3 + v) % 4 + 4) % 4);
  if (look.beard && in_ellipse(u, v, 0, 60, 13, 12)) return look.hair.at(6 + (int(u + v) % 3 + 3) % 3);
  if (std::abs(u) < 7 && v > 56 && v < 66) return pal::skin.at(6);  // the neck
  return 0;
}

void person(Canvas& c, const Look& look) {
  for (int y = 0; y < view_height; ++y)
    for (int x = 0; x < view_width; ++x) {
      const double u = x - 88.0, v = y;
      uint8_t colour = head_pixel(look, u, v);
      if (colour == 0) colour = body_pixel(look, u, v);
      if (colour != 0) c.set(x, y, colour);
    }
}

void hand(Canvas& c, int cx, int cy) {
  for (int y = cy - 5; y <= cy + 5; ++y)
    for (int x = cx - 7; x <= cx + 7; ++x)
      if (in_ellipse(x, y, cx, cy, 7, 5)) c.set(x, y, pal::skin.at(9 - std::abs(y - cy) / 2));
}

Canvas herb_woman() {
  const Look look{pal::wood, pal::moss, {0, 0}, pal::grey, true, false, false, 301};
  NoiseGenerator rng(look.seed);
  Canvas c = room(look, rng);
  // Bundles of herbs hanging from the beam.
  fill_rect(c, {0, 6, view_width, 4}, pal::wood.at(6));
  for (int x : {12, 30, 140, 158})
    for (int y = 10; y < 30; ++y) fill_rect(c, {x - (y - 10) / 4, y, 1 + (y - 10) / 2, 1}, pal::moss.at(2 + rng.below(4)));
  person(c, look);
  // The kettle before her, steaming.
  for (int y = 92; y < view_height; ++y)
    for (int x = 40; x < 136; ++x)
      if (in_ellipse(x, y, 88, 112, 46, 22)) c.set(x, y, pal::grey.at(3 + (x < 80 ? 3 : 1)));
  fill_rect(c, {46, 92, 84, 3}, pal::grey.at(9));
  for (int sx : {70, 88, 106})
    for (int y = 66; y < 92; ++y) c.set(sx + int(3 * std::sin(y * 0.4 + sx)), y, pal::grey.at(11 + rng.below(3)));
  // An empty flask held up in her right hand.
  hand(c, 132, 74);
  fill_rect(c, {128, 52, 9, 18}, pal::blue.at(10));
  fill_rect(c, {131, 46, 3, 6}, pal::blue.at(12));
  fill_rect(c, {129, 54, 2, 12}, pal::blue.at(14));
  return c;
}

Canvas merchant() {
  const Look look{pal::sand, pal::crimson, pal::gold, pal::wood, false, true, false, 302};
  NoiseGenerator rng(look.seed);
  Canvas c = room(look, rng);
  // A shelf of goods behind him.
  fill_rect(c, {0, 24, view_width, 3}, pal::wood.at(5));
  for (int x = 6; x < view_width; x += 22) fill_rect(c, {x, 12, 12, 12}, pal::wood.at(3 + rng.below(5)));
  person(c, look);
  // His two hands before him, a ring on each, one held out.
  hand(c, 64, 96);
  hand(c, 118, 90);
  for (auto [x, y] : {std::pair{62, 93}, std::pair{116, 87}}) {
    fill_rect(c, {x, y, 5, 2}, pal::gold.at(13));
    c.set(x + 2, y - 1, pal::red.at(12));
  }
  return c;
}

Canvas stair_guard() {
  const Look look{pal::stone, pal::red, pal::grey, pal::wood, false, true, true, 303};
  NoiseGenerator rng(look.seed);
  Canvas c = room(look, rng);
  // The steps behind him, going up into the dark.
  for (int s = 0; s < 6; ++s) fill_rect(c, {118 + s * 8, 70 - s * 10, 58 - s * 8, 10}, pal::stone.at(5 - s / 2));
  // The halberd's shaft and blade on his left.
  fill_rect(c, {38, 8, 3, view_height - 8}, pal::wood.at(7));
  for (int y = 4; y < 30; ++y) fill_rect(c, {26 + std::abs(y - 17) / 2, y, 12 - std::abs(y - 17) / 2, 1}, pal::grey.at(13));
  person(c, look);
  hand(c, 40, 84);
  // Mail over the shoulders.
  for (int y = 62; y < 80; y += 3)
    for (int x = 58; x < 120; x += 4) c.set(x + (y % 2), y, pal::grey.at(10));
  return c;
}

}  // namespace

Canvas trader_picture(int n) {
  switch (n) {
    case 3: return herb_woman();
    case 4: return merchant();
    case 5: return stair_guard();
    default: throw std::invalid_argument("no trader picture " + std::to_string(n));
  }
}

namespace {

void generate_trader_pictures(const std::filesystem::path&, const std::filesystem::path& out) {
  for (int n : trader_picture_numbers)
    write_bytes(out / ("NC" + std::to_string(n) + ".MCB"), mcb_picture_file(trader_picture(n)));
}

const RegisterGenerator trader_pictures_generator("trader pictures", 60, &generate_trader_pictures);

}  // namespace

}  // namespace datagen::screens
