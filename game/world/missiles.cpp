#include "game/world/missiles.h"

#include <algorithm>

#include "game/events/cell_events.h"
#include "game/party/items.h"
#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/sound_effects.h"
#include "game/view/dungeon_view.h"
#include "game/world/doors.h"
#include "game/world/floor_map.h"
#include "game/world/monsters.h"
#include "game/world/position.h"
#include "game/world/world_trace.h"
#include "lib/random.h"

namespace game {

std::array<Missile, missile_count> missiles{};

namespace {

constexpr uint8_t launch_sound = 30;
constexpr int lowest_sounding_class = 7;  // classes from here on fly silently
constexpr int lowest_next_cell = 31;  // the border rows never take a missile
constexpr int highest_next_cell = 898;
constexpr int experience_spread = 50;
constexpr int late_impact_step = 4;  // from this step on a wall shows no impact
constexpr int blocked = 150;

constexpr DamageRange monster_damage[7] = {{20, 20}, {40, 40}, {60, 60}, {80, 80}, {100, 100}, {500, 300}, {5, 15}};
constexpr DamageRange hero_damage[7] = {{10, 20}, {25, 40}, {40, 60}, {55, 80}, {80, 100}, {150, 300}, {0, 15}};

size_t damage_row(int missile_class) { return missile_class >= 1 && missile_class <= 6 ? size_t(missile_class - 1) : 6; }

int16_t low_byte(int v) { return int16_t(v & 0xFF); }

int next_cell(const Missile& m) {
  int step = 0;
  switch (m.direction) {
    case facing_west: step = -1; break;
    case facing_north: step = -floor_side; break;
    case facing_east: step = 1; break;
    case facing_south: step = floor_side; break;
    default: break;
  }
  const int next = m.cell + step;
  return next < lowest_next_cell || next > highest_next_cell ? m.cell : next;
}

// Figures, blockers, closed and locked doors stop a missile as a wall does.
uint8_t as_seen_by_missile(uint8_t t) {
  switch (t) {
    case 122: case 123: case 124: case 125:
    case cell_type::door_closed: case cell_type::door2_closed:
    case cell_type::door_locked: case cell_type::door2_locked:
      return blocked;
    default:
      return t;
  }
}

int roll(DamageRange r) { return r.base + lib::random_below(r.spread); }

// Every hero, living or dead, learns from every hit, a draw of their own.
void give_experience(int damage) {
  for (auto& hero : party) {
    const int64_t gained = damage / 2 + lib::random_below(experience_spread);
    hero.experience = int32_t(std::min<int64_t>(int64_t(hero.experience) + gained, INT32_MAX));
  }
}

void hit_monster(int cell, int missile_class) {
  const int damage = roll(damage_to_monster(missile_class));
  show_damage_number(int16_t(damage));
  impact_splash = 1;
  hurt_monster(cell, damage);
  give_experience(damage);
}

// A hole drops the item to the floor below; on the deepest floor there is
// none, so it stays on the hole.
void drop_item(int item, int cell) {
  if (!is_item_number(item)) return;
  const uint8_t under = floor_map[size_t(cell)];
  if (under == cell_type::hole && current_floor > 0) {
    put_item_at(item, current_floor - 1, cell);
    return;
  }
  put_item_at(item, current_floor, cell);
  floor_item_flags[size_t(cell)] = 1;
  if (under == cell_type::pressure_plate) run_cell_event(current_floor, cell);
}

void hit_party(int missile_class) {
  strike_pause = 1;
  party_hit_splash = 1;
  const int hero = lib::random_below(3);
  const int damage = roll(damage_to_hero(missile_class));
  trace_world_event("missile", "party", {hero, damage});
  damage_hero(uint8_t(hero), int16_t(damage));
}

void move_one(Missile& m) {
  ++m.steps;
  const int from = m.cell;
  int to = next_cell(m);
  uint8_t t = floor_map[size_t(to)];
  if (is_monster_number(monster_at[size_t(to)])) {
    hit_monster(to, m.missile_class);
    to = from;
  }
  const int range = m.range - 1;
  if (range <= 0) to = from;
  t = as_seen_by_missile(t);
  if ((t >= blocked && t != cell_type::illusory_wall) || to == from) {
    // Freed before the item lands: the plate's event may run world ticks,
    // which must not move this missile again.
    const Missile ended = m;
    m = {};
    trace_world_event("missile", "end", {from});
    if (ended.carried_item != 0) drop_item(ended.carried_item, from);
    else if (t >= blocked && ended.steps < late_impact_step) impact_splash = 3;
    return;
  }
  if (to == party_cell) {
    const int missile_class = m.missile_class;
    m = {};
    hit_party(missile_class);
    return;
  }
  m.cell = int16_t(to);
  m.range = int16_t(range);
}

}  // namespace

DamageRange damage_to_monster(int missile_class) { return monster_damage[damage_row(missile_class)]; }
DamageRange damage_to_hero(int missile_class) { return hero_damage[damage_row(missile_class)]; }

bool launch_missile(int cell, int direction, int launch_flag, int range, int missile_class, int carried_item) {
  if (cell < 1 || cell >= cells_per_floor) return false;
  auto free = std::find_if(missiles.begin(), missiles.end(), [](const Missile& m) { return m.cell == 0; });
  if (free == missiles.end()) return false;
  *free = Missile{int16_t(cell), low_byte(direction), low_byte(launch_flag), low_byte(range),
                  int16_t(missile_class), int16_t(carried_item), 0, 0};
  trace_world_event("missile", "launch", {cell, free->direction, missile_class});
  if (missile_class < lowest_sounding_class) play_sound_slot(launch_sound);
  return true;
}

void update_missiles() {
  // By index: a launch made by an event during the loop takes a record that
  // may still come up in this pass.
  for (size_t i = 0; i < missiles.size(); ++i) {
    Missile& m = missiles[i];
    if (m.cell == 0) continue;
    // A record from a damaged save game that lies off the floor ends.
    if (!is_cell_on_floor(m.cell)) {
      m = {};
      continue;
    }
    move_one(m);
  }
}

void update_missiles_and_doors() {
  update_missiles();
  update_door_animations();
}

void free_all_missiles() { missiles.fill({}); }

}  // namespace game
