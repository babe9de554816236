#include "game/screens/chest_scene.h"

#include <string>

#include "game/party/backpack.h"
#include "game/party/items.h"
#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/screens/screen_parts.h"
#include "game/state.h"
#include "game/view/dungeon_view.h"
#include "game/view/floor_graphics.h"
#include "game/world/world_tick.h"
#include "lib/pictures.h"
#include "lib/pointer.h"
#include "lib/random.h"
#include "lib/video.h"
#include "platform/trace.h"

namespace game {

namespace {

using namespace screens;

constexpr int chest_x = 32, chest_y = 0;
constexpr int first_searched_entry = 1, last_searched_entry = 279;
constexpr int trap_damage_least = 25, trap_damage_spread = 20;
constexpr uint8_t trap_text_frames = 80;

bool inside(int v, int after, int before) { return after < v && v < before; }

// True for the take button, false for the leave button; any other click
// waits again.
bool chest_taken() {
  for (;;) {
    lib::pointer_show();
    lib::wait_for_click();
    lib::pointer_hide();
    if (!inside(lib::pointer_y, chest_buttons_above_y, chest_buttons_below_y)) continue;
    if (inside(lib::pointer_x, chest_take_after_x, chest_take_before_x)) return true;
    if (inside(lib::pointer_x, chest_leave_after_x, chest_leave_before_x)) return false;
  }
}

bool open_chest(int kind, int item) {
  set_face_for(all_heroes, face_pleased, 1);
  world_tick();
  trace_screen("chest", {kind, item});
  lib::load_mcb_picture(page_background, "NBOX9.MCB");
  lib::decode_rle_rect(page_background, picture_buffer, lib::picture_pixels, lib::picture_width, chest_x, chest_y);
  lib::show_buffer(picture_buffer);
  return chest_taken();
}

int first_free_backpack_entry() {
  for (int e = first_searched_entry; e <= last_searched_entry; ++e)
    if (backpack[size_t(e)] == 0) return e;
  return -1;
}

// The held item goes into the backpack, the strip starting with it; with
// no room there it is laid down on the party's cell, as a drop would.
void stow_hand_item() {
  if (hand_item == 0) return;
  const int e = first_free_backpack_entry();
  if (e < 0) {
    drop_hand_item();
    return;
  }
  backpack[size_t(e)] = hand_item;
  backpack_scroll = int16_t(e);
}

void take_item(int item) {
  stow_hand_item();
  hand_item = int16_t(item);
  hand_item_icon = item_icon(item);
  mark_item_carried(item);
  set_status_message(item_name(item), taken_from_floor_frames);
}

// Each hero is aimed at with a roll of his own; a blow aimed at a dead hero
// finds the next living one. The experience goes to the dead too.
void spring_trap() {
  for (int h = 0; h < records::party_size; ++h)
    damage_hero(uint8_t(h), int16_t(trap_damage_least + lib::random_below(trap_damage_spread)));
  party_hit_splash = 1;
  set_status_message("150 PUNKTE ERFAHRUNG FUER ALLE", trap_text_frames);
  for (auto& hero : party) hero.experience += chest_trap_experience;
}

int take_from_chest(int kind, int item) {
  switch (kind) {
    case chest_item:
    case chest_item_at_once: take_item(item); return 1;
    case chest_trap: spring_trap(); return 1;
    default: return 0;
  }
}

}  // namespace

int reward_chest(int kind, int item) {
  const bool shown = kind != chest_item_at_once;
  int result = 0;
  if (!shown || open_chest(kind, item)) result = take_from_chest(kind, item);
  load_floor_kit(1);
  platform::trace::event("chest", std::to_string(kind) + " " + std::to_string(item) + " " + std::to_string(result));
  if (shown) end_screen();
  return result;
}

}  // namespace game
