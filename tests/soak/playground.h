// A game folder whose ground floor holds, a few steps from the start, one
// of every screen the game has: message screens of each kind, riddles,
// chests, a trader, a figure to talk to, both puzzles, a teleport, special
// events, monsters and the finishing square, so that random input meets
// them all within minutes.
#pragma once
#include <filesystem>
#include <string>

namespace soak {

std::filesystem::path dungeon_playground(const std::string& name);

}  // namespace soak
