// The open slots of the first-person view (types below 150): doors and
// their frames, holes, pressure plates, floor objects, items lying, event
// squares, and the places of the monster and missile steps, each column in
// its own order.
#pragma once
#include <cstdint>

namespace game {

// Slots 6, 8, 11, 13, 16 and 18.
void draw_open_side_slot(int slot, uint8_t type);
// Slots 7, 12 and 17.
void draw_open_centre_slot(int slot, uint8_t type);
// The party's own cell, slot 22.
void draw_party_cell();

}  // namespace game
