#include "game/party/conditions.h"

#include <array>
#include <cstdint>

#include "game/party/items.h"
#include "game/party/party.h"
#include "game/screens/message_screens.h"
#include "game/sound_effects.h"
#include "game/world/floor_map.h"
#include "game/world/position.h"
#include "lib/random.h"

namespace game {
namespace {

constexpr int base_attack = 6;
constexpr std::array<int, 2> hand_entries = {2, 3};
constexpr std::array<int, 4> armour_entries = {0, 1, 4, 5};
constexpr int strike_cry = 14;  // "N14.REV"
constexpr int strike_message_file = 4;
constexpr int poison_words = 38;
constexpr int first_illness_words = 33;
constexpr int illness_word_choices = 5;

const Item* equipped(const records::Hero& h, int entry) {
  const int item = h.equipment[size_t(entry)];
  return is_item_number(item) ? &item_table[size_t(item)] : nullptr;
}

void cry_and_say(int record, int hero) {
  play_swap_sound(strike_cry);
  hero_says(strike_message_file, record, hero);
}

}  // namespace

void update_hero_values(int hero) {
  records::Hero& h = party[size_t(hero)];
  int64_t attack = h.level + base_attack;
  int64_t armour = 0;
  for (int entry : hand_entries) {
    const Item* it = equipped(h, entry);
    if (it == nullptr) continue;
    attack += it->kind == records::ITEM_WEAPON ? it->value : 1;
    if (it->kind == records::ITEM_SHIELD) armour += it->value;
  }
  for (int entry : armour_entries)
    if (const Item* it = equipped(h, entry)) armour += it->value;
  h.attack = clamp_to_int16(attack);
  h.armour = clamp_to_int16(armour);
}

void strike_hero(int kind, int hero) {
  records::Hero& h = party[size_t(hero)];
  if (kind == strike_poison && h.poison == 0) {
    h.poison = 1;
    h.face_timer = 1;
    cry_and_say(poison_words, hero);
  } else if (kind == strike_illness && h.illness == 0) {
    h.illness = 1;
    h.face_timer = 1;
    cry_and_say(first_illness_words + lib::random_below(illness_word_choices), hero);
    if (is_cell_on_floor(party_cell)) floor_map[size_t(party_cell)] = cell_type::plain_floor;
  }
}

}  // namespace game
