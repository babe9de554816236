// The numbered party effects that event records of kind 25 pick: a switch
// on the number's low byte over the heroes, their equipment and the
// backpack. 1 revives the dead with 10 hit points; 2 and 3 fill the empty
// flasks of the backpack with healing or magic potions; 4 and 5 cure poison
// and illness; 6 recharges the ranged weapons and 8 empties them; 7 and 10
// strike every hero (80 to 159, or 3500); 9 poisons the healthy and
// sparkles. After 0 to 6, 8 and every number above 10 the party animation
// plays: a glow over each living hero's portrait (over every hero's after
// effect 1), ending on the hero's revived face.
//
// Empty backpack entries and equipment bytes (item 0) are no item and are
// never changed.
//
// Trace: `party_effect N` when one runs, N the low byte.
#pragma once
#include <cstdint>

namespace game {

void apply_party_effect(int number);

// The backpack entries the effects look at, and the item bytes of a hero
// from the first equipment slot on (the six slots and the three behind).
constexpr int effect_backpack_entries = 280;
constexpr int effect_equipment_bytes = 9;

// The animation is the glow over the portraits (game/party/spell_effects)
// with the sound "N44.REV".
constexpr int party_animation_sound = 44;

}  // namespace game
