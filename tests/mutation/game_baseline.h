// The game as it stands after its start-up and a new game, in the data
// set's folder: the state each input of the game's formats starts from.
#pragma once
#include <cstdint>
#include <string>

#include "mutation/mutator.h"

namespace mutation::game_baseline {

// Once a process: the game started as the program starts it.
void start();

// Back to the game as it stood after start(): the world, the party, the
// tables of the floor, the surfaces, the palettes and the per-frame state.
void restore();

// n frames of the main loop within `virtual_ms`; the loop's own ends (game
// over, the ending, quit) end them early.
void run_frames(int n, uint32_t virtual_ms);

// What the game relies on whatever it read: the party on a cell of a floor
// with a facing, carried items, the monster index and the missiles in range.
void check_world();

// A file of the data set, read once.
const Bytes& data_file(const std::string& name);

}  // namespace mutation::game_baseline
