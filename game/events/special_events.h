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
// After each blow of 7 the game waits for the hero's cry to end, at most
// the sound's length and a second more: a card that never signals the end
// does not hold it.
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

}  // namespace game
