// What a new game and the game-over sequence hand over to modules not built yet.
#pragma once

namespace game::pending {

void clear_splashes();
void clear_strike_display();  // strike pause, damage number and its timer
void update_hero_values(int hero);

}  // namespace game::pending
