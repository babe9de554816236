#include "game/commands/player_commands.h"

#include <string>

#include "game/data_set.h"
#include "game/events/clicks_ahead.h"
#include "game/party/attack.h"
#include "game/party/backpack.h"
#include "game/party/item_use.h"
#include "game/party/party.h"
#include "game/party/rest.h"
#include "game/party/spells.h"
#include "game/saves/save_games.h"
#include "game/screens/automap.h"
#include "game/screens/developer_menu.h"
#include "game/screens/hero_sheet.h"
#include "game/sound_effects.h"
#include "game/state.h"
#include "game/timings.h"
#include "game/view/floor_graphics.h"
#include "game/view/screen_wipes.h"
#include "game/view/view_slots.h"
#include "game/world/floor_change.h"
#include "game/world/missiles.h"
#include "game/world/position.h"
#include "lib/file_dialog.h"
#include "lib/font_text.h"
#include "lib/message_pages.h"
#include "lib/music.h"
#include "lib/pictures.h"
#include "lib/pointer.h"
#include "lib/video.h"
#include "platform/console.h"
#include "platform/machine.h"

namespace game {

int16_t key_latch = 0;
uint8_t click_latch = 0;
uint8_t developer_mode = 0;

namespace {

constexpr int slot_left = 21, slot_right = 23, slot_behind = 27;
constexpr uint8_t type_stairs_up = 201, type_stairs_down = 202;
constexpr uint8_t type_illusory_wall = 200;
constexpr uint8_t type_blocking = 120;

struct Zone {
  int x0, x1, y0, y1;
  bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Button columns of the three heroes on the panel.
constexpr Zone spell_buttons[3] = {{55, 72, 161, 174}, {129, 147, 161, 174}, {205, 223, 161, 174}};
constexpr Zone attack_buttons[3] = {{55, 72, 146, 159}, {129, 147, 146, 159}, {205, 223, 146, 159}};
constexpr Zone portraits[3] = {{9, 39, 144, 175}, {84, 116, 144, 175}, {159, 190, 144, 175}};

// Open doors count as floor, a monster as a wall.
uint8_t effective_type(int slot, bool developer_walks_through) {
  uint8_t t = view_slots.types[size_t(slot)];
  if (t == 134 || t == 139) t = 0;
  if (view_slots.monsters[size_t(slot)] > 0) t = type_blocking;
  if (developer_walks_through) t = 0;
  return t;
}

void step_into(int slot, bool forward) {
  uint8_t t = effective_type(slot, forward && developer_mode == 6);
  if (!forward && (t == type_stairs_up || t == type_stairs_down)) t = type_blocking;
  if (t < type_blocking || t == type_illusory_wall) {
    party_cell = view_slots.cells[size_t(slot)];
    arrival_flag = arrival_due;
    ++floor_overlay_toggle;
    return;
  }
  if (forward) screen_wipe(wipe_enlargement);
  set_status_message("Laufen unmoeglich", 20);
  play_sound_slot(24);
}

void take_stairs(bool up) {
  party_cell = view_slots.cells[ahead_slot];
  change_floor(up ? FLOOR_UP : FLOOR_DOWN);
  compute_view_slots();
  arrival_flag = arrival_due;
}

// Reads one key; true when it ended the frame.
bool take_key() {
  if (!platform::console::kbhit()) {
    key_latch = 0;
    return false;
  }
  int first = platform::console::getch();
  int second = first == 0 ? platform::console::getch() : 0;
  if (key_latch == 1) return true;
  key_latch = 1;
  int move = move_for_key(first, second);
  if (move == 0) return false;
  step_party(move);
  return true;
}

// Throws the hand item ahead; a full missile table keeps it in the hand.
void throw_hand_item() {
  if (!launch_missile(party_cell, party_facing, 1, 7, 10, hand_item)) return;
  hand_item = 0;
  hand_item_icon = 0;
}

int hero_at(const Zone (&zones)[3], int x, int y) {
  for (int i = 0; i < 3; ++i)
    if (zones[i].contains(x, y)) return i;
  return -1;
}

bool click_hero_buttons(int x, int y) {
  int h = hero_at(spell_buttons, x, y);
  if (h >= 0 && party[size_t(h)].action_cooldown == 0) {
    cast_spell(h);
    party[size_t(h)].action_cooldown = spell_cooldown;
    return true;
  }
  h = hero_at(attack_buttons, x, y);
  if (h >= 0 && party[size_t(h)].action_cooldown == 0) {
    if (party[size_t(h)].hit_points != 0) {
      hero_attack(h);
      party[size_t(h)].action_cooldown = attack_cooldown;
    }
    return true;
  }
  return false;
}

// The zones after the arrow pad, in their order; the first that matches acts.
Flow click_zones(int x, int y, int buttons) {
  if (click_hero_buttons(x, y)) return Flow::keep_playing;
  if (click_view_at(x, y)) return Flow::keep_playing;
  if (int h = hero_at(portraits, x, y); h >= 0) {
    if (buttons == 2) use_item_on_hero(h);
    else show_hero_sheet(h);
  } else if (Zone{105, 141, 91, 118}.contains(x, y)) {
    take_or_put_floor_item();
  } else if (Zone{32, 206, 102, 118}.contains(x, y) && hand_item > 0) {
    drop_hand_item();
  } else if (y >= 181 && x <= 231) {
    backpack_click();
  } else if (Zone{41, 199, 11, 99}.contains(x, y) && hand_item > 0) {
    throw_hand_item();
  } else if (y >= 179 && x >= 242 && x <= 261) {
    rest_party();
  } else if (y >= 179 && x >= 263 && x <= 289) {
    show_automap();
  } else if (y >= 179 && x >= 291) {
    return run_options_box();
  } else if (x == 209 && y == 0 && party_facing < 2) {
    developer_menu();
  }
  return Flow::keep_playing;
}

void draw_switch_state(int y, bool on) {
  if (on) lib::draw_text(lib::BUFFER_SCREEN, "AN", 158, y, 10, -1);
  else lib::draw_text(lib::BUFFER_SCREEN, "AUS", 155, y, 10, -1);
}

void draw_options_box() {
  lib::load_mcb_picture(5, "NBOX4.MCB");
  lib::decode_rle_rect(5, lib::BUFFER_SCREEN, lib::picture_pixels, lib::picture_width, 0, 0);
  draw_switch_state(66, digital_sound_on != 0);
  draw_switch_state(41, lib::music_on != 0);
}

void load_game() {
  int result = lib::run_file_dialog(lib::FILE_DIALOG_LOAD, name_of(data_names.save_mask).data());
  lib::pointer_hide();
  load_floor_kit(3);
  if (result < 1) return;
  read_save_game(lib::text_line(0));
  load_floor_background();
  start_floor_music();
}

void save_game() {
  int result = lib::run_file_dialog(lib::FILE_DIALOG_SAVE, name_of(data_names.save_mask).data());
  lib::pointer_hide();
  load_floor_kit(3);
  if (result < 1) return;
  std::string name = lib::text_line(0);
  if (result == lib::FILE_DIALOG_NAME) name += name_of(data_names.save_extension);
  write_save_game(name.c_str());
}

}  // namespace

int move_for_key(int first, int second) {
  if (first == 'x') return MOVE_RIGHT;
  if (first == 'y') return MOVE_LEFT;
  if (first != 0) return 0;
  switch (second) {
    case 72: return MOVE_FORWARD;
    case 75: return MOVE_TURN_LEFT;
    case 77: return MOVE_TURN_RIGHT;
    case 79: return MOVE_LEFT;
    case 80: return MOVE_BACK;
    case 81: return MOVE_RIGHT;
    default: return 0;
  }
}

int move_for_arrow_pad(int x, int y) {
  if (x < 241 || x > 314 || y < 130 || y > 171) return 0;
  return (x - 240) / 25 + 3 * ((y - 129) / 22) + 1;
}

void settle_clicks_after_screen() {
  lib::pointer_left_press_info();
  click_latch = 1;
}

Flow take_command() {
  lib::pointer_left_press_info();
  if (lib::pointer_press_count > 0) lib::pointer_button_state = 1;
  if (take_key()) return Flow::keep_playing;
  if (lib::pointer_button_state == 0) {
    click_latch = 0;
    return Flow::keep_playing;
  }
  if (click_latch == 1) return Flow::keep_playing;
  click_latch = 1;
  int x = lib::pointer_x, y = lib::pointer_y;
  if (int move = move_for_arrow_pad(x, y); move != 0) {
    step_party(move);
    return Flow::keep_playing;
  }
  return click_zones(x, y, lib::pointer_button_state);
}

void step_party(int move) {
  switch (move) {
    case MOVE_TURN_LEFT:
      party_facing = int16_t(party_facing - 1 == 0 ? 4 : party_facing - 1);
      ++floor_overlay_toggle;
      break;
    case MOVE_TURN_RIGHT:
      party_facing = int16_t(party_facing + 1 == 5 ? 1 : party_facing + 1);
      ++floor_overlay_toggle;
      break;
    case MOVE_FORWARD: {
      uint8_t t = view_slots.types[ahead_slot];
      if (t == type_stairs_down || t == type_stairs_up) take_stairs(t == type_stairs_up);
      else step_into(ahead_slot, true);
      break;
    }
    case MOVE_BACK: step_into(slot_behind, false); break;
    case MOVE_LEFT: step_into(slot_left, false); break;
    case MOVE_RIGHT: step_into(slot_right, false); break;
    default: break;
  }
}

Flow run_options_box() {
  for (;;) {
    draw_options_box();
    lib::pointer_show();
    int buttons = lib::wait_for_click();
    lib::pointer_hide();
    if (buttons == 2) return Flow::keep_playing;
    int x = lib::pointer_x, y = lib::pointer_y;
    if (Zone{109, 196, 38, 55}.contains(x, y)) {
      lib::toggle_music(lib::song_number, sound_settings_on());
    } else if (Zone{109, 196, 63, 80}.contains(x, y)) {
      if (sound_settings_on()) digital_sound_on = digital_sound_on == 1 ? 0 : 1;
    } else if (Zone{109, 196, 94, 108}.contains(x, y)) {
      return Flow::quit;
    } else if (Zone{11, 99, 15, 29}.contains(x, y)) {
      return Flow::new_game;
    } else if (Zone{11, 99, 38, 55}.contains(x, y)) {
      load_game();
      return Flow::keep_playing;
    } else if (Zone{11, 99, 63, 80}.contains(x, y)) {
      save_game();
      return Flow::keep_playing;
    } else if (Zone{11, 99, 94, 106}.contains(x, y)) {
      return Flow::keep_playing;
    }
  }
}

void show_nothing_happens() {
  lib::draw_text(5, "NICHTS PASSIERT", -1, 119, 31, -1);
  lib::show_buffer(5);
  lib::delay_ms(80);
}

void reset_player_commands() {
  key_latch = 0;
  click_latch = 0;
  developer_mode = 0;
}

}  // namespace game
