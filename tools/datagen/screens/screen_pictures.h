// The pictures of the message screens: the scroll, the dialog panel, the
// yes/no fields and the riddle's tablet (in the game palette, with room
// where the game types its lines), the scene and view pictures for the view
// window, and the portraits with palettes of their own.
#pragma once
#include <cstdint>
#include <vector>

#include "lib/video.h"
#include "tools/datagen/canvas.h"

namespace datagen::screens {

constexpr int view_width = 176, view_height = 120;
constexpr int panel_rows = 58, yes_no_rows = 57;
// The answer fields in the rows of the yes/no picture (shown from screen row 121).
constexpr Rect yes_field{0, 13, 320, 13};
constexpr Rect no_field{0, 29, 320, 13};

Canvas scroll_background();                                 // "NSTR1.PIC", 320 x 200
Canvas dialog_panel();                                      // "NSTR2.PIC", 320 x 58
Canvas yes_no_panel(const std::vector<uint8_t>& font);      // "NYEAH.PIC", 320 x 57
Canvas riddle_tablet(const std::vector<uint8_t>& font);     // "NSTR3.PIC", 320 x 200

// Scenes "NC" + n + ".MCB" and view pictures "NE" + n + ".MCB", 176 x 120;
// colour 0 where the view is meant to show through.
constexpr int scene_numbers[] = {1, 2};
constexpr int view_picture_numbers[] = {7};
Canvas scene_picture(int n);
Canvas view_picture(int n, const std::vector<uint8_t>& font);

// The people who trade, "NC" + n + ".MCB", 176 x 120 and painted all over:
// a trade shows its character without the view behind.
constexpr int trader_picture_numbers[] = {3, 4, 5};
Canvas trader_picture(int n);

// The fall through a hole, "NG" + k + ".MCB" for k = 0 to 3, 176 x 120,
// shown one after the other in the view.
constexpr int fall_picture_count = 4;
Canvas fall_picture(int k);

struct Portrait {
  Canvas picture{320, 200};
  lib::Palette palette{};  // six-bit
};
// "NP" + n + ".MCP". Entry 0 is black, 15 light grey and 255 white, so the
// game's shadows, typed answers and texts read on every one.
constexpr int portrait_numbers[] = {1, 2, 3};
Portrait portrait_picture(int n);

}  // namespace datagen::screens
