// Painting the start program's scenes in six-bit colour before they take
// the palette's nearest colours: skies, ridges, shapes with light on them,
// glows, and the few things the scenes are made of (the fortress, trees,
// the three companions). Everything clips to the image.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/datagen/canvas.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/portraits/colour_image.h"

namespace datagen::intro {

using portraits::ColourImage;
using portraits::Rgb;

struct Point {
  double x, y;
};

using palette::Ramp;

// The palette's own colour of a ramp at a level (rounded, kept inside the
// ramp): painted with these, a picture keeps to the ramps' steps.
Rgb tone(Ramp r, double level);

constexpr int scene_width = 320, scene_height = 200;
ColourImage blank_scene(Rgb fill = {0, 0, 0});

// Rows y0..y1 (inclusive), top colour to bottom colour.
void sky(ColourImage& img, int y0, int y1, Rgb top, Rgb bottom);
void fill_box(ColourImage& img, double x, double y, double w, double h, Rgb c);
// Rows fade from top to bottom colour inside the box.
void gradient_box(ColourImage& img, double x, double y, double w, double h, Rgb top, Rgb bottom);
// Rows from one level of a ramp at the top to another at the bottom.
void ramp_box(ColourImage& img, double x, double y, double w, double h, Ramp r, double top, double bottom);
void fill_polygon(ColourImage& img, const std::vector<Point>& corners, Rgb c);
void fill_ellipse(ColourImage& img, double cx, double cy, double rx, double ry, Rgb c);
// An ellipse lit from the direction (lx, ly) (pointing at the light): the
// lit side takes `light`, the far side `dark`.
void lit_ellipse(ColourImage& img, double cx, double cy, double rx, double ry, Rgb dark, Rgb light, double lx,
                 double ly);
// The same in steps of a ramp, from level `dark` to level `light`.
void ramp_ellipse(ColourImage& img, double cx, double cy, double rx, double ry, Ramp r, double dark, double light,
                  double lx, double ly);
// Adds light that falls off from the middle to nothing at radius r.
void glow(ColourImage& img, double cx, double cy, double r, Rgb c, double strength);
// Mixes the colour into every pixel of the ellipse by `amount` at its middle, less toward its rim.
void haze(ColourImage& img, double cx, double cy, double rx, double ry, Rgb c, double amount);
void thick_line(ColourImage& img, Point a, Point b, double width, Rgb c);

// A ridge line across the image: its height (row) at every column, about
// base plus or minus amplitude, rough at `roughness` (0 smooth to 1 jagged).
std::vector<double> ridge(uint32_t seed, double base, double amplitude, double roughness);
// Below the ridge down to row bottom: top colour at the ridge, bottom colour at row bottom.
void fill_below(ColourImage& img, const std::vector<double>& line, int bottom, Rgb top, Rgb bottom_colour);
void stars(ColourImage& img, uint32_t seed, int count, int rows, Rgb c);
// Brightness that varies from pixel to pixel by up to `amount` (a fraction) in the box.
void grain(ColourImage& img, double x, double y, double w, double h, uint32_t seed, double amount);

// Hewn stone: rows of blocks of a ramp, lit along their tops, each a little
// lighter or darker than the next.
void masonry(ColourImage& img, double x, double y, double w, double h, Ramp r, double level, uint32_t seed);

// The fortress on the mountain: a keep between towers, lit windows; `scale`
// 1 is about 90 pixels wide and 70 high above its base.
void fortress(ColourImage& img, double cx, double base, double scale, Rgb wall, Rgb windows);
void fir(ColourImage& img, double x, double base, double height, Rgb c);
void leafy_tree(ColourImage& img, double x, double base, double height, Rgb trunk, Rgb leaves);

// The three companions side by side, about `height` pixels tall, feet at
// `base`: a warrior with sword and shield, a mage with a staff, an archer
// with a bow; `lit` colours their fronts, `shade` the rest.
void companions(ColourImage& img, double x, double base, double height, Rgb shade, Rgb lit);

// The image in the game palette.
Canvas in_palette(const ColourImage& img);

}  // namespace datagen::intro
