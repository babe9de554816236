// The pictures of the two puzzles, in the game palette: the wire box
// "NK001.PIC" (its top 120 rows over the view), the seven pictures of its
// mechanism opening "NPGS.000", the slider lock "NP37.MCP" and its piece
// "NP38.MCP". Their places are the puzzles' click zones and drawing places.
#pragma once
#include <array>
#include <optional>
#include <vector>

#include "tools/datagen/canvas.h"
#include "tools/datagen/picture_writers.h"

namespace datagen::puzzles {

constexpr int wire_box_height = 120;
constexpr int opening_pictures = 7;

// Five wire ends at x 48, five sockets at x 107, the meter's track and the
// give-up button.
Canvas wire_box();

// The mechanism behind the box opening, closed in the first picture and
// open in the last.
std::vector<ArchiveRecord> mechanism_opening();

// The lock with its three grooves; when the campaign's locks share one
// combination, a mark above each groove where the gap between the pieces
// must stand.
using Combination = std::array<int, 3>;
Canvas slider_lock(const std::optional<Combination>& combination);

// A full screen, transparent but for the 36 x 32 piece at its top left.
Canvas slider_piece();

}  // namespace datagen::puzzles
