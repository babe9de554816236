#include "game/screens/developer_menu.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/commands/player_commands.h"
#include "game/party/backpack.h"
#include "game/party/party.h"
#include "game/screens/ending.h"
#include "game/screens/screen_parts.h"
#include "game/view/floor_graphics.h"
#include "game/view/view_slots.h"
#include "game/world/floor_change.h"
#include "game/world/floor_map.h"
#include "game/world/monster_table.h"
#include "game/world/position.h"
#include "lib/font_text.h"
#include "lib/input_line.h"
#include "lib/message_pages.h"
#include "lib/pointer.h"
#include "lib/video.h"
#include "platform/console.h"
#include "platform/memory.h"
#include "platform/settings.h"
#include "platform/trace.h"

namespace game {

uint8_t developer_unlocked = 0;

namespace {

constexpr int menu_colour = 20;
constexpr int numbers_y = 134;
constexpr int number_colour = 31, hand_number_colour = 15;

enum DeveloperMode : int16_t {
  mode_teleport = 0,
  mode_position = 1,
  mode_cells = 2,
  mode_pointer = 3,
  mode_strength = 5,
  mode_through_walls = 6,
  mode_clear_cell = 7,
  mode_monster_ahead = 8,
  mode_memory = 9,
  mode_item_and_ending = 10,
  mode_ending = 20,
};

struct Prompt {
  const char* text;
  int x, y, max_len, prompt_x, prompt_y;
};

constexpr Prompt passcode_prompt{"PASSCODE -", 200, 40, 8, 40, 40};
constexpr Prompt mode_prompt{"MODUS ??", 120, 40, 5, 40, 40};
constexpr Prompt level_prompt{"Level 0-15", 140, 50, 2, 40, 50};
constexpr Prompt cell_prompt{"RAUM 31-869 RETURN=STAND", 140, 70, 3, 40, 60};
constexpr Prompt item_prompt{"GEGENSTAND 1-299", 140, 70, 3, 40, 60};

void trace_developer(const std::string& what) { platform::trace::event("developer", what); }

void fill_screen(int colour) { lib::fill_buffer(colour, lib::BUFFER_SCREEN); }

// The decimal value of the text's leading digits (0 when it has none), as
// the standard conversion reads a typed text.
long leading_number(std::string_view text) {
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string ask(const Prompt& p, bool masked = false) {
  lib::set_text_line(0, "");
  std::copy_n(p.text, std::char_traits<char>::length(p.text) + 1, lib::input_prompt.begin());
  screens::trace_line(p.text);
  lib::input_line_as(masked ? lib::game_masked_line_look : lib::game_input_line_look, p.x, p.y, p.max_len,
                     p.prompt_x, p.prompt_y);
  std::string typed = lib::text_line(0);
  if (masked) lib::set_text_line(0, "");
  return typed;
}

bool unlock() {
  const std::string typed = ask(passcode_prompt, true);
  fill_screen(menu_colour);
  if (!passcode_matches(typed, platform::settings().dev_passcode)) {
    trace_developer("refused");
    return false;
  }
  developer_unlocked = 1;
  trace_developer("unlocked");
  return true;
}

// False when the level was left empty: nothing changes.
bool teleport() {
  const std::string level = ask(level_prompt);
  if (level.empty()) return false;
  const int floor = int(std::min<long>(leading_number(level), developer_level_max));
  const long cell = leading_number(ask(cell_prompt));
  if (cell != 0) party_cell = int16_t(std::clamp<long>(cell, developer_cell_min, developer_cell_max));
  change_floor(floor);
  return true;
}

void show_free_memory() {
  fill_screen(0);
  platform::console::gotoxy(1, 1);
  const unsigned long bytes = (unsigned long)platform::mem::dos_largest_free() * 16ul;
  char text[48];
  std::snprintf(text, sizeof text, "MEMORY: %lu bytes\n", bytes);
  platform::console::cputs(text);
  lib::wait_for_click();
}

// An item number past the table acts like an empty text.
void place_item_and_end() {
  fill_screen(menu_colour);
  const std::string typed = ask(item_prompt);
  const long item = leading_number(typed);
  if (typed.empty() || item > developer_item_max) return;
  backpack[1] = int16_t(item);
  play_ending();
}

bool run_mode(int16_t mode) {
  switch (mode) {
    case mode_teleport: return !teleport();
    case mode_position:
    case mode_cells:
    case mode_pointer:
    case mode_strength:
    case mode_through_walls:
    case mode_monster_ahead: developer_mode = uint8_t(mode); break;
    case mode_clear_cell: floor_map[size_t(party_cell)] = cell_type::plain_floor; break;
    case mode_memory: show_free_memory(); break;
    case mode_item_and_ending: place_item_and_end(); break;
    case mode_ending: play_ending(); break;
    default: developer_mode = 0; break;
  }
  return true;
}

// False when the teleport's floor change has loaded the floor's pictures.
bool run_menu() {
  fill_screen(menu_colour);
  if (developer_unlocked == 0 && !unlock()) return true;
  const std::string typed = ask(mode_prompt);
  if (typed.empty()) return true;
  const int16_t mode = int16_t(leading_number(typed));
  trace_developer("mode " + std::to_string(mode));
  return run_mode(mode);
}

void draw_left(int32_t n, int x) { lib::draw_number(5, n, x, numbers_y, number_colour, -1); }
void draw_right(int32_t n, int x) { lib::draw_number_right(5, n, x, numbers_y, hand_number_colour, -1); }

int16_t monster_ahead() { return view_slots.monsters[ahead_slot]; }

int16_t hit_points_of(int16_t monster) {
  if (monster <= 0 || monster >= monster_count) return 0;
  return monster_table[size_t(monster)].hit_points;
}

}  // namespace

bool passcode_matches(std::string_view typed, std::optional<long> passcode) {
  if (!passcode || typed.empty() || typed[0] < '0' || typed[0] > '9') return false;
  return leading_number(typed) == *passcode;
}

void developer_menu() {
  screens::trace_screen("developer", {});
  if (run_menu()) load_floor_kit(1);
  screens::end_screen();
}

void draw_developer_numbers() {
  if (developer_mode == 0) return;
  for (auto& hero : party) {
    hero.hit_points = hero.hit_points_max;
    hero.magic = hero.magic_max;
  }
  switch (developer_mode) {
    case mode_position:
      draw_left(party_cell, 2);
      draw_left(current_floor, 42);
      draw_right(hand_item_icon, 82);
      draw_right(hand_item, 122);
      break;
    case mode_cells:
      draw_left(view_slots.types[party_slot], 2);
      draw_left(view_slots.types[ahead_slot], 42);
      draw_left(view_slots.cells[ahead_slot], 82);
      draw_left(view_slots.cells[party_slot], 122);
      break;
    case mode_pointer:
      // The place read in the frame before: this frame reads it after.
      draw_left(lib::pointer_x, 2);
      draw_left(lib::pointer_y, 42);
      break;
    case mode_monster_ahead: {
      const int16_t m = monster_ahead();
      if (m > 0) draw_left(m, 2);
      if (int16_t hp = hit_points_of(m); hp > 0) draw_left(hp, 82);
      draw_left(m, 122);
      break;
    }
    default: break;
  }
}

void reset_developer_menu() {
  developer_unlocked = 0;
  developer_mode = 0;
}

}  // namespace game
