#include "game/pending/ending_developer.h"

namespace game::pending {

void play_ending() {}
void developer_menu() {}
void draw_developer_numbers() {}

}  // namespace game::pending
