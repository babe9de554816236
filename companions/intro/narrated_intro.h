// The narrated intro after the title: the keeper's words (section A), the
// guide's (B), the slide show with the text that slides in (C), or from
// any skip test the short ending, then the common ending and its replay.
//
// Every skip test goes to the short ending when the buttons that ended the
// click before it (or, for the first voices, held as the zoom-in started)
// were the right one alone.
#pragma once
#include <cstdint>

namespace companions::intro {

extern int16_t intro_voice_number;  // n of the voice "NV" + n + ".VOC" being played
extern int16_t crawl_top;           // the row of "NT21.MCP" the sliding strip starts at
extern int16_t crawl_height;        // and its height

// From section A, or from the short ending when `short_first`; a right
// click at the common ending's last click plays it again from section A.
void run_narrated_intro(bool short_first);

}  // namespace companions::intro
