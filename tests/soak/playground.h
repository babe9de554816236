// A game folder whose ground floor holds, a few steps from the start, one
// of every screen the game has: message screens of each kind, riddles,
// chests, a trader, a figure to talk to, both puzzles, a teleport, special
// events, monsters and the finishing square, so that random input meets
// them all within minutes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace soak {

std::filesystem::path dungeon_playground(const std::string& name);

// A figure on the ground floor's `cell` to talk to: its record in
// "NSIA5.DAT" (a talk page, three answers, a reply) and its "N211.MES".
void write_conversation(const std::filesystem::path& dir, int16_t cell);

}  // namespace soak
