// The kinds that fire missiles, create monsters, and give, change, place
// and trade items.
#include "game/events/cell_events.h"
#include "game/party/backpack.h"
#include "game/party/items.h"
#include "game/screens/chest_scene.h"
#include "game/screens/trade_scene.h"
#include "game/view/view_slots.h"
#include "game/world/missiles.h"
#include "game/world/monsters.h"
#include "game/world/position.h"

namespace game::event_kinds {

namespace {

bool hand_holds_an_item() { return is_item_number(hand_item); }

}  // namespace

void missile(const CellEvent& e) {
  launch_missile(e.p[0], e.p[1], e.p[3], e.p[4], e.p[2], 0);
}

void chest(const CellEvent& e) {
  int result = reward_chest(e.p[0], e.p[1]);
  if (result > 0 && e.p[0] != chest_item_at_once) clear_event_cell(e);
}

// An empty hand is no item whose looks could change, whatever the icons say.
void item_change(const CellEvent& e) {
  if (!hand_holds_an_item()) return;
  if (hand_item_icon != e.p[0] && hand_item_icon != e.p[1]) return;
  if (e.p[3] == 1) floor_map[size_t(view_slots.cells[ahead_slot])] = cell_type::plain_wall;
  copy_item_looks(hand_item, e.p[2]);
  hand_item_icon = item_icon(e.p[2]);
}

void trade(const CellEvent& e) {
  int result = trade_scene(e.p[0], uint8_t(e.p[1] & 0xFF), uint8_t(e.p[2] & 0xFF), uint8_t(e.p[3] & 0xFF), e.p[4],
                           e.p[5], e.p[6]);
  if (result > 0) clear_event_cell(e);
}

void new_monster(const CellEvent& e) {
  if (e.p[5] > 0) clear_event_cell(e);
  create_monster(e.p[0], e.p[1], e.p[2], e.p[3], e.p[4]);
}

void place_item(const CellEvent& e) {
  clear_event_cell(e);
  put_item_at(e.p[1], current_floor, e.p[0]);
  floor_item_flags[size_t(e.p[0])] = 1;
}

// The cell change is one-shot by its types; the item is given on every run,
// so the data makes the trigger go away with the change.
void exchange_item(const CellEvent& e) {
  if (floor_map[size_t(e.cell)] == e.p[2]) floor_map[size_t(e.cell)] = as_type(e.p[1]);
  if (hand_holds_an_item() && is_cell_on_floor(party_cell)) {
    put_item_at(hand_item, current_floor, party_cell);
    floor_item_flags[size_t(party_cell)] = 1;
  }
  hand_item = e.p[0];
  hand_item_icon = item_icon(e.p[0]);
  mark_item_carried(e.p[0]);
}

}  // namespace game::event_kinds
