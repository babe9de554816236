#include "game/party/attack.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "game/party/items.h"
#include "game/party/party.h"
#include "game/sound_effects.h"
#include "game/view/dungeon_view.h"
#include "game/view/view_slots.h"
#include "game/world/floor_map.h"
#include "game/world/missiles.h"
#include "game/world/monsters.h"
#include "game/world/position.h"
#include "lib/random.h"

namespace game {
namespace {

constexpr std::array<int, 2> hand_entries = {2, 3};
constexpr int blow_sound = 24;
constexpr int missile_class_offset = 100;

// The first hand holding a ranged weapon with shots left, or null.
Item* loaded_ranged_weapon(const records::Hero& h) {
  for (int entry : hand_entries) {
    const int item = h.equipment[size_t(entry)];
    if (!is_item_number(item)) continue;
    Item& it = item_table[size_t(item)];
    if (it.kind >= records::ITEM_RANGED_FIRST && it.value > 0) return &it;
  }
  return nullptr;
}

void shoot(Item& weapon) {
  // A full missile table drops the shot: then it is not used up.
  if (launch_missile(party_cell, party_facing, 1, shot_range, weapon.kind - missile_class_offset, 0))
    weapon.value = int16_t(weapon.value - 1);
}

void strike(records::Hero& h) {
  const int cell = view_slots.cells[ahead_slot];
  if (!is_cell_on_floor(cell) || !is_live_monster(monster_at[size_t(cell)])) return;
  play_sound_slot(blow_sound);
  const int damage = lib::random_below(std::max<int>(h.attack, 1)) + 1;
  show_damage_number(int16_t(damage));
  h.experience = int32_t(std::min<int64_t>(int64_t(h.experience) + damage, INT32_MAX));
  hurt_monster(cell, damage);
}

}  // namespace

void hero_attack(int hero) {
  records::Hero& h = party[size_t(hero)];
  if (Item* weapon = loaded_ranged_weapon(h)) shoot(*weapon);
  else strike(h);
}

}  // namespace game
