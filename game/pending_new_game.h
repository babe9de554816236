// What a new game and the game-over sequence hand over to modules not built yet.
#pragma once

namespace game::pending {

void update_hero_values(int hero);

}  // namespace game::pending
