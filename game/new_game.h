// Putting the world back to its start, and the sequence shown when no hero
// has hit points left.
#pragma once
#include "game/flow.h"

namespace game {

// Reads the item, monster, map and party files, clears the per-game state,
// resets the heroes' progress and places the party on the ground floor.
void start_new_game();

// The fallen party, the curtain, the game-over picture and a click: a right
// click plays it again, any other starts a new game.
Flow run_game_over();

// Each hero's progress back to the start of a game (hit points and magic
// keep what the party file gave).
void reset_hero_progress(int hero);

}  // namespace game
