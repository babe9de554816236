// A hero's attack straight ahead: a loaded ranged weapon in a hand shoots,
// otherwise the hero strikes the monster on the cell ahead, if there is one.
// The caller keeps the cool-down and does not let the dead attack.
#pragma once

namespace game {

constexpr int shot_range = 5;

// Blows deal 1 to Hero.attack (at least 1), which the hero also gains as
// experience; they hurt through the monsters' one damage rule.
void hero_attack(int hero);

}  // namespace game
