// The trade a trade event starts: a character in the view window says what
// he wants, in pages typed over the dialog panel, and then waits while the
// party offers him what the hand holds. He refuses anything else, and for
// an item with the icon he wants he gives a reward: an item into the hand,
// or a cell of the floor changed (and he goes, or he stays). The right
// button leaves without a trade. The world stands still meanwhile.
//
// Trace: `screen trade WANTED PICTURE FILE RECORD` when a trade starts,
// `line "TEXT"` for each line typed (the talk and the two answers), and
// `trade RESULT` when it returns.
#pragma once
#include <cstdint>

namespace game {

enum TradeReward : int { reward_item = 1, reward_cell = 2, reward_cell_trader_stays = 3 };

// Where a click offers the hand's item: x 33 to 207 (the picture), y at
// most 180; above y 120 a wrong item is refused aloud.
constexpr int trade_picture_left = 32, trade_picture_right = 208;
constexpr int trade_refusal_above_y = 120;

// 1 after a trade whose reward is an item or a cell (the trader goes), 0
// after a trade whose reward leaves the trader there, or when the party
// leaves. The hand's icon is what counts: any item with the wanted icon
// trades, and an empty hand never does.
int trade_scene(int wanted_icon, uint8_t picture, uint8_t message_file, uint8_t message, int reward_kind,
                int reward_target, int reward_value);

}  // namespace game
