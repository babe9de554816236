// The monster and missile steps of the view, until their modules exist.
#include "game/pending_view.h"

namespace game::pending {

void advance_monster_counters() {}
void decide_distant_shot() {}
void draw_slot_monster(uint8_t) {}
void draw_slot_missiles(uint8_t) {}

}  // namespace game::pending
