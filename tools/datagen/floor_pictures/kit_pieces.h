// The pieces the two wall kits are painted from: walls and floor shapes seen
// from their view slots, and the designs of doors, stairs, decorations,
// items and the panel's small pictures.
#pragma once
#include <cstdint>

#include "tools/datagen/canvas.h"
#include "tools/datagen/floor_pictures/kit_painting.h"

namespace datagen::floor_pictures {

// A wall block at (depth, lateral) seen from the party: its front face at
// the block's near side, or the side face towards the party's line.
uint8_t front_face_pixel(const Material& m, int depth, int x, int y, int kx, int ky);
uint8_t side_face_pixel(const Material& m, int depth, int lateral, int x, int y, int kx, int ky);

// A shape lying on the floor, fitted to a view sprite's destination: its
// far edge at the rectangle's top, its near edge at the bottom (or, when
// the rectangle is cut by the bottom of the window, `cut_depth` cells
// nearer than the far edge), its width the rectangle's at its near edge.
struct FloorShape {
  double centre_depth;
  double half_depth;
  double half_width;
};
FloorShape fit_floor_shape(int entry, double cut_depth = 0);

// Door posts of the depth's door (1 to 3), left or right; the right one
// carries the handle.
Design door_post(const KitTheme& theme, double depth, bool right);
// Door leaves: style 1 a wooden door, style 2 a grating.
Design door_leaf(const KitTheme& theme, int style, double depth);

// An arch in a wall with stairs behind it, transparent around the arch.
Design stairs(const KitTheme& theme, bool up, double depth);

// A pile of things lying on the floor.
Design items_lying(double depth);

// Wall decorations by family, seen from the front or (side) from an angle.
Design switch_plate(const KitTheme& theme, bool on, bool side, double depth);
Design rune_stone(const KitTheme& theme, bool side, double depth);
Design wall_torch(const KitTheme& theme, bool side, double depth);
Design keyhole_plate(const KitTheme& theme, bool side, double depth);
Design floor_button(const KitTheme& theme, bool pressed, double depth);
Design fountain(const KitTheme& theme, double depth);
// A lever whose handle points left (0), up (1), right (2) or down (3);
// seen from the side, left and right look alike.
Design lever(const KitTheme& theme, int d, bool side, double depth);

// The panel's pieces in wall kit 2.
void paint_panel_pieces(Canvas& kit2);
// The pointer shown over a character to talk to (wall kit 1).
Design talk_pointer();

}  // namespace datagen::floor_pictures
