// The game's own modules that are not built yet.
#include "game/pending_steps.h"

#include "game/party.h"
#include "lib/pointer.h"

namespace game::pending {

void play_ending() {}

void strike_hero(int, int) {}
void kill_cloud() {}

void draw_backpack_strip() {}
void draw_developer_numbers() {}
void draw_hand_icon(int, int) {}
void flag_floor_items(int) {}
uint8_t hand_item_icon = 0;

}  // namespace game::pending
