// The two spells that wait for the player: the teleport dialog, which sets
// the caster's mark or jumps to it, and the magic sight, which shows the
// view with the wall ahead lifted and a small map of the cells around. Both
// draw straight onto the screen; the next frame draws the view again.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "records/hero.h"

namespace game {

// The teleport dialog ("NBOX7.MCB" at (0, 0) of the screen): the party's
// cell and floor ending at x 94, the mark's ending at x 190, on rows 56 and
// 66. A left click below y 120 sets the mark left of x 104 and jumps from
// x 104 to 207; the right button cancels; any other click is ignored.
constexpr int teleport_numbers_here_x = 94, teleport_numbers_mark_x = 190;
constexpr int teleport_cell_y = 56, teleport_floor_y = 66;
constexpr int teleport_jump_x = 104, teleport_zone_end_x = 208, teleport_zone_end_y = 120;

// The caster's teleport: `line` is the cast line, to which " SETZEN" or
// " NICHT" is appended. A mark off the sixteen floors or outside a floor's
// inside (rows and columns 1 to 28) cannot be jumped to: " NICHT".
void teleport_dialog(records::Hero& caster, std::string_view line);

// The magic sight's map: the forty view slots, eight rows of five, far row
// first, as 6 x 6 tiles from the symbol row of wall kit 2 (buffer 2, y 194),
// onto the screen from (250, 30); the party's tile over slot 22.
constexpr int sight_map_x = 250, sight_map_y = 30;
constexpr int sight_tile = 6, sight_map_columns = 5, sight_map_slots = 40;
constexpr int tile_row_y = 194;
constexpr int wall_tile_x = 173, floor_tile_x = 179, illusory_tile_x = 185, monster_tile_x = 191;
constexpr int party_tile_x = 17;

void magic_sight();

}  // namespace game
