// Stubs of the ending and the developer menu.
#pragma once
#include <cstdint>

namespace game::pending {

void play_ending();
void developer_menu();
void draw_developer_numbers();

}  // namespace game::pending
