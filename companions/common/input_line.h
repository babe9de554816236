// The companion programs' input line: the game's keys, blink and limits
// (at most 23 characters whatever max_len says), drawn straight onto the
// screen with the screen kept in buffer 5, the text in colour 255, and
// editing from the text that text line 0 still holds.
#pragma once

#include "lib/input_line.h"

namespace companions {

using lib::input_prompt;

constexpr lib::InputLineLook companion_input_line_look{true, 255, true, false};

// Hides the driver's pointer and copies the screen into buffer 5. Editing
// starts from text line 0 when it holds 1 to max_len characters, else from
// nothing (Del starts from nothing again); the text ends at x on row y with
// "<" after it, the prompt (when prompt_y is not 0 and input_prompt is not
// empty) at (prompt_x, prompt_y). Enter leaves the text in line 0, Esc the
// empty string; the screen keeps its last redraw.
void input_line(int x, int y, int max_len, int prompt_x, int prompt_y);

}  // namespace companions
