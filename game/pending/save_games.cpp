#include "game/pending/save_games.h"

namespace game::pending {

void read_save_game(const char*) {}
void write_save_game(const char*) {}

}  // namespace game::pending
