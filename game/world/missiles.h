// Everything that flies through the dungeon — the heroes' spells and shots,
// thrown items, the monsters' shots, missiles fired by events — is one of
// twelve missile records. Each update moves every missile one cell in its
// direction: it hurts the first monster in its way (and every hero learns
// from the hit), stops at walls and closed doors, hits the party when it
// reaches its cell, and drops the item it carries where it ends.
//
// Trace: `missile launch CELL DIRECTION CLASS` when a record is taken,
// `missile end CELL` where one ends, `missile party HERO DAMAGE` when one
// hits the party.
#pragma once
#include <array>
#include <cstdint>

namespace game {

// 16 bytes; saved and loaded raw with a game.
struct Missile {
  int16_t cell = 0;  // 0 marks a free record
  int16_t direction = 0;  // 1 west, 2 north, 3 east, 4 south; anything else does not move
  int16_t launch_flag = 0;  // never read
  int16_t range = 0;  // cells it may still fly
  int16_t missile_class = 0;  // 1 to 6 spells and shots, 10 a thrown item
  int16_t carried_item = 0;  // 0 none
  int16_t steps = 0;  // steps since the launch, counted before each move
  int16_t reserved = 0;
};

constexpr int missile_count = 12;
constexpr int thrown_item_class = 10;
extern std::array<Missile, missile_count> missiles;

// Damage by class: base + random_below(spread); every class other than 1 to 6 takes
// the last row.
struct DamageRange {
  int16_t base;
  int16_t spread;
};
DamageRange damage_to_monster(int missile_class);
DamageRange damage_to_hero(int missile_class);

// Takes the first free record; direction, launch flag and range are kept as
// their low byte. Plays the launch sound for classes below 7. False, with no
// sound, when all twelve are in flight or the cell lies outside 1 to 899.
bool launch_missile(int cell, int direction, int launch_flag, int range, int missile_class, int carried_item);

// One cell for every missile, then one step for every door.
void update_missiles_and_doors();
void update_missiles();

// A floor change ends every flight.
void free_all_missiles();

}  // namespace game
