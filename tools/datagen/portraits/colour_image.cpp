/*
 * Mixes and stores colours as fractional RGB and turns them into palette indices at the end, so
 * tints and shading keep their fractions until to_palette rounds them.
 */
#include "tools/datagen/portraits/colour_image.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/palette.h"

namespace datagen::portraits {

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb scaled(Rgb c, double factor) { return {c.r * factor, c.g * factor, c.b * factor}; }

ColourImage::ColourImage(int w, int h, Rgb fill) : width(w), height(h), pixels(size_t(w * h), fill) {}

void ColourImage::set(int x, int y, Rgb c) {
  if (contains(x, y)) pixels[size_t(y * width + x)] = c;
}

Canvas to_palette(const ColourImage& image) {
  Canvas out(image.width, image.height);
  // Scaling can push a channel past 63, so it is clamped before it is rounded.
  auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 63.0))); };
  // The nearest colour of each six-bit colour met so far (0: not yet asked).
  static std::vector<uint8_t> nearest(64 * 64 * 64, 0);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const Rgb& c = image.pixels[i];
    int r = channel(c.r), g = channel(c.g), b = channel(c.b);
    // Six bits per channel make the index: (1, 2, 3) is entry 4096 + 128 + 3 = 4227. The table
    // lasts across calls, and 0 can mark an empty entry because palette::nearest never returns it.
    uint8_t& known = nearest[size_t((r * 64 + g) * 64 + b)];
    if (known == 0) known = palette::nearest(r, g, b);
    out.pixels[i] = known;
  }
  return out;
}

}  // namespace datagen::portraits
