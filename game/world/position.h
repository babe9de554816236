// Where the party is: floor, cell and facing.
#pragma once
#include <cstdint>

namespace game {

constexpr int floor_count = 16;
constexpr int ground_floor = 5;
constexpr int start_cell = 825;

enum Facing : int16_t { facing_west = 1, facing_north = 2, facing_east = 3, facing_south = 4 };

extern int16_t current_floor;
extern int16_t party_cell;
extern int16_t party_facing;

constexpr bool is_facing(int facing) { return facing >= facing_west && facing <= facing_south; }

int16_t reversed_facing(int16_t facing);

// The setters for values that come from files and records (events, items,
// save games): a cell outside 0 to 899 or a facing outside 1 to 4 is
// refused and the party stays as it was. True when the value was taken.
bool set_party_cell(int cell);
bool set_party_facing(int facing);

// Pushes and teleports: only a cell of the interior (rows and columns 1 to
// 28) is taken, so nothing carries the party into or past the border.
bool move_party_within_interior(int cell);

}  // namespace game
