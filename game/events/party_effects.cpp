#include "game/events/party_effects.h"

#include <string>

#include "game/party/backpack.h"
#include "game/party/items.h"
#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/party/spell_effects.h"
#include "game/sound_effects.h"
#include "game/view/dungeon_view.h"
#include "lib/ems_store.h"
#include "lib/music.h"
#include "lib/random.h"
#include "platform/trace.h"

namespace game {

namespace {

constexpr int animation_physical_page = 0;

constexpr int16_t revived_hit_points = 10;
constexpr int16_t empty_flask_name = 11;
constexpr int16_t first_ranged_kind = 101;
constexpr int16_t last_ranged_kind = 107;
constexpr int16_t recharged_shots = 30;
constexpr int recharge_spread = 10;
constexpr int16_t light_blow = 80;
constexpr int light_blow_spread = 80;
constexpr int16_t deadly_blow = 3500;
constexpr int blow_delay = 50;

struct Looks {
  int16_t icon, name_index, kind;
};
constexpr Looks healing_potion = {14, 14, records::ITEM_HEALING_POTION};
constexpr Looks magic_potion = {13, 13, records::ITEM_MAGIC_POTION};

bool is_ranged_weapon(const Item& item) { return item.kind >= first_ranged_kind && item.kind <= last_ranged_kind; }

// Each item of the backpack's scanned entries, then of every hero's item
// bytes; entries without an item are passed over.
template <typename Fn>
void for_each_backpack_item(Fn fn) {
  for (int i = 0; i < effect_backpack_entries; ++i)
    if (is_item_number(backpack[size_t(i)])) fn(item_table[size_t(backpack[size_t(i)])]);
}

template <typename Fn>
void for_each_equipped_item(Fn fn) {
  for (auto& hero : party)
    for (int i = 0; i < effect_equipment_bytes; ++i)
      if (is_item_number(hero.equipment[size_t(i)])) fn(item_table[hero.equipment[size_t(i)]]);
}

void fill_empty_flasks(Looks looks) {
  for_each_backpack_item([&](Item& item) {
    if (item.name_index != empty_flask_name) return;
    item.icon = looks.icon;
    item.name_index = looks.name_index;
    item.kind = looks.kind;
  });
}

int16_t fresh_shots() { return int16_t(recharged_shots + lib::random_below(recharge_spread)); }

// A worn weapon that still has its shots keeps them; one in the backpack
// always gets a fresh charge.
void recharge_ranged_weapons() {
  for_each_backpack_item([](Item& item) {
    if (is_ranged_weapon(item)) item.value = fresh_shots();
  });
  for_each_equipped_item([](Item& item) {
    if (is_ranged_weapon(item) && item.value < recharged_shots) item.value = fresh_shots();
  });
}

void empty_ranged_weapons() {
  auto empty = [](Item& item) {
    if (is_ranged_weapon(item)) item.value = 0;
  };
  for_each_backpack_item(empty);
  for_each_equipped_item(empty);
}

template <typename Damage>
void strike_party(Damage damage) {
  strike_pause = 1;
  party_hit_splash = 1;
  for (uint8_t hero = 0; hero < records::party_size; ++hero) {
    damage_hero(hero, damage());
    lib::delay_scaled(blow_delay);
  }
}

void poison_the_healthy() {
  for (auto& hero : party)
    if (hero.poison == 0) {
      hero.poison = 1;
      hero.face_timer = 1;
    }
  spell_effect(effect_sparkle_again);
}

void play_party_animation(bool dead_heroes_too) {
  load_swap_sound(party_animation_sound);
  play_sound_slot(swap_sound_slot);
  lib::ems_load_file(effect_slot, animation_physical_page, glow_picture_file);
  for (int hero = 0; hero < records::party_size; ++hero)
    if (dead_heroes_too || party[size_t(hero)].hit_points != 0) glow_over_portrait(hero);
}

}  // namespace

void apply_party_effect(int number) {
  const int n = number & 0xFF;
  if (platform::trace::enabled()) platform::trace::event("party_effect", std::to_string(n));
  switch (n) {
    case 1:
      for (auto& hero : party)
        if (hero.hit_points < 1) hero.hit_points = revived_hit_points;
      break;
    case 2: fill_empty_flasks(healing_potion); break;
    case 3: fill_empty_flasks(magic_potion); break;
    case 4:
      for (auto& hero : party) hero.poison = 0;
      break;
    case 5:
      for (auto& hero : party) hero.illness = 0;
      break;
    case 6: recharge_ranged_weapons(); break;
    case 7:
      strike_party([] { return int16_t(light_blow + lib::random_below(light_blow_spread)); });
      return;
    case 8: empty_ranged_weapons(); break;
    case 9:
      poison_the_healthy();
      return;
    case 10:
      strike_party([] { return deadly_blow; });
      return;
    default: break;
  }
  play_party_animation(n == 1);
}

}  // namespace game
