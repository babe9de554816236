// Stubs of the heroes' attack, item use, conditions, rest and level-up.
#pragma once
#include <cstdint>

namespace game::pending {

void hero_attack(int hero);
void use_item_on_hero(int hero);
void rest_party();
void update_hero_values(int hero);
void strike_hero(int kind, int hero);
void kill_cloud();

}  // namespace game::pending
