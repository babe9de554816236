/*
 * Gives reset_hero_progress an empty call that leaves the hero unchanged.
 */
#include "game/pending_new_game.h"

namespace game::pending {

void update_hero_values(int) {}

}  // namespace game::pending
