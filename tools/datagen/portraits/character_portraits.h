// The portraits of the characters the party talks to, "NP" + n + ".MCP",
// each in a palette of its own: a bust above a calm dark band that holds the
// typed talk and the answers, a mark for leaving at the right edge and one
// for hearing the talk again at the left, where the answer screen's zones
// lie. Colour 0 stays black, 15 and 255 white: the talk, the answers and the
// conversation pointer are drawn in them.
#pragma once
#include <span>

#include "tools/datagen/canvas.h"
#include "tools/datagen/screens/screen_pictures.h"

namespace datagen::portraits {

// A full-screen picture with its six-bit palette, as the message screens' portraits.
using CharacterPortrait = screens::Portrait;

// The portrait numbers painted here, rising.
std::span<const int> character_portrait_numbers();

// Throws std::invalid_argument for a number not painted here.
CharacterPortrait paint_character_portrait(int number);

// Where the parts lie.
constexpr int text_band_top = 133;  // the talk's first line; the band reaches the bottom
constexpr Rect leave_mark{280, 86, 36, 37};
constexpr Rect repeat_mark{4, 86, 36, 37};

}  // namespace datagen::portraits
