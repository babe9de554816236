// The background of the companion programs' file dialog ("FILE.MCP"): a
// plate under each of the dialog's click zones, the list panel, the fields
// of the chosen name, the title, the name entry and the count line in the
// colours the dialog draws there, and the 9 x 9 pointer picture at (300, 42).
#pragma once
#include <cstdint>
#include <vector>

#include "tools/datagen/canvas.h"
#include "tools/datagen/palette.h"

namespace datagen {

// Everything outside the plates and fields.
constexpr uint8_t companion_dialog_backdrop = palette::stone.at(1);
constexpr Rect companion_dialog_pointer{300, 42, 9, 9};

// 320 x 200, in the game's palette; font is the 2048-byte font the labels use.
Canvas companion_dialog_picture(const std::vector<uint8_t>& font);

}  // namespace datagen
