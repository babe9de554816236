// The load and save dialog's picture "FILKIT1.PIC", 320 x 200 in the game
// palette, painted with the game's font (the 2048 bytes of its file).
#pragma once
#include <cstdint>
#include <vector>

#include "tools/datagen/canvas.h"

namespace datagen {

Canvas paint_file_dialog(const std::vector<uint8_t>& font);

}  // namespace datagen
