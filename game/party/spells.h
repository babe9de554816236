// Casting the ready spell of a hero: the cost is tested and paid, the status
// line names the caster and the spell, and the spell acts: six missiles,
// two heals, the revival of the dead, the teleport with its mark, two
// cures, food, a door moved from afar and the magic sight.
//
// The caster's life is not examined: a dead hero has no magic left, so only
// a spell without cost goes, unless a party file gave the dead magic.
// Magic is spent even where the spell finds nothing to act on.
#pragma once
#include <array>
#include <cstdint>

#include "game/view/view_slots.h"

namespace game {

constexpr uint8_t spell_message_frames = 40;
constexpr int spell_missile_range = 5;

// Heals: 10 + 0..5 hit points, drawn once for the whole party, three times
// as much for the stronger heal.
constexpr int heal_base = 10;
constexpr int heal_spread = 6;
constexpr int strong_heal_factor = 3;
constexpr int pleased_spell_frames = 50;
constexpr int16_t revived_hit_points = 10;
constexpr uint8_t food_spell_food = 100;

// The door spell looks one, two and three cells ahead, through walls.
inline constexpr std::array<int, 3> door_spell_slots = {ahead_slot, second_ahead_slot, third_ahead_slot};

// Hero 0 to 2; the main loop sets the cool-down afterwards.
void cast_spell(int hero);

}  // namespace game
