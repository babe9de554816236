// The sixteen spells: their names and magic costs, one table for the party
// panel's icons, the hero sheet's spell page and casting. Spell 0 is no
// spell; each hero's ready spell is Hero.spells[Hero.selected_spell].
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "records/hero.h"

namespace game {

enum SpellId : uint8_t {
  SPELL_NONE = 0,
  SPELL_POISON_BALL = 1,
  SPELL_FROST_BALL = 2,
  SPELL_FIRE_BALL = 3,
  SPELL_FIRE_TRAIL = 4,
  SPELL_LIGHT_SWARM = 5,
  SPELL_HAMMER_BALL = 6,
  SPELL_HEAL_WOUNDS = 7,
  SPELL_HEAL_INJURY = 8,
  SPELL_REVIVE = 9,
  SPELL_TELEPORT = 10,
  SPELL_CURE_ILLNESS = 11,
  SPELL_MOVE_DOOR = 12,
  SPELL_MAGIC_SIGHT = 13,
  SPELL_CURE_POISON = 14,
  SPELL_FOOD = 15,
};

constexpr int spell_count = 16;
constexpr int last_spell = spell_count - 1;
// The missile spells fly as the missile class of their number.
constexpr int last_missile_spell = SPELL_HAMMER_BALL;

inline constexpr std::array<std::string_view, spell_count> spell_names = {
    "KEIN ZAUBER",  "GIFTBALL",      "FROSTBALL",        "FEUERBALL",   "FEUERSCHWEIF",   "LICHTSCHWARM",
    "HAMMERKUGEL",  "HEILE WUNDEN",  "HEILE VERLETZUNG", "WIEDERBELEBEN", "TELEPORTATION", "KRANKHEIT HEILEN",
    "TOR BEWEGEN",  "MAGISCHE SICHT", "ENTGIFTUNG",      "NAHRUNGSZAUBER"};

inline constexpr std::array<int16_t, spell_count> spell_costs = {0,  20, 28, 35, 46, 60,  98, 35,
                                                                 55, 130, 76, 65, 33, 22, 85, 72};

// A spell number from a save game or a scroll that names no spell of the
// table counts as no spell.
constexpr int known_spell(int spell) { return spell >= 0 && spell <= last_spell ? spell : SPELL_NONE; }
constexpr std::string_view spell_name(int spell) { return spell_names[size_t(known_spell(spell))]; }
constexpr int16_t spell_cost(int spell) { return spell_costs[size_t(known_spell(spell))]; }

// The spell the hero would cast: no spell when the selection lies past the
// sixteen entries.
constexpr int ready_spell(const records::Hero& h) {
  return h.selected_spell <= last_spell ? known_spell(h.spells[h.selected_spell]) : SPELL_NONE;
}

}  // namespace game
