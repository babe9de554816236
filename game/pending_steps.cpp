#include "game/pending_steps.h"

#include "game/party.h"
#include "lib/pointer.h"
#include "platform/console.h"
#include "platform/machine.h"

namespace game::pending {

int16_t ems_init() { return 1; }
int16_t ems_handle = 0;
int16_t ems_free() { return 0; }
void ems_load_file(int, int, const char*) {}

void load_sound_settings() {}
bool sound_settings_on() { return false; }
void load_sound_slot(const char*, int) {}
void play_sound_slot(int) {}
int16_t sb_card_type = 0;
int16_t sb_card_status = 255;
void sb_shutdown() {}

void keep_song_looping() {}
void stop_song(int) {}
void music_stop_now() {}
int16_t music_on = 0;
// With no song playing the scaled wait is a plain one.
void delay_scaled(int ms) { platform::machine::wait_ms(uint32_t(ms > 0 ? ms : 0)); }

void load_font(const char*) {}
void load_mcp_picture(int, int, const char*, int) {}
void show_fall_picture(const char*) {}
void draw_status_text(const char*) {}

// For now a new game only reads the party.
void start_new_game() { load_party(); }
// The sequence ends in a click that starts the new game.
Flow run_game_over() {
  lib::wait_for_click();
  return Flow::new_game;
}
void play_ending() {}

void draw_party_bars() {}
void set_face(int, int, int) {}
void set_face_for_all(int, int) {}
void strike_hero(int, int) {}
void kill_cloud() {}

void compute_view_slots() {}
void draw_dungeon_view() {}
void update_missiles_and_doors() {}
void draw_backpack_strip() {}
void run_schedule() {}
void draw_developer_numbers() {}
void draw_hand_icon(int, int) {}
void run_cell_event(int, int) {}
void change_floor_down() {}
uint8_t hand_item_icon = 0;

// Takes one waiting key or click, as the command reader will, and does
// nothing with it yet.
Flow take_command() {
  if (platform::console::kbhit()) platform::console::getch();
  lib::pointer_left_press_info();
  return Flow::keep_playing;
}

}  // namespace game::pending
