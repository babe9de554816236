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

int16_t reversed_facing(int16_t facing);

}  // namespace game
