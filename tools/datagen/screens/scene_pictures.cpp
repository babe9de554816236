// The scene and view pictures of the view window, 176 x 120 in the game
// palette: a painted vision of a castle at night (its black sky is colour 0,
// shown black when the scene copies colour 0), a ghost that lets the
// corridor show around and through it, and a painter's words on the wall.
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/datagen/palette.h"
#include "tools/datagen/screens/screen_pictures.h"

namespace datagen::screens {
namespace {

namespace pal = palette;

Canvas castle_at_night() {
  Canvas c(view_width, view_height, pal::transparent);
  NoiseGenerator rng(201);
  for (int i = 0; i < 60; ++i) c.set(rng.below(view_width), rng.below(60), rng.below(4) == 0 ? pal::white : pal::gold.at(9));
  // The moon, its shadowed side cut by a second disc.
  for (int y = 8; y < 38; ++y)
    for (int x = 126; x < 156; ++x) {
      const double d = std::hypot(x - 140, y - 22), shade = std::hypot(x - 146, y - 19);
      if (d < 11 && shade > 9) c.set(x, y, pal::bone.at(d < 8 ? 14 : 11));
    }
  // Mountains, then the hill with the castle, then the meadow and the road.
  for (int x = 0; x < view_width; ++x) {
    const int ridge = 62 + int(10 * std::sin(x * 0.07) + 6 * std::sin(x * 0.19 + 1));
    for (int y = ridge; y < view_height; ++y) c.set(x, y, pal::stone.at(2 + (y - ridge) / 12));
    const int hill = 84 - int(16 * std::exp(-std::pow((x - 88) / 40.0, 2)));
    for (int y = hill; y < view_height; ++y) c.set(x, y, pal::moss.at(1 + (y - hill) / 10));
  }
  fill_rect(c, {62, 52, 52, 30}, pal::stone.at(5));
  for (int tx : {56, 82, 108}) {
    fill_rect(c, {tx, 36, 14, 46}, pal::stone.at(6));
    for (int k = 0; k < 3; ++k) fill_rect(c, {tx + k * 5, 32, 3, 4}, pal::stone.at(6));
    fill_rect(c, {tx + 5, 44, 4, 6}, pal::gold.at(13));
  }
  for (int wx : {70, 78, 96, 104}) fill_rect(c, {wx, 60, 3, 5}, pal::gold.at(12));
  fill_rect(c, {88, 70, 8, 12}, pal::wood.at(2));
  fill_rect(c, {89, 20, 1, 16}, pal::wood.at(8));
  fill_rect(c, {90, 20, 9, 6}, pal::red.at(9));
  for (int y = 82; y < view_height; ++y) {
    const int half = 4 + (y - 82) / 2;
    fill_rect(c, {92 - half + (y - 82) / 3, y, 2 * half, 1}, pal::sand.at(4 + (y - 82) / 10));
  }
  return c;
}

// Thinner toward its edges: there the corridor shows through in a dither.
Canvas ghost() {
  Canvas c(view_width, view_height, pal::transparent);
  NoiseGenerator rng(202);
  for (int y = 12; y < view_height; ++y)
    for (int x = 0; x < view_width; ++x) {
      const double u = (x - 88) / 44.0, t = (y - 12) / 108.0;
      const double width = 0.35 + 0.65 * std::sqrt(t);
      double body = 1.0 - std::abs(u) / width;
      if (y < 44) body = 1.0 - std::hypot(x - 88, (y - 40) * 1.1) / 26.0;  // the hood
      if (y > 100) body -= (y - 100) / 20.0 + 0.3 * std::sin(x * 0.5);    // wisps
      if (body <= 0 || rng.below(100) > int(body * 160)) continue;
      c.set(x, y, pal::ice.at(int(5 + body * 10)));
    }
  for (int ex : {80, 96})
    for (int y = 30; y < 40; ++y)
      for (int x = ex - 4; x <= ex + 4; ++x)
        if (std::hypot(x - ex, (y - 35) * 1.3) < 4.5) c.set(x, y, std::hypot(x - ex, y - 35) < 1.5 ? pal::white : pal::blue.at(1));
  for (int x = 80; x <= 96; ++x) c.set(x, 50 + int(2 * std::sin((x - 80) * 0.4)), pal::blue.at(2));
  return c;
}

// Text of the game's font, each glyph pixel a block of scale x scale, with
// a darker lower edge where the paint ends.
void paint_big_text(Canvas& c, const std::vector<uint8_t>& font, const std::string& text, int y, int scale,
                    uint8_t colour, uint8_t edge) {
  int width = 0;
  for (char ch : text) width += (ch == ' ' ? 3 : 6) * scale;
  int x = (c.width - width) / 2;
  Canvas letters(c.width, c.height, pal::transparent);
  for (unsigned char ch : text) {
    if (ch == ' ') {
      x += 3 * scale;
      continue;
    }
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 5; ++col)
        if ((font[size_t(ch) * 8 + size_t(row)] >> col) & 1)
          fill_rect(letters, {x + col * scale, y + row * scale, scale, scale}, colour);
    x += 6 * scale;
  }
  for (int py = 0; py + 1 < c.height; ++py)
    for (int px = 0; px < c.width; ++px)
      if (letters.at(px, py) != pal::transparent && letters.at(px, py + 1) == pal::transparent) letters.set(px, py, edge);
  paste(c, letters, 0, 0, true);
}

Canvas painted_words(const std::vector<uint8_t>& font) {
  Canvas c(view_width, view_height, pal::transparent);
  NoiseGenerator rng(203);
  paint_big_text(c, font, "ORLAN", 18, 4, pal::red.at(9), pal::red.at(5));
  paint_big_text(c, font, "WAR HIER", 64, 2, pal::red.at(10), pal::red.at(6));
  // The paint ran before it dried.
  for (int x = 0; x < view_width; ++x)
    for (int y = view_height - 2; y > 0; --y)
      if (c.at(x, y) != pal::transparent && c.at(x, y + 1) == pal::transparent && rng.below(7) == 0) {
        const int length = 3 + rng.below(14);
        fill_rect(c, {x, y + 1, 1, length}, pal::red.at(6));
      }
  return c;
}

}  // namespace

Canvas scene_picture(int n) {
  switch (n) {
    case 1: return castle_at_night();
    case 2: return ghost();
    default: throw std::invalid_argument("no scene picture " + std::to_string(n));
  }
}

Canvas view_picture(int n, const std::vector<uint8_t>& font) {
  if (n == 7) return painted_words(font);
  throw std::invalid_argument("no view picture " + std::to_string(n));
}

}  // namespace datagen::screens
