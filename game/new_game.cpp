#include "game/new_game.h"

#include "game/data_set.h"
#include "game/main_loop.h"
#include "game/party/backpack.h"
#include "game/party/conditions.h"
#include "game/party/items.h"
#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/startup.h"
#include "game/view/dungeon_view.h"
#include "game/world/doors.h"
#include "game/world/floor_change.h"
#include "game/world/floor_map.h"
#include "game/world/monster_table.h"
#include "game/world/position.h"
#include "game/world/world_tick.h"
#include "lib/ems_store.h"
#include "lib/music.h"
#include "lib/pictures.h"
#include "lib/pointer.h"
#include "lib/random.h"
#include "lib/video.h"

namespace game {
namespace {

constexpr int game_over_song = 100;
constexpr int curtain_colour = 143;
constexpr int curtain_steps = 88;

void load_scenery_banks() {
  // Each load is paired with its entry in slot_bank_numbers, so that the table agrees with what
  // the slots hold.
  lib::ems_load_file(0, 0, "NSC50.PEM");
  slot_bank_numbers[0] = 50;
  lib::ems_load_file(1, 0, "NSC4.PEM");
  slot_bank_numbers[1] = 4;
}

void close_curtain() {
  uint16_t b5 = lib::surface_segment(5);
  // The lines start at columns 32 and 207 and end at 119 and 120, so the halves meet without a
  // gap.
  for (int i = 0; i < curtain_steps; ++i) {
    lib::draw_line(32 + i, 0, 32 + i, 119, curtain_colour, b5);
    lib::draw_line(207 - i, 0, 207 - i, 119, curtain_colour, b5);
    lib::show_buffer(5);
    lib::delay_scaled(16);
  }
}

void open_curtain() {
  int a = 120, b = 119;
  for (int i = 0; i < curtain_steps; ++i) {
    // Copies one-pixel columns of the hidden picture, working outward from the middle.
    lib::copy_rect(2, a, 0, 1, 119, 5, a, 0);
    lib::copy_rect(2, b, 0, 1, 119, 5, b, 0);
    --a;
    ++b;
    lib::show_buffer(5);
    lib::delay_scaled(16);
  }
}

}  // namespace

void reset_hero_progress(int index) {
  records::Hero& h = party[size_t(index)];
  h.equipment.fill(0);
  h.spells.fill(0);
  h.selected_spell = 0;
  h.level = 1;
  h.food = uint8_t(60 + lib::random_below(30));
  h.water = uint8_t(40 + lib::random_below(50));
  h.poison = 0;
  h.illness = 0;
  h.experience = 0;
  h.action_cooldown = 0;
  h.attack = 0;
  h.armour = 0;
  update_hero_values(index);
}

void start_new_game() {
  map_all_floor_pages();
  exit_code = 0;
  // A step of the old game still due must not act in the new one.
  arrival_flag = arrival_idle;
  hand_item = 0;
  hand_item_icon = 0;
  party_hit_splash = 0;
  impact_splash = 0;
  lib::load_mcp_picture(5, 4, "NKIT0", 1);
  lib::apply_palette();
  load_scenery_banks();
  current_floor = 0;
  read_item_file(name_of(data_names.item_file).data());
  read_monster_file(name_of(data_names.monster_file).data());
  load_all_floor_maps(name_of(data_names.map_file).data());
  reset_floors_for_new_game();
  clear_door_animations();
  load_party();
  empty_backpack();
  // Must follow load_party, which overwrites the records. If the party file is missing, this still
  // clears the old progress.
  for (int i = 0; i < records::party_size; ++i) reset_hero_progress(i);
  step_counter = 0;
  change_floor(ground_floor);
  // Set after change_floor, so the start position is what remains.
  party_facing = facing_north;
  party_cell = start_cell;
  for (int i = 0; i < records::party_size; ++i) set_face(i, face_normal, 0);
  // The reset left every hero with spell 0, so all three show icon 0.
  draw_spell_icons();
  draw_party_bars();
}

Flow run_game_over() {
  for (;;) {
    lib::start_song(game_over_song);
    for (int i = 0; i < 38; ++i) {
      world_tick();
      lib::show_buffer(5);
    }
    close_curtain();
    lib::load_mcb_picture(3, "NBOX10.MCB");
    lib::decode_rle_rect(3, 2, lib::picture_pixels, lib::picture_width, 32, 0);
    open_curtain();
    // Only a right click (2) goes round again.
    if (lib::wait_for_click() != 2) break;
  }
  strike_pause = 0;
  damage_number_timer = 0;
  damage_number = 0;
  monster_killed = 0;
  return Flow::new_game;
}

}  // namespace game
