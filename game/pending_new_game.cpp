#include "game/pending_new_game.h"

namespace game::pending {

void clear_splashes() {}
void clear_strike_display() {}
void update_hero_values(int) {}

}  // namespace game::pending
