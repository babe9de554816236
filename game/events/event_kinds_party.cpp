// The kinds that move the party, try keys and ask riddles.
#include "game/events/cell_events.h"
#include "game/party/backpack.h"
#include "game/party/spell_effects.h"
#include "game/screens/riddles.h"
#include "game/sound_effects.h"
#include "game/state.h"
#include "game/view/screen_wipes.h"
#include "game/world/position.h"
#include "game/world/world_tick.h"
#include "lib/music.h"

namespace game::event_kinds {

namespace {

constexpr int teleport_sound = 3;
constexpr uint8_t key_sound = 33;

void key_fits(const CellEvent& e) {
  floor_map[size_t(e.p[0])] = as_type(e.p[3]);
  set_status_message("SUPER - PASST", 30);
  play_sound_slot(key_sound);
  happy_faces();
}

void key_does_not_fit() {
  set_status_message("PASST NICHT", 30);
  sorry_faces();
}

bool cell_has(int16_t cell, int16_t type) { return floor_map[size_t(cell)] == type; }

// The icon key of kinds 6 and 21: the hand's icon opens; keep 0 uses it up.
void try_icon_key(const CellEvent& e) {
  if (hand_item_icon != e.p[1]) {
    key_does_not_fit();
    return;
  }
  if (e.p[2] == 0) empty_hand();
  key_fits(e);
}

}  // namespace

void teleport(const CellEvent& e) {
  const bool quiet = e.p[2] != 0;
  if (!quiet) {
    play_swap_sound(teleport_sound);
    spell_effect(effect_sparkle);
    screen_wipe(wipe_pixel_doubling);
    lib::delay_ms(200);
  }
  move_party_within_interior(e.p[0]);
  if (e.p[1] > 0) set_party_facing(e.p[1]);
  if (!quiet) {
    world_tick();
    screen_wipe(wipe_pixel_doubling);
    lib::delay_ms(300);
    spell_effect(effect_sparkle);
    arrival_flag = arrival_due;
  }
}

// Waits for the missile phase 2 before it moves, re-arming the arrival
// until then; the step it gives back makes the push cost none.
void push(const CellEvent& e, int index) {
  const int16_t direction = e.p[0] == 0 ? party_facing : e.p[0];
  const int target = party_cell + steps_of(direction).forward;
  if (!is_interior_cell(target)) {
    report_refused_event(e, index, "it would push the party to cell " + std::to_string(target) +
                                       ", outside the interior");
    return;
  }
  if (missile_tick == 2) {
    move_party_within_interior(target);
    if (step_counter > 0) --step_counter;
  }
  arrival_flag = arrival_due;
}

void key_icon(const CellEvent& e) {
  if (cell_has(e.p[0], e.p[3])) {
    key_does_not_fit();
    return;
  }
  try_icon_key(e);
}

void key_item(const CellEvent& e) {
  if (cell_has(e.p[0], e.p[3])) return;
  if (hand_item != e.p[1]) {
    key_does_not_fit();
    return;
  }
  if (e.p[2] == 0) empty_hand();
  key_fits(e);
}

void locked_door(const CellEvent& e) {
  if (floor_map[size_t(e.p[0])] <= cell_type::door2_open) {
    set_status_message("HABEN WIR SCHON AUFGESCHLOSSEN!", 30);
    happy_faces();
    return;
  }
  try_icon_key(e);
}

void riddle(const CellEvent& e) {
  const uint16_t answer = ask_riddle(e.p[4], e.p[5]);
  const bool right = answer == uint16_t(e.p[3]);
  if (right) {
    set_status_message("DAS WAR RICHTIG !", 30);
    happy_faces();
  } else {
    set_status_message("DAS WAR FALSCH  !", 30);
    sorry_faces();
  }
  if (cell_has(e.p[0], e.p[2])) return;
  floor_map[size_t(e.p[0])] = as_type(right ? e.p[2] : e.p[1]);
}

}  // namespace game::event_kinds
