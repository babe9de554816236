// Music.
#include "game/pending_steps.h"

#include "platform/machine.h"

namespace game::pending {

void keep_song_looping() {}
void stop_song(int) {}
void music_stop_now() {}
int16_t music_on = 0;
// With no song playing the scaled wait is a plain one.
void delay_scaled(int ms) { platform::machine::wait_ms(uint32_t(ms > 0 ? ms : 0)); }

}  // namespace game::pending
