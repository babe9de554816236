#include "game/position.h"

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
    // Not a facing, so it is handed back as it came: 0 gives 0.
    default: return facing;
  }
}

}  // namespace game
