// The pictures two spells decode onto the screen: the teleport dialog
// ("NBOX7.MCB", at (0, 0), as large as the zones it answers) and the magic
// sight's emblem ("NBOX8.MCB", at (10, 10)), painted with the game's font.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/datagen/canvas.h"

namespace datagen {

// The emblem stays left of the view window (x 32 on), which shows what lies
// behind the lifted wall.
constexpr int sight_emblem_width = 22;
constexpr int sight_emblem_height = 108;

Canvas paint_teleport_dialog(const std::vector<uint8_t>& font);
Canvas paint_sight_emblem(const std::vector<uint8_t>& font);

}  // namespace datagen
