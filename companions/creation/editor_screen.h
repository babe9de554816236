// The editor's frame: the background of buffer 1 with the three hero columns
// and the selected hero's details drawn over it in buffer 5. Buffer 2 holds
// the portrait strip: portrait n is the 31 x 32 pixels at (32 n, 0).
#pragma once

namespace creation {

constexpr int portrait_width = 31, portrait_height = 32, portrait_pitch = 32;
constexpr int column_pitch = 98;

constexpr int selected_name_colour = 13, other_name_colour = 26, detail_colour = 255;

// Composes the frame in buffer 5; texts and numbers on a transparent
// background, portraits copied whole.
void draw_editor_frame();

}  // namespace creation
