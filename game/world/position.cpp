#include "game/world/position.h"

#include "game/world/floor_map.h"

namespace game {

int16_t current_floor = 0;
int16_t party_cell = start_cell;
int16_t party_facing = facing_north;

int16_t reversed_facing(int16_t facing) {
  switch (facing) {
    case facing_west: return facing_east;
    case facing_north: return facing_south;
    case facing_east: return facing_west;
    case facing_south: return facing_north;
    default: return facing;
  }
}

bool set_party_cell(int cell) {
  if (!is_cell_on_floor(cell)) return false;
  party_cell = int16_t(cell);
  return true;
}

bool set_party_facing(int facing) {
  if (!is_facing(facing)) return false;
  party_facing = int16_t(facing);
  return true;
}

bool move_party_within_interior(int cell) {
  if (!is_interior_cell(cell)) return false;
  party_cell = int16_t(cell);
  return true;
}

}  // namespace game
