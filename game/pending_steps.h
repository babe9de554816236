// Steps of start-up, the frame and shut-down whose modules are not built
// yet. Each keeps its place in the order and does nothing (or the least
// that lets the program run) until its module replaces it.
#pragma once
#include <cstdint>

#include "game/backpack.h"
#include "game/flow.h"

namespace game::pending {


// New game, game over, ending.
void play_ending();

// Hero conditions.
void strike_hero(int kind, int hero);
void kill_cloud();

// View, world and events.
void draw_developer_numbers();


}  // namespace game::pending
