#include "game/pending/chests_trades.h"

#include "game/pending/handovers.h"

namespace game::pending {

int reward_chest(int kind, int item) {
  note_handover("reward_chest", {kind, item});
  return stub_answers.chest_result;
}
int trade_scene(int wanted_icon, uint8_t picture, uint8_t message_file, uint8_t message, int reward_kind,
                int reward_target, int reward_value) {
  note_handover("trade_scene", {wanted_icon, picture, message_file, message, reward_kind, reward_target, reward_value});
  return stub_answers.trade_result;
}

}  // namespace game::pending
