#include "game/view/monster_view.h"


#include "game/party/party_panel.h"
#include "game/timings.h"
#include "game/view/dungeon_view.h"
#include "game/view/floor_graphics.h"
#include "game/view/view_slots.h"
#include "game/world/cell_types.h"
#include "game/world/missiles.h"
#include "game/world/monster_table.h"
#include "game/world/monsters.h"
#include "game/world/position.h"
#include "game/world/world_trace.h"
#include "lib/ems_store.h"
#include "lib/random.h"
#include "lib/video.h"

namespace game {

uint8_t monster_shot_cooldown = 0;
int16_t sway_counter = 0;
int16_t monster_sway_far = 0;
int16_t monster_sway_near = 0;
int16_t attack_roll = 0;

const MissilePlace missile_places[missile_place_count] = {
    {2, 128, 110, 21}, {6, 96, 70, 20},   {7, 96, 110, 20},  {8, 96, 154, 20},  {11, 64, 60, 18},
    {12, 64, 110, 18}, {13, 64, 164, 18}, {16, 32, 52, 14},  {17, 32, 110, 14}, {18, 32, 172, 14},
    {21, 0, 33, 14},   {22, 0, 110, 10},  {23, 0, 176, 14},
};

namespace {

constexpr lib::ScreenBufferId view_target = 5;
constexpr int roll_range = 10000;
constexpr int sway_range = 4;
constexpr int16_t far_sway_change = 6;
constexpr int16_t near_sway_change = 11;
constexpr int16_t sway_counter_last = 16;
constexpr int attack_pose = 3;

constexpr int shot_launch_flag = 1;
constexpr int shot_range = 6;

constexpr int blow_base = 10;
constexpr int blow_spread = 15;

constexpr int missile_frame_width = 32;
constexpr int missile_frame_height = 48;
constexpr int first_missile_slot = 1;  // class c lies in EMS slot c + 1
constexpr int thrown_item_slot = 20;
constexpr int other_classes_shift = 8;
constexpr int lowest_drawn_cell = 30;

// Where a monster of each drawn slot goes: its band and its place; the side
// slots of the near band show only the half of the frame toward the middle.
struct MonsterPlace {
  int8_t slot;
  int8_t band;
  int16_t x;
  int16_t y;
  int16_t sway;  // 0 none, 1 far, 2 near
  int16_t source_shift;
  int16_t width;  // 0: the band's width
};
constexpr int no_sway = 0, far_sway = 1, near_sway = 2;
constexpr MonsterPlace monster_places[] = {
    {6, 2, 47, 30, no_sway, 0, 0},     {7, 2, 110, 30, far_sway, 0, 0},  {8, 2, 182, 30, no_sway, 0, 0},
    {11, 1, 32, 22, no_sway, 0, 0},    {12, 1, 100, 22, near_sway, 0, 0}, {13, 1, 178, 22, no_sway, 0, 0},
    {16, 0, 33, 19, no_sway, 18, 20},  {17, 0, 100, 19, near_sway, 0, 0}, {18, 0, 188, 19, no_sway, 0, 20},
};

const MonsterPlace* place_of_monster_slot(int slot) {
  for (const MonsterPlace& p : monster_places)
    if (p.slot == slot) return &p;
  return nullptr;
}

const MissilePlace* place_of_missile_slot(int slot) {
  for (const MissilePlace& p : missile_places)
    if (p.slot == slot) return &p;
  return nullptr;
}

int16_t monster_in(int slot) { return view_slots.monsters[size_t(slot)]; }
bool slot_is_open(int slot) { return view_slots.types[size_t(slot)] < cell_type::plain_wall; }
bool may_attack() { return attack_roll > monster_shot_threshold && monster_shot_cooldown == 0; }

void shoot_from(int slot, const Monster& m) {
  const int cell = view_slots.cells[size_t(slot)];
  trace_world_event("monster", "shot", {cell, m.missile_class});
  launch_missile(cell, reversed_facing(party_facing), shot_launch_flag, shot_range, m.missile_class, 0);
  monster_shot_cooldown = shot_cooldown_calls;
}

// Blows from straight ahead grow with the floor: doubled in the cellars
// below the fourth and above the seventh, doubled again above the eleventh.
int blow_from_ahead() {
  int damage = blow_base + lib::random_below(blow_spread);
  if (current_floor < 4 || current_floor > 7) damage *= 2;
  if (current_floor > 11) damage *= 2;
  return damage;
}

void strike_from_ahead() {
  strike_pause = 1;
  const int hero = lib::random_below(3);
  const int damage = blow_from_ahead();
  trace_world_event("monster", "strike", {hero, damage});
  damage_hero(uint8_t(hero), int16_t(damage));
}

// The centre column: a shooter needs the next cell toward the party open and
// no monster between it and the party; the monster straight ahead always
// attacks, with a shot or a blow.
void attack_test(int slot, Monster& m) {
  if (!may_attack()) return;
  if (slot == third_ahead_slot) {
    if (!slot_is_open(second_ahead_slot) || monster_in(second_ahead_slot) || monster_in(ahead_slot) ||
        m.shooter != 1)
      return;
    shoot_from(slot, m);
  } else if (slot == second_ahead_slot) {
    if (!slot_is_open(ahead_slot) || monster_in(ahead_slot) || m.shooter != 1) return;
    shoot_from(slot, m);
  } else if (m.shooter == 1) {
    shoot_from(slot, m);
  } else {
    strike_from_ahead();
  }
  m.pose = attack_pose;
}

// A pose read from a file or a save may be anything: out of range it shows
// the first frame.
int frame_x(const Monster& m, int band) {
  const int pose = m.pose >= 0 && m.pose <= attack_pose ? m.pose : 0;
  int x = monster_pose_x[band][pose];
  if (m.picture_variant == 1) x += monster_bands[band].variant_offset;
  return x;
}

int sway_of(const MonsterPlace& p) {
  if (p.sway == far_sway) return monster_sway_far;
  if (p.sway == near_sway) return monster_sway_near;
  return 0;
}

void draw_missile(const Missile& mi, const MissilePlace& p) {
  const int c = mi.missile_class;
  if (c >= 1 && c <= 6) {
    lib::ems_map_or_exit(first_missile_slot + c, 0);
    const int x = c == 1 ? p.x : p.x - other_classes_shift;
    lib::ems_copy_rect_transparent(0, p.frame_x, 0, missile_frame_width, missile_frame_height, view_target, x, p.y);
  } else if (c >= thrown_item_class) {
    lib::ems_map_or_exit(thrown_item_slot, 0);
    lib::ems_copy_rect_transparent(0, 2 * p.frame_x, 0, missile_frame_width, missile_frame_height, view_target,
                                   p.x - other_classes_shift, p.y);
  }
}

}  // namespace

void advance_monster_counters() {
  attack_roll = int16_t(lib::random_below(roll_range));
  if (monster_shot_cooldown > 0) --monster_shot_cooldown;
  ++sway_counter;
  if (sway_counter == far_sway_change) monster_sway_far = int16_t(lib::random_below(sway_range));
  if (sway_counter == near_sway_change) monster_sway_near = int16_t(lib::random_below(sway_range));
  if (sway_counter > sway_counter_last) sway_counter = 0;
}

void decide_distant_shot() {
  const int m = monster_in(fourth_ahead_slot);
  if (!is_monster_number(m) || !may_attack()) return;
  if (monster_in(third_ahead_slot) || monster_in(second_ahead_slot) || monster_in(ahead_slot)) return;
  const Monster& shooter = monster_table[size_t(m)];
  if (shooter.shooter == 1) shoot_from(fourth_ahead_slot, shooter);
}

void draw_slot_monster(uint8_t slot) {
  const MonsterPlace* p = place_of_monster_slot(slot);
  const int index = p ? monster_in(slot) : 0;
  if (!is_monster_number(index)) return;
  Monster& m = monster_table[size_t(index)];
  if (slot == third_ahead_slot || slot == second_ahead_slot || slot == ahead_slot) attack_test(slot, m);
  const MonsterBand& band = monster_bands[size_t(p->band)];
  const int width = p->width != 0 ? p->width : band.width;
  lib::copy_rect_transparent(monster_sheet_buffer, frame_x(m, p->band) + p->source_shift, band.top, width,
                             band.height, view_target, p->x + sway_of(*p), p->y);
}

void draw_slot_missiles(uint8_t slot) {
  const MissilePlace* p = place_of_missile_slot(slot);
  if (!p) return;
  const int cell = view_slots.cells[size_t(slot)];
  if (cell < lowest_drawn_cell) return;
  for (const Missile& mi : missiles)
    if (mi.cell == cell) draw_missile(mi, *p);
}

void reset_monster_view_state() {
  monster_shot_cooldown = 0;
  sway_counter = 0;
  monster_sway_far = 0;
  monster_sway_near = 0;
  attack_roll = 0;
}

}  // namespace game
