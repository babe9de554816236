// Music.
#include "game/pending_steps.h"

#include "lib/music.h"

namespace game::pending {

// Forwards to lib::start_song, so callers of this name get real music.
void start_song(int number) { lib::start_song(number); }

}  // namespace game::pending
