// Stubs of the chest and trade scenes (above 0 when done).
#pragma once
#include <cstdint>

namespace game::pending {

int reward_chest(int kind, int item);
int trade_scene(int wanted_icon, uint8_t picture, uint8_t message_file, uint8_t message, int reward_kind,
                int reward_target, int reward_value);

}  // namespace game::pending
