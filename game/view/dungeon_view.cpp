#include "game/view/dungeon_view.h"

#include <array>
#include <cstddef>

#include "game/state.h"
#include "game/view/monster_view.h"
#include "game/view/view_drawing.h"
#include "game/view/view_open_slots.h"
#include "game/view/view_panel.h"
#include "game/view/view_places.h"
#include "game/view/view_slots.h"
#include "game/view/view_walls.h"
#include "game/world/position.h"
#include "lib/video.h"

namespace game {

uint8_t square_anim_counter = 0;
uint8_t flicker_frame = 0;
uint8_t flicker_timer = 0;
uint8_t flicker_previous = 0;
uint8_t party_hit_splash = 0;
uint8_t impact_splash = 0;
uint8_t strike_pause = 0;
int16_t damage_number = 0;
uint8_t damage_number_timer = 0;

namespace {

constexpr uint8_t square_anim_last = 10;
constexpr int overlay_slot = 23;
constexpr int overlay_x = 32, overlay_y = 60;
constexpr uint8_t overlay_shown = 1;

constexpr std::array<int, 4> left_column = {6, 11, 16, left_slot};
constexpr std::array<int, 4> right_column = {8, 13, 18, right_slot};
constexpr std::array<int, 3> centre_column = {third_ahead_slot, second_ahead_slot, ahead_slot};

void count_square_animation() {
  if (++square_anim_counter > square_anim_last) square_anim_counter = 0;
}

void draw_slot(int slot) {
  uint8_t t = view_slots.types[size_t(slot)];
  if (is_wall_type(t)) {
    draw_wall_slot(slot, t, party_facing);
    return;
  }
  // Beside the party only what flies there shows.
  if (slot == left_slot || slot == right_slot) missile_step(slot);
  else if (view_column(view_place(slot)) == ViewColumn::centre) draw_open_centre_slot(slot, t);
  else draw_open_side_slot(slot, t);
}

// Four cells ahead nothing is drawn but the missiles, and only while the
// cell three ahead lets the party see them.
void draw_fourth_cell_ahead() {
  if (is_wall_type(view_slots.types[third_ahead_slot])) return;
  distant_shot_step();
  missile_step(fourth_ahead_slot);
}

}  // namespace

void draw_dungeon_view() {
  advance_monster_counters();
  count_square_animation();
  lib::copy_buffer(4, 5);
  if (floor_overlay_toggle == overlay_shown) draw_bank_sprite(overlay_slot, 0, overlay_x, overlay_y);
  draw_far_side_walls();
  for (int slot : left_column) draw_slot(slot);
  for (int slot : right_column) draw_slot(slot);
  draw_fourth_cell_ahead();
  for (int slot : centre_column) draw_slot(slot);
  draw_party_cell();
  draw_view_panel(party_facing);
}

void show_damage_number(int16_t damage) {
  damage_number = damage;
  damage_number_timer = 1;
}

void reset_view_state() {
  square_anim_counter = 0;
  flicker_frame = 0;
  flicker_timer = 0;
  flicker_previous = 0;
  party_hit_splash = 0;
  impact_splash = 0;
  strike_pause = 0;
  damage_number = 0;
  damage_number_timer = 0;
}

}  // namespace game
