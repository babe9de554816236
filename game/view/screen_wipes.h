// Two effects that put the view of buffer 5 straight onto the screen, at
// once and without a wait: the coarse flash of a teleport (every other
// pixel of the view window doubled into a 2 x 2 block) and the jolt of a
// bump into an obstacle (the middle of the view enlarged by a few columns
// and rows).
//
// Trace: `wipe KIND` when screen_wipe draws one (1 or 2).
#pragma once

namespace game {

enum ScreenWipe : int { wipe_pixel_doubling = 1, wipe_enlargement = 2 };

// The doubled window: 88 x 60 source pixels from (32, 0), every second
// column and row, cover x 32 to 207 and y 0 to 119.
constexpr int doubling_x = 32;
constexpr int doubling_columns = 88;
constexpr int doubling_rows = 60;

// The enlarged area: 168 x 112 pixels of buffer 5 from (36, 4) fill 175 x
// 119 of the screen from (32, 0): every 22nd column of a row is written
// twice, and the source rows listed are written twice, one screen row
// below the other.
constexpr int enlarged_source_x = 36, enlarged_source_y = 4;
constexpr int enlarged_columns = 168, enlarged_rows = 112;
constexpr int enlarged_screen_x = 32;
constexpr int doubled_column_every = 22;
inline constexpr int doubled_source_rows[] = {10, 20, 30, 40, 50, 60, 80};

// Kind 1 or 2; any other kind draws nothing.
void screen_wipe(int kind);

}  // namespace game
