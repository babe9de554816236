// Painting the floor pictures: the themes of the wall kits and backgrounds
// and the two ways a piece of a kit is painted.
//
// A piece seen in the view is painted pixel by pixel for the place the view
// pastes it to: each kit pixel asks what lies at its screen position (a wall
// face, a floor with a hole, a door post). A piece that is a picture of its
// own (a lever, a switch, a pile of items) is a design drawn over its
// rectangle in coordinates from 0 to 1, sampled finer where the rectangle is
// small so that far pieces keep their shape.
#pragma once
#include <cstdint>
#include <functional>

#include "tools/datagen/canvas.h"
#include "tools/datagen/floor_pictures/surfaces.h"
#include "tools/datagen/palette.h"

namespace datagen::floor_pictures {

// One pair of wall kits ("NKITN1" and "NKITN2" with its letter).
struct KitTheme {
  char letter = 0;  // 0: the kits without a letter
  Material wall;
  palette::Ramp door = palette::wood;   // door leaves
  palette::Ramp metal = palette::grey;  // bands, handles, bars
  palette::Ramp trim = palette::gold;   // decorations, switches
};

// A floor under the view: the pattern of a floor overlay bank and of the
// backgrounds that are shown with it.
struct FloorTheme {
  Material floor;
};

struct BackgroundTheme {
  Material ceiling;
  palette::Ramp panel = palette::stone;  // the frame around the view
};

// The screen position of a kit pixel: what the view shows there.
using ViewPixel = std::function<uint8_t(int screen_x, int screen_y, int kit_x, int kit_y)>;

// Paints the source rectangle of view sprite `entry` (which must lie in
// `kit`) for the place the view pastes it to.
void paint_view_piece(Canvas& kit, int entry, const ViewPixel& pixel);

// A design: colour at (a, b), each 0 to 1 across and down the rectangle; 0
// is transparent. w and h are the rectangle's size, for designs that draw
// lines of whole pixels.
using Design = std::function<uint8_t(double a, double b, int w, int h)>;

void paint_design(Canvas& kit, Rect r, const Design& design);
// The same over the source rectangle of a view sprite.
void paint_design_entry(Canvas& kit, int entry, const Design& design);

// The source rectangle of a view sprite.
Rect entry_source(int entry);
Rect entry_destination(int entry);

// Ramp levels with the light of depth z taken off.
uint8_t lit(palette::Ramp ramp, double level, double z, int x, int y);

}  // namespace datagen::floor_pictures
