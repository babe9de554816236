// The wall kits of one theme: kit 1 (walls, door posts, holes, plates, the
// fountain, the far stairs down) and kit 2 (door leaves, decorations, levers,
// stairs, the things lying on the floor, and the panel's small pictures).
#pragma once
#include "tools/datagen/canvas.h"
#include "tools/datagen/floor_pictures/kit_painting.h"

namespace datagen::floor_pictures {

Canvas paint_wall_kit_1(const KitTheme& theme);
Canvas paint_wall_kit_2(const KitTheme& theme);

// Throws SourceError when two map symbols of kit 2's row at y 194 that
// stand for different cells look the same.
void check_map_symbols(const Canvas& kit2);

}  // namespace datagen::floor_pictures
