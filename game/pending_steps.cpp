// The game's own modules that are not built yet.
#include "game/pending_steps.h"

#include "game/party.h"
#include "lib/pointer.h"

namespace game::pending {

void play_ending() {}

void strike_hero(int, int) {}
void kill_cloud() {}

void draw_developer_numbers() {}

}  // namespace game::pending
