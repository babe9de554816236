#include "game/pending/hero_actions.h"

namespace game::pending {

void hero_attack(int) {}
void use_item_on_hero(int) {}
void rest_party() {}
void update_hero_values(int) {}
void strike_hero(int, int) {}
void kill_cloud() {}

}  // namespace game::pending
