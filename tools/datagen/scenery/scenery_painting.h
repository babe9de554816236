// Painting the sprites of the view's sprite banks: each sprite is painted
// for the place of the back buffer the view draws it at, so a sprite that
// stands on the floor or hangs on a wall lines up with the wall kits.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/datagen/canvas.h"
#include "tools/datagen/palette.h"

namespace datagen::scenery {

// The colour at a screen position (fractions of a pixel allowed); 0 is
// transparent. px and py are the pixel's place in the sprite, for dithering.
using ScreenShader = std::function<uint8_t(double x, double y, int px, int py)>;

// A sprite whose top left lies at screen (x0, y0), w x h pixels, each pixel
// the colour most of its samples have (n x n samples a pixel), or
// transparent when fewer than a third of them are opaque.
Canvas paint_sprite(int x0, int y0, int w, int h, int samples, const ScreenShader& shader);

// A design over a rectangle: colour at (a, b), both 0 to 1 across and down.
using Design = std::function<uint8_t(double a, double b, int px, int py)>;

// The design over the screen rectangle [left, right] x [top, bottom] of a
// sprite drawn at (x0, y0); transparent outside it.
ScreenShader design_in_rect(double left, double top, double right, double bottom, const Design& design);

// The sprite's column at the screen's centre line for a sprite drawn at x0:
// width 2 x (centre - x0) rounded up, so that a sprite drawn at x0 is
// centred in the view.
int centred_width(int x0);

// A ramp level with the light of depth z taken off, dithered by the pixel.
uint8_t shade(palette::Ramp ramp, double level, double z, int px, int py);

// The pixels of a sprite bank's sprites, for a check of the bank's size.
size_t pixel_bytes(const std::vector<Canvas>& sprites);

}  // namespace datagen::scenery
