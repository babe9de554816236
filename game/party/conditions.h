// A hero's derived values and the conditions that traps bring on: attack
// and armour from the level and the equipment, and poison and illness
// striking a hero who enters a trap. Hunger, thirst and the slow harm of
// poison and illness belong to the main loop's step rules.
#pragma once

namespace game {

constexpr int strike_poison = 1;
constexpr int strike_illness = 2;

// Attack: level + 6, plus each hand's weapon value (any other item in a
// hand adds 1). Armour: the four armour entries plus the shields in the
// hands.
void update_hero_values(int hero);

// A trap strikes hero 0 to 2, living or dead, unless the hero already
// suffers from it: the sick face in the next frame, the cry "N14.REV" and
// the hero's words. Poison traps stay; an illness trap that struck becomes
// plain floor.
void strike_hero(int kind, int hero);

}  // namespace game
