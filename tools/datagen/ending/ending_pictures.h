// The ending's twelve pictures, "NPE1.MCP" to "NPE12.MCP".
//
// The fall of the hall, in a palette of its own: NPE1 the master's hall with
// the seam of light beside its pillar (the seam's columns fill the gap as
// the hall slides away), NPE2 the master's wraith at the five sizes the
// ending cuts from it, NPE3 and NPE4 the fortress trembling at dawn (NPE3
// its left part, NPE4 the rest, colour 0 where the other shows). NPE5 and
// NPE6 in the game palette: light breaking into the corridor, the top 120
// rows shown over the party's view. The way home, in a second palette of
// its own carried by NPE7: out of the gate, down the road, the village, the
// people gathering, the heroes honoured and the farewell with its "ENDE".
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "lib/video.h"
#include "tools/datagen/canvas.h"

namespace datagen::ending {

constexpr int picture_count = 12;

// The wraith's sizes in NPE2, where the ending cuts its frames.
inline constexpr std::array<Rect, 5> wraith_places = {{
    {1, 1, 31, 37}, {33, 1, 42, 49}, {78, 1, 52, 70}, {132, 1, 90, 92}, {0, 72, 131, 120},
}};

// NPE3 covers columns 0 to this one; NPE4 the columns right of it.
constexpr int first_page_last_column = 200;

// The columns just left of the hall's seam that the slide repeats.
constexpr int seam_first_column = 55, seam_last_column = 60;

constexpr int view_strip_rows = 120;

struct EndingPicture {
  Canvas picture{lib::screen_width, lib::screen_height};
  lib::Palette palette{};
};

// Picture n (1 to 12); font is the 2048 bytes of the game's font, for the
// farewell's letters.
EndingPicture paint_picture(int n, const std::vector<uint8_t>& font);

// The two palettes of their own.
const lib::Palette& hall_palette();
const lib::Palette& homecoming_palette();

}  // namespace datagen::ending
