// The kinds that show messages and pictures, start puzzles, load scenery
// and sounds, and hand over to the special events and party effects.
#include <string>

#include "game/events/cell_events.h"
#include "game/events/party_effects.h"
#include "game/events/special_events.h"
#include "game/screens/message_screens.h"
#include "game/screens/picture_screens.h"
#include "game/screens/puzzles.h"
#include "game/sound_effects.h"
#include "game/state.h"
#include "game/view/view_slots.h"
#include "game/world/position.h"
#include "lib/ems_store.h"
#include "lib/message_pages.h"

namespace game::event_kinds {

namespace {

constexpr int scenery_physical_page = 0;
constexpr int slider_lock_puzzle = 1;
constexpr int wires_puzzle = 2;

// What a dialog or a yes leads to: p4 above 0 opens the cell ahead and cell
// p5, p3 above 0 runs that scripted outcome.
void message_consequences(const CellEvent& e) {
  if (e.p[4] > 0) {
    floor_map[size_t(view_slots.cells[ahead_slot])] = cell_type::plain_floor;
    floor_map[size_t(e.p[5])] = cell_type::plain_floor;
  }
  if (e.p[3] > 0) apply_scripted_outcome(e.p[3]);
}

void scene_message(const CellEvent& e) {
  if (e.p[4] == 1) clear_event_cell(e);
  show_scene_message(e.p[1], e.p[2], e.p[3], e.p[5]);
}

// Line 0 of the text lines carries the puzzle's values: "--------" with
// its first five characters replaced by the low bytes of p2 to p6.
void put_puzzle_values(const CellEvent& e) {
  lib::TextLine& line = lib::text_lines[0];
  line.fill(0);
  for (int i = 0; i < 8; ++i) line[size_t(i)] = '-';
  for (int i = 0; i < 5; ++i) line[size_t(i)] = char(e.p[size_t(i + 2)] & 0xFF);
}

}  // namespace

void message(const CellEvent& e) {
  switch (e.p[0]) {
    case 1: show_scroll_message(e.p[1], e.p[2]); break;
    case 2: show_dialog_message(e.p[1], e.p[2]); break;
    case 3:
      show_dialog_message(e.p[1], e.p[2]);
      if (e.p[3] == 1 && is_cell_on_floor(party_cell)) floor_map[size_t(party_cell)] = cell_type::plain_floor;
      break;
    case 4:
      show_dialog_message(e.p[1], e.p[2]);
      message_consequences(e);
      break;
    case 5:
    case 7: scene_message(e); break;
    case 6:
      ask_yes_no(e.p[1], e.p[2]);
      if (lib::text_tilde_flag >= 2) message_consequences(e);
      lib::text_tilde_flag = 0;
      break;
    case 8:
      if (e.p[1] == 0) show_view_picture(e.p[2]);
      else if (e.p[1] == 1) show_portrait_picture(e.p[2]);
      break;
    default: break;
  }
}

void scenery_bank(const CellEvent& e) {
  uint8_t& held = slot_bank_numbers[size_t(e.p[1])];
  if (held == e.p[0]) return;
  held = uint8_t(e.p[0] & 0xFF);
  std::string name = "NSC" + std::to_string(e.p[0]) + ".PEM";
  lib::ems_load_file(e.p[1], scenery_physical_page, name.c_str());
}

void puzzle(const CellEvent& e) {
  CellType& blocker = floor_map[size_t(e.p[1])];
  if (blocker == cell_type::plain_floor) {
    set_status_message("DAS HABEN WIR SCHON ERLEDIGT !", 50);
    return;
  }
  put_puzzle_values(e);
  uint8_t solved = 0;
  if (e.p[0] == slider_lock_puzzle) solved = slider_puzzle();
  else if (e.p[0] == wires_puzzle) solved = wire_puzzle();
  if (solved != 0) blocker = cell_type::plain_floor;
}

void special(const CellEvent& e) {
  run_special_event(e.p[0]);
  if (e.p[1] > 0) clear_event_cell(e);
}

void sound(const CellEvent& e) {
  if (swap_sound_number != e.p[1]) load_swap_sound(e.p[1]);
  if (e.p[2] == 1) play_sound_slot(swap_sound_slot);
  if (e.p[3] == 1) clear_event_cell(e);
}

void party_effect(const CellEvent& e) { apply_party_effect(e.p[0]); }

}  // namespace game::event_kinds
