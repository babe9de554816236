// The fifty cells around the party that everything looking at its
// surroundings reads: the view, movement, the monsters, melee, spells and
// events. A snapshot: it keeps describing the position of its last
// computation until the next one.
#pragma once
#include <array>
#include <cstdint>

namespace game {

constexpr int view_slot_count = 50;

// Slots 0 to 39 are eight rows of five: depth 4 - row (ahead positive),
// lateral -2 to +2 (right positive); 40 to 49 are extra cells.
constexpr int party_slot = 22;
constexpr int ahead_slot = 17;
constexpr int second_ahead_slot = 12;
constexpr int third_ahead_slot = 7;
constexpr int fourth_ahead_slot = 2;
constexpr int left_slot = 21;
constexpr int right_slot = 23;
constexpr int behind_slot = 27;
constexpr int ahead_left_slot = 16;
constexpr int ahead_right_slot = 18;
constexpr int party_slot_again = 49;

struct SlotPlace {
  int8_t depth;
  int8_t lateral;
};
SlotPlace slot_place(int slot);

// The cell-type byte, the cell number (0 for a cell off the floor) and the
// monster index (0 none) of each slot.
struct ViewSlots {
  std::array<uint8_t, view_slot_count> types{};
  std::array<int16_t, view_slot_count> cells{};
  std::array<int16_t, view_slot_count> monsters{};
};

extern ViewSlots view_slots;

// Fills the slots from the party's cell and facing and the current floor,
// and marks the party's cell and the cells ahead, left, right and behind as
// seen.
void compute_view_slots();

}  // namespace game
