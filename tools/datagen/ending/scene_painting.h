// Painting the ending's scenes in full colour: skies, hills, shapes and
// light, then each picture put into a palette of ramps chosen for its
// scenes (the pictures that share a palette are painted from one ramp set).
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "lib/video.h"
#include "tools/datagen/canvas.h"
#include "tools/datagen/portraits/colour_image.h"

namespace datagen::ending {

using portraits::ColourImage;
using portraits::Rgb;

struct Point {
  double x, y;
};

// Where a point lies in an ellipse: 0 at its centre, 1 on its edge.
double ellipse_distance(double x, double y, double cx, double cy, double rx, double ry);

void fill_box(ColourImage& image, int x, int y, int w, int h, Rgb colour);
void fill_ellipse(ColourImage& image, double cx, double cy, double rx, double ry, Rgb colour);
// Pixel centres inside the polygon (even-odd rule).
void fill_polygon(ColourImage& image, std::span<const Point> corners, Rgb colour);
// A straight stroke of the given width between two points.
void thick_line(ColourImage& image, Point a, Point b, double width, Rgb colour);
// Every pixel within radius drawn toward colour, by strength at the centre
// falling to nothing at the edge.
void add_glow(ColourImage& image, double cx, double cy, double radius, Rgb colour, double strength);

struct Stop {
  double at;  // row
  Rgb colour;
};
// Rows top to bottom (exclusive) blended between the stops, for the whole width.
void vertical_gradient(ColourImage& image, int top, int bottom, std::span<const Stop> stops);

struct Wave {
  double amplitude, period, phase;
};
// A line of hills or mountains: each column's top is base plus the waves,
// filled down to bottom, lit where the line climbs to the left.
void ridge(ColourImage& image, double base, std::span<const Wave> waves, int bottom, Rgb lit, Rgb shade);
double ridge_top(double x, double base, std::span<const Wave> waves);

// A palette of ramps from dark to light after entry 0 (black): every entry
// lies at an index the run-length pictures store in one byte.
struct RampSpec {
  Rgb dark, light;
  int count;
};
struct RampPalette {
  lib::Palette colours{};
  int used = 1;  // entries 1 to used - 1 hold the ramps
};
constexpr int one_byte_entries = 0xC0;
RampPalette ramp_palette(std::span<const RampSpec> ramps);

// Each pixel its nearest entry of the ramps (never 0).
Canvas quantise(const ColourImage& image, const RampPalette& palette);

}  // namespace datagen::ending
