// The floors: sixteen grids of 30 x 30 cells, one cell-type byte each. The
// arrays of the floor the party is on are what the game reads and writes;
// the sixteen maps and seen-flag sets wait in two EMS pages meanwhile.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "game/world/cell_types.h"
#include "game/world/position.h"
#include "lib/video.h"

namespace game {

constexpr int floor_side = 30;
constexpr int cells_per_floor = floor_side * floor_side;  // 900
constexpr int all_floors_bytes = floor_count * cells_per_floor;  // 14400

// row x 30 + column; row 0 is the north edge, column 0 the west edge.
using CellNumber = int16_t;
using FloorMap = std::array<CellType, cells_per_floor>;

extern FloorMap floor_map;
extern std::array<int16_t, cells_per_floor> monster_at;  // monster index, 0 none
extern std::array<uint8_t, cells_per_floor> floor_item_flags;
extern std::array<uint8_t, cells_per_floor> seen_flags;

constexpr bool is_floor_number(int floor) { return floor >= 0 && floor < floor_count; }
constexpr bool is_cell_on_floor(int cell) { return cell >= 0 && cell < cells_per_floor; }
// Rows and columns 1 to 28: the border around them is wall on every floor.
constexpr bool is_interior_cell(int cell) {
  return is_cell_on_floor(cell) && cell / floor_side >= 1 && cell / floor_side <= floor_side - 2 &&
         cell % floor_side >= 1 && cell % floor_side <= floor_side - 2;
}

// How far a step ahead and a step to the right move the cell number. A
// facing outside 1 to 4 counts as north, so it can never pick a wrong row.
struct FacingSteps {
  int16_t forward;
  int16_t right;
};
FacingSteps steps_of(int16_t facing);

// Items of the floor lying on cells 1 to 898 are flagged; carried items
// (cell 2000), cell 0 and the last cell are not.
void flag_item_on_cell(int cell);

// --- The all-floor arrays -------------------------------------------------
// all_floor_maps holds floor f's map at f x 900 (EMS page 36, window 1),
// all_seen_flags its seen flags (page 37, window 2).
constexpr int floor_maps_page = 36;
constexpr int seen_flags_page = 37;
constexpr int floor_maps_window = 1;
constexpr int seen_flags_window = 2;
extern lib::FarPtr all_floor_maps;
extern lib::FarPtr all_seen_flags;

// Maps both pages into their windows and points the two far pointers at
// them; a new game does this first, and nothing maps those windows again.
void map_all_floor_pages();
// The stored map and seen flags of one floor, 900 bytes each; empty for a
// floor number outside 0 to 15 and before the pages are mapped.
std::span<uint8_t> stored_map(int floor);
std::span<uint8_t> stored_seen_flags(int floor);

// The new game's part of the floors: the map file into page 36 (a missing
// file leaves the page as it was), floor 0's map into the current map, and
// every seen flag and the monster index cleared.
void load_all_floor_maps(const char* name);
void reset_floors_for_new_game();

// The current arrays into the stored floor, and back.
void store_current_floor(int floor);
void fetch_current_floor(int floor);

}  // namespace game
