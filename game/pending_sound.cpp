// Digitized sound: settings, card, resident sounds, effects.
#include "game/pending_steps.h"

#include "game/sound_effects.h"

namespace game::pending {

int last_sound_request = -1;
void play_sound_slot(int slot) {
  last_sound_request = slot;
  game::play_sound_slot(uint8_t(slot));
}

}  // namespace game::pending
