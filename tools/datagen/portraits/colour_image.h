// Painting in full colour before the picture is put into the game palette:
// faces need tints (sick, dead, hurt) and soft shading that no single ramp
// of the palette holds, so they are painted in six-bit RGB and each pixel
// then takes the nearest palette colour.
#pragma once
#include <cstddef>
#include <vector>

#include "tools/datagen/canvas.h"

namespace datagen::portraits {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// a + (b - a) x t for each channel.
Rgb mix(Rgb a, Rgb b, double t);
Rgb scaled(Rgb c, double factor);

struct ColourImage {
  int width, height;
  std::vector<Rgb> pixels;
  ColourImage(int w, int h, Rgb fill);
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Rgb at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
  // Outside the image: nothing.
  void set(int x, int y, Rgb c);
};

// Each pixel its nearest colour of the game palette (never 0).
Canvas to_palette(const ColourImage& image);

}  // namespace datagen::portraits
