// The game's own modules that are not built yet.
#include "game/pending_steps.h"

#include "game/party.h"
#include "lib/pointer.h"

namespace game::pending {

// For now a new game only reads the party.
void start_new_game() { load_party(); }
// The sequence ends in a click that starts the new game.
Flow run_game_over() {
  lib::wait_for_click();
  return Flow::new_game;
}
void play_ending() {}

void draw_party_bars() {}
void draw_spell_icons() {}
void set_face(int, int, int) {}
void set_face_for_all(int, int) {}
void strike_hero(int, int) {}
void kill_cloud() {}

void draw_dungeon_view() {}
void update_missiles_and_doors() {}
void draw_backpack_strip() {}
void run_schedule() {}
void draw_developer_numbers() {}
void draw_hand_icon(int, int) {}
void run_cell_event(int, int) {}
void clear_door_animations() {}
void free_all_missiles() {}
void flag_floor_items(int) {}
uint8_t hand_item_icon = 0;

}  // namespace game::pending
