// The hero sheet's pictures: its two pages (equipment and values, and the
// spell page) and the spell page's pressed buttons, painted with the game's
// font where the sheet draws its texts and takes its clicks.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/datagen/canvas.h"

namespace datagen {

constexpr int sheet_page_width = 320;
constexpr int sheet_page_height = 142;  // the panel's faces stay visible below

// Page 1 ("NBOX3.MCB") or 2 ("NBOX5.MCB").
Canvas paint_sheet_page(const std::vector<uint8_t>& font, int page);

// "NBOX6.MCB": the right part of the spell page from the pressed button's
// place on, with both spell buttons pressed in.
Canvas paint_pressed_spell_buttons(const std::vector<uint8_t>& font);

}  // namespace datagen
