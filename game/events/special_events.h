// Two numbered catalogues of fixed effects that event records pick by
// number: the special events (kind 16) and the scripted outcomes of a dialog
// or a yes (kind 7). Each is a switch on the number's low byte; a number
// without an entry does nothing.
//
// Special events: 1 a blast on a random hero; 5 the portrait of the lord,
// then the party back on the start cell facing north (no arrival rules);
// 6 a sparkle, then all of 7; 7 the pictures of the party's doom, and every
// hero takes 800; 8 the party faces west; 9 the dark palette; 10 the floor's
// kits and palette again; 20 to 22 the figure that flees west along row 2;
// 50 the ending: facing west and exit code 222, on which the frame plays the
// ending.
//
// Scripted outcomes: 1 a door at 278 and 368 opened; 10 the party onto 356
// facing south (no arrival rules); 11 onto 102 facing south, the arrival
// rules due.
//
// Trace: `special N` and `outcome N` when one runs, N the low byte (also
// for numbers without an entry).
#pragma once
#include <cstdint>

namespace game {

void run_special_event(int number);
void apply_scripted_outcome(int number);

// The wait for the end of a hero's cry after each blow of special event 7
// ends at the latest this long after the sound's own length, should the
// card never signal its end.
constexpr int sound_end_margin_ms = 500;

// What the sound that plays now can still last at most, in milliseconds:
// the sound last asked for at its rate, or the longest any effect can play
// when none was.
int playing_sound_bound_ms();

}  // namespace game
