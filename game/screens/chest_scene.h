// The chest a chest event opens: over the view the chest "NBOX9.MCB" with a
// button to take what is inside and one to walk away. An item chest puts
// its item into the hand (a held item goes into the backpack), a trap chest
// hurts every hero and gives each experience, and an item of kind 3 is
// taken at once, without the chest. The world stands still while the chest
// waits.
//
// Trace: `screen chest KIND ITEM` when the chest shows, `chest KIND ITEM
// RESULT` when it returns.
#pragma once

namespace game {

enum ChestKind : int { chest_item = 1, chest_trap = 2, chest_item_at_once = 3 };

// Where the chest's buttons answer, on the screen: both ends excluded.
constexpr int chest_buttons_above_y = 99, chest_buttons_below_y = 109;
constexpr int chest_take_after_x = 43, chest_take_before_x = 95;
constexpr int chest_leave_after_x = 111, chest_leave_before_x = 197;

constexpr int chest_trap_experience = 150;

// 1 when the item was taken or the trap went off, 0 when the party walked
// away. A kind other than 1, 2 and 3 shows the chest but holds nothing: 0.
int reward_chest(int kind, int item);

}  // namespace game
