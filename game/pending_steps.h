// Steps of start-up, the frame and shut-down whose modules are not built
// yet. Each keeps its place in the order and does nothing (or the least
// that lets the program run) until its module replaces it.
#pragma once
#include <cstdint>

#include "game/flow.h"

namespace game::pending {

// Sound: settings, card, resident sounds, effects.
void load_sound_settings();
bool sound_settings_on();
void load_sound_slot(const char* name, int slot);
void play_sound_slot(int slot);
extern int16_t sb_card_type;
extern int16_t sb_card_status;
void sb_shutdown();

// Music: the floor change's song start, until it calls lib::start_song itself.
void start_song(int number);

// New game, game over, ending.
void start_new_game();
Flow run_game_over();
void play_ending();

// Party panel and hero conditions.
void draw_party_bars();
void draw_spell_icons();
void set_face(int hero, int expression, int timer);
void set_face_for_all(int expression, int timer);
void strike_hero(int kind, int hero);
void kill_cloud();

// View, world and events.
void draw_dungeon_view();
void update_missiles_and_doors();
void draw_backpack_strip();
void run_schedule();
void draw_developer_numbers();
void draw_hand_icon(int x, int y);
void run_cell_event(int floor, int cell);
void clear_door_animations();
void free_all_missiles();
void flag_floor_items(int floor);
extern uint8_t hand_item_icon;


}  // namespace game::pending
