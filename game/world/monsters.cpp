#include "game/world/monsters.h"

#include <algorithm>
#include <array>
#include <span>

#include "game/party/party_panel.h"
#include "game/state.h"
#include "game/view/dungeon_view.h"
#include "game/view/monster_view.h"
#include "game/view/view_slots.h"
#include "game/world/floor_map.h"
#include "game/world/monster_table.h"
#include "game/world/position.h"
#include "game/world/world_trace.h"
#include "lib/random.h"

namespace game {

namespace {

struct StepCall {
  int8_t from, first, second, third;
};

// Each action's calls in order: the monster of `from` toward the party.
constexpr std::array<StepCall, 3> centre_mirrored_calls = {{{12, 17, 13, 11}, {7, 12, 8, 6}, {2, 7, 3, 1}}};
constexpr std::array<StepCall, 4> left_outer_calls = {{{15, 16, 20, 10}, {10, 15, 11, 5}, {5, 6, 10, 0}, {0, 1, 5, 40}}};
constexpr std::array<StepCall, 4> left_inner_calls = {{{16, 17, 21, 15}, {11, 16, 12, 10}, {6, 11, 7, 1}, {1, 2, 6, 0}}};
constexpr std::array<StepCall, 4> centre_calls = {{{12, 17, 11, 13}, {7, 12, 6, 8}, {2, 7, 1, 3}, {45, 37, 37, 37}}};
constexpr std::array<StepCall, 4> right_outer_calls = {{{19, 18, 24, 14}, {14, 19, 13, 9}, {9, 8, 14, 4}, {4, 3, 9, 41}}};
constexpr std::array<StepCall, 5> right_inner_calls = {
    {{18, 17, 23, 19}, {13, 18, 12, 14}, {8, 13, 7, 9}, {3, 2, 8, 4}, {46, 45, 45, 45}}};
constexpr std::array<StepCall, 6> rear_outer_calls = {
    {{35, 30, 36, 36}, {30, 25, 31, 35}, {25, 26, 20, 30}, {39, 38, 34, 34}, {34, 33, 29, 39}, {29, 28, 24, 34}}};
constexpr std::array<StepCall, 8> rear_inner_calls = {{{36, 31, 37, 35},
                                                       {31, 32, 26, 30},
                                                       {26, 21, 27, 31},
                                                       {38, 33, 37, 39},
                                                       {33, 28, 32, 34},
                                                       {28, 23, 27, 29},
                                                       {24, 23, 29, 19},
                                                       {20, 21, 25, 15}}};
constexpr std::array<StepCall, 7> rear_centre_calls = {
    {{37, 32, 36, 38}, {32, 27, 31, 33}, {42, 2, 2, 2}, {43, 20, 47, 20}, {44, 24, 48, 24}, {47, 43, 15, 15}, {48, 44, 19, 19}}};

constexpr int step_draw_range = 1000;
constexpr int all_three_up_to = 500;  // draws 0 to 500 try every candidate
constexpr int skip_second_up_to = 920;  // 501 to 920 skip the second, above skip the first
constexpr uint8_t monster_barrier = 99;
constexpr int first_blow_damage = 3;

void run_calls(std::span<const StepCall> calls) {
  for (const StepCall& c : calls) step_monster(c.from, c.first, c.second, c.third);
}

// The snapshot's type, with the few types above the barrier that monsters
// walk on counted as floor.
bool type_lets_monster_in(uint8_t t) {
  if (t == cell_type::turn_around || t == cell_type::pressure_plate || t == cell_type::door_open ||
      t == cell_type::door2_open)
    return true;
  return t < monster_barrier;
}

// A slot that the snapshot shows open and empty. The live index must be
// empty too, or a monster that stepped there earlier in the same action
// would be overwritten and vanish from the floor.
bool is_free_slot(int slot) {
  const auto s = size_t(slot);
  return type_lets_monster_in(view_slots.types[s]) && view_slots.monsters[s] == 0 &&
         monster_at[size_t(view_slots.cells[s])] == 0;
}

// The snapshot may still name a monster that a missile killed in this
// frame, or one that already moved: only the monster standing there now,
// alive, is stepped.
bool still_stands_there(int m, int cell) { return is_live_monster(m) && monster_at[size_t(cell)] == m; }

std::array<int, 3> candidate_order(int draw, int first, int second, int third) {
  if (draw <= all_three_up_to) return {first, second, third};
  if (draw <= skip_second_up_to) return {first, third, -1};
  return {second, third, -1};
}

// A dead record keeps its floor and cell and is never indexed again; the
// main loop plays the kill cloud for it.
void take_dead_off_floor(int index, int cell) {
  monster_at[size_t(cell)] = 0;
  monster_killed = 1;
  trace_world_event("monster", "killed", {index});
}

}  // namespace

bool is_monster_number(int index) { return index >= 1 && index < monster_count; }

bool is_live_monster(int index) {
  return is_monster_number(index) && monster_table[size_t(index)].hit_points > 0;
}

void step_monster(int from_slot, int first, int second, int third) {
  const int draw = lib::random_below(step_draw_range);
  const int m = view_slots.monsters[size_t(from_slot)];
  const int from_cell = view_slots.cells[size_t(from_slot)];
  if (m != 0 && still_stands_there(m, from_cell)) {
    for (int slot : candidate_order(draw, first, second, third)) {
      if (slot < 0 || !is_free_slot(slot)) continue;
      const int to_cell = view_slots.cells[size_t(slot)];
      monster_at[size_t(from_cell)] = 0;
      monster_at[size_t(to_cell)] = int16_t(m);
      trace_world_event("monster", "move", {m, from_cell, to_cell});
      break;
    }
  }
  if (monster_shot_cooldown == 0) monster_shot_cooldown = 2;
}

void approach_centre_mirrored() { run_calls(centre_mirrored_calls); }
void approach_left_outer() { run_calls(left_outer_calls); }
void approach_right_outer() { run_calls(right_outer_calls); }
void approach_centre() { run_calls(centre_calls); }
void approach_left_inner() { run_calls(left_inner_calls); }
void approach_right_inner() { run_calls(right_inner_calls); }
void approach_rear_outer() { run_calls(rear_outer_calls); }
void approach_rear_inner() { run_calls(rear_inner_calls); }
void approach_rear_centre() { run_calls(rear_centre_calls); }

void strike_from_sides_and_behind(int damage_spread) {
  constexpr std::array<int, 3> slot_of_hero = {left_slot, behind_slot, right_slot};
  int hero = -1;
  for (int h = 0; h < 3; ++h)
    if (is_live_monster(view_slots.monsters[size_t(slot_of_hero[size_t(h)])])) hero = h;
  if (hero < 0 || strike_pause != 0) return;
  strike_pause = 1;
  const int damage = first_blow_damage + lib::random_below(damage_spread);
  trace_world_event("monster", "strike", {hero, damage});
  damage_hero(uint8_t(hero), int16_t(damage));
}

void advance_monster_poses() {
  for (Monster& m : monster_table) {
    m.pose = int16_t(m.pose + 1);
    if (m.pose > 2) m.pose = 0;
  }
}

int create_monster(int cell, int picture_variant, int shooter, int hit_points, int missile_class) {
  if (!is_cell_on_floor(cell)) return 0;
  for (int i = 1; i < monster_count; ++i) {
    Monster& m = monster_table[size_t(i)];
    // A record on floor 0 that still lives is a monster of the deepest
    // cellar, not a free record.
    if (m.floor != 0 || m.hit_points > 0) continue;
    m.floor = current_floor;
    m.cell = int16_t(cell);
    m.spawned = 1;
    m.hit_points = int16_t(hit_points);
    m.missile_class = int16_t(missile_class);
    m.picture_variant = int16_t(picture_variant);
    m.shooter = int16_t(shooter);
    monster_at[size_t(cell)] = int16_t(i);
    trace_world_event("monster", "created", {i, cell});
    return i;
  }
  return 0;
}

void hurt_monster(int cell, int damage) {
  if (!is_cell_on_floor(cell)) return;
  const int index = monster_at[size_t(cell)];
  if (!is_monster_number(index)) return;
  Monster& m = monster_table[size_t(index)];
  const int left = std::clamp(int(m.hit_points) - damage, -32768, 32767);
  m.hit_points = int16_t(std::max(left, 0));
  trace_world_event("monster", "hurt", {index, damage, m.hit_points});
  if (left <= 0) take_dead_off_floor(index, cell);
}

void kill_monster(int cell) {
  if (!is_cell_on_floor(cell)) return;
  const int index = monster_at[size_t(cell)];
  if (!is_live_monster(index)) return;
  monster_table[size_t(index)].hit_points = 0;
  take_dead_off_floor(index, cell);
}

}  // namespace game
