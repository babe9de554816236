// Stubs of the save games.
#pragma once
#include <cstdint>

namespace game::pending {

void read_save_game(const char* name);
void write_save_game(const char* name);

}  // namespace game::pending
