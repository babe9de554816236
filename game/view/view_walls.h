// The wall slots of the first-person view: the wall pieces of a slot and at
// most one decoration on the face the party sees, and the far side walls.
#pragma once
#include <cstdint>

namespace game {

// Slots 5, 10, 9 and 14, each only when it is a wall; they show no decoration.
void draw_far_side_walls();

// A slot of the columns (6, 7, 8, 11, 12, 13, 16, 17, 18) or beside the
// party (21, 23) whose type is a wall, seen looking in `facing`.
void draw_wall_slot(int slot, uint8_t type, int facing);

}  // namespace game
