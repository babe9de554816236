// The rest: the party sits down while the world keeps moving, one world
// tick a pass, and the living heroes regain hit points and magic until all
// are whole, a monster strikes or stands beside them, or the player clicks.
//
// Trace: `rest END PASSES` when the rest loop ends: END is `fit` (nobody
// needed it), `pleased` (all whole), `interrupted` (a blow or a monster
// beside the party) or `click`; PASSES the world ticks the loop ran.
#pragma once
#include <cstdint>

namespace game {

constexpr uint8_t fit_message_frames = 20;

// What one regeneration step gives a value with this maximum: a twentieth,
// at least 1.
int regeneration_of(int16_t maximum);

// The click on the rest button holds the command latch, so the click that
// ends a rest is taken for no command either.
void rest_party();

}  // namespace game
