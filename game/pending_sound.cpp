// Digitized sound: settings, card, resident sounds, effects.
#include "game/pending_steps.h"


namespace game::pending {

void load_sound_settings() {}
bool sound_settings_on() { return false; }
void load_sound_slot(const char*, int) {}
void play_sound_slot(int) {}
int16_t sb_card_type = 0;
int16_t sb_card_status = 255;
void sb_shutdown() {}

}  // namespace game::pending
