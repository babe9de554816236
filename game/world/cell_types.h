// What a cell-type byte means to the party, the monsters and the missiles.
// Header-only, so that the data-set builder checks its maps by the same
// rules the game plays by.
#pragma once
#include <cstdint>

namespace game {

using CellType = uint8_t;

namespace cell_type {
constexpr CellType plain_floor = 0;
constexpr CellType floor_object = 7;
constexpr CellType leaving_event = 10;
constexpr CellType poison_trap = 11;
constexpr CellType leaving_event_b = 12;
constexpr CellType entering_event = 13;
constexpr CellType illness_trap = 14;
constexpr CellType animated_event = 101;
constexpr CellType turn_around = 102;
constexpr CellType hidden_hole = 105;
constexpr CellType decoy_hole = 109;
constexpr CellType hole = 110;
constexpr CellType pressure_plate = 111;
constexpr CellType figure = 122;  // a character to talk to
constexpr CellType door_closed = 130;
constexpr CellType door_open = 134;
constexpr CellType door2_closed = 135;
constexpr CellType door2_open = 139;
constexpr CellType door_locked = 140;
constexpr CellType door2_locked = 141;
constexpr CellType plain_wall = 150;
constexpr CellType rolling_wall = 198;
constexpr CellType illusory_wall = 200;
constexpr CellType stairs_up = 201;
constexpr CellType stairs_down = 202;
}  // namespace cell_type

// The party may step onto these when no monster stands there; the stairs
// are not among them, a forward step into them changes the floor instead.
constexpr bool party_may_enter(CellType t) {
  return t < 120 || t == cell_type::door_open || t == cell_type::door2_open || t == cell_type::illusory_wall;
}

constexpr bool is_stairs(CellType t) { return t == cell_type::stairs_up || t == cell_type::stairs_down; }

// A monster may step onto these when no other monster stands there.
constexpr bool monster_may_enter(CellType t) {
  return t < 99 || t == cell_type::turn_around || t == cell_type::pressure_plate || t == cell_type::door_open ||
         t == cell_type::door2_open;
}

constexpr bool missile_passes(CellType t) {
  if (t == cell_type::illusory_wall) return true;
  if (t >= 150) return false;
  switch (t) {
    case 122: case 123: case 124: case 125:
    case cell_type::door_closed: case cell_type::door2_closed:
    case cell_type::door_locked: case cell_type::door2_locked:
      return false;
    default:
      return true;
  }
}

// Doors between their closed and open steps: a map never holds them, since
// nothing but a running door animation moves them on.
constexpr bool is_door_in_motion(CellType t) { return (t >= 131 && t <= 133) || (t >= 136 && t <= 138); }

constexpr bool is_hole_that_drops(CellType t) { return t == cell_type::hole || t == cell_type::hidden_hole; }

}  // namespace game
