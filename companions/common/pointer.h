// The companion programs' mouse pieces: their click wait, which also calls
// the position print in its poll loop (pointer_debug stays 0 in both
// programs, so it prints nothing), and the right-button press query.
#pragma once

#include "lib/pointer.h"

namespace companions {

using lib::print_pointer_position;

// Waits until every button is up, then until one is down, keeping the song
// looping; pointer_button_state holds the buttons that ended the wait and
// pointer_x, pointer_y the position read just before.
void wait_for_click();

// The right button's twin of pointer_left_press_info: pointer_button_state
// gets the buttons held now, pointer_press_count the right presses since the
// last query, pointer_press_x and _y where the last one was.
void pointer_right_press_info();

}  // namespace companions
