#include "game/events/cell_events.h"

#include <cstdio>
#include <string>

#include "game/party/backpack.h"
#include "game/party/party_panel.h"
#include "game/world/position.h"
#include "platform/trace.h"

namespace game {

namespace {

// A record running inside its own run (an item dropped on its plate while a
// world tick of its event moves the same missile again) would recurse
// without end.
std::array<bool, event_table_records> record_running{};

void dispatch(const CellEvent& e, int index) {
  using namespace event_kinds;
  switch (e.kind) {
    case EVENT_TOGGLE_CELL: toggle_cell(e); break;
    case EVENT_ROTATE_CELLS: rotate_cells(e); break;
    case EVENT_CHECK_CELLS: check_cells(e); break;
    case EVENT_TELEPORT: teleport(e); break;
    case EVENT_MISSILE: missile(e); break;
    case EVENT_CHEST: chest(e); break;
    case EVENT_KEY_ICON: key_icon(e); break;
    case EVENT_MESSAGE: message(e); break;
    case EVENT_TOGGLE_THREE: toggle_three(e); break;
    case EVENT_KEY_ITEM: key_item(e); break;
    case EVENT_RIDDLE: riddle(e); break;
    case EVENT_SCENERY_BANK: scenery_bank(e); break;
    case EVENT_ITEM_CHANGE: item_change(e); break;
    case EVENT_PUZZLE: puzzle(e); break;
    case EVENT_PUSH: push(e, index); break;
    case EVENT_SPECIAL: special(e); break;
    case EVENT_DOORS: doors(e); break;
    case EVENT_SOUND: sound(e); break;
    case EVENT_TRADE: trade(e); break;
    case EVENT_LOCKED_DOOR: locked_door(e); break;
    case EVENT_NEW_MONSTER: new_monster(e); break;
    case EVENT_PLACE_ITEM: place_item(e); break;
    case EVENT_SWAP_CELLS: swap_cells(e); break;
    case EVENT_PARTY_EFFECT: party_effect(e); break;
    case EVENT_EXCHANGE_ITEM: exchange_item(e); break;
    default: break;  // 13, 20 and above 26 do nothing
  }
}

}  // namespace

CellEvent event_record(int index) {
  if (index < 0 || index >= event_table_records) return unused_cell_event();
  return decode_cell_event(event_table[size_t(index)]);
}

int find_cell_event(int floor, int cell) {
  const int16_t wanted_floor = int16_t(floor & 0xFF);
  for (int i = 0; i < event_table_records; ++i) {
    const auto& r = event_table[size_t(i)];
    if (record_word(r, event_floor_offset) == wanted_floor && record_word(r, event_cell_offset) == cell) return i;
  }
  return -1;
}

void run_cell_event(int floor, int cell) {
  int index = find_cell_event(floor, cell);
  if (index < 0) return;
  run_event_record(event_record(index), index);
}

void report_refused_event(const CellEvent& e, int index, std::string_view why) {
  std::fprintf(stderr, "dungeon: floor %d event record %d (%s at cell %d): %s; it does nothing\n", int(e.floor),
               index, std::string(event_kind_name(e.kind)).c_str(), int(e.cell), std::string(why).c_str());
}

void run_event_record(const CellEvent& e, int index) {
  if (!is_cell_on_floor(e.cell)) {
    report_refused_event(e, index, "its own cell is off the floor");
    return;
  }
  if (int bad = first_bad_event_param(e); bad >= 0) {
    report_refused_event(e, index, "p" + std::to_string(bad) + " = " + std::to_string(e.p[size_t(bad)]) +
                                       " is out of range");
    return;
  }
  bool tracked = index >= 0 && index < event_table_records;
  if (tracked && record_running[size_t(index)]) {
    report_refused_event(e, index, "it was set off again while it runs");
    return;
  }
  platform::trace::event("event", std::to_string(e.floor) + " " + std::to_string(e.cell) + " " +
                                      std::to_string(int(e.kind)));
  struct Running {
    bool* flag;
    ~Running() {
      if (flag) *flag = false;
    }
  } running{tracked ? &record_running[size_t(index)] : nullptr};
  if (running.flag) *running.flag = true;
  dispatch(e, index);
}

namespace event_kinds {

void clear_event_cell(const CellEvent& e) {
  if (is_cell_on_floor(e.cell)) floor_map[size_t(e.cell)] = cell_type::plain_floor;
}

void happy_faces() { set_face_for(all_heroes, face_pleased, 30); }
void sorry_faces() { set_face_for(all_heroes, face_sheet, 30); }

void empty_hand() {
  hand_item = 0;
  hand_item_icon = 0;
}

}  // namespace event_kinds

}  // namespace game
