// The party panel's sound stubs, until it calls game::play_sound_slot and
// reads lib::sb_playing itself.
#include "game/pending_steps.h"

#include "game/sound_effects.h"

namespace game::pending {

int last_sound_request = -1;
void play_sound_slot(int slot) {
  last_sound_request = slot;
  game::play_sound_slot(uint8_t(slot));
}

}  // namespace game::pending
