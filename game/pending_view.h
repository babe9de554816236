// The view's steps that the monster and missile modules take over: the
// attack counters at the start of every view, the shot decision of a
// monster four cells ahead, drawing (and, straight ahead, the attack of) a
// monster in a slot, and drawing the missiles flying in a slot.
#pragma once
#include <cstdint>

namespace game::pending {

void advance_monster_counters();
void decide_distant_shot();
void draw_slot_monster(uint8_t slot);
void draw_slot_missiles(uint8_t slot);

}  // namespace game::pending
