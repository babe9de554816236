#include "game/view/view_slots.h"

#include "game/world/floor_map.h"
#include "game/world/position.h"

namespace game {

ViewSlots view_slots;

namespace {

constexpr int row_slots = 40;

constexpr std::array<SlotPlace, view_slot_count - row_slots> extra_places = {{
    {4, -3}, {4, 3}, {5, 0}, {0, -3}, {0, 3}, {-4, 0}, {-5, 0}, {1, -3}, {1, 3}, {0, 0},
}};

constexpr std::array<int, 5> seen_slots = {ahead_slot, left_slot, party_slot, right_slot, behind_slot};

}  // namespace

SlotPlace slot_place(int slot) {
  if (slot < 0 || slot >= view_slot_count) return {0, 0};
  if (slot >= row_slots) return extra_places[size_t(slot - row_slots)];
  return {int8_t(4 - slot / 5), int8_t(slot % 5 - 2)};
}

void compute_view_slots() {
  FacingSteps steps = steps_of(party_facing);
  for (int k = 0; k < view_slot_count; ++k) {
    SlotPlace p = slot_place(k);
    // Plain arithmetic: a lateral offset past a side border runs on into
    // the neighbouring row, which the border walls make harmless.
    int cell = party_cell + p.depth * steps.forward + p.lateral * steps.right;
    if (!is_cell_on_floor(cell)) cell = 0;
    view_slots.cells[size_t(k)] = int16_t(cell);
    view_slots.types[size_t(k)] = floor_map[size_t(cell)];
    view_slots.monsters[size_t(k)] = monster_at[size_t(cell)];
  }
  for (int slot : seen_slots) seen_flags[size_t(view_slots.cells[size_t(slot)])] = 1;
}

}  // namespace game
