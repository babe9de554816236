// The wall kits of one theme: kit 1 (walls, door posts, holes, plates, the
// fountain, the far stairs down) and kit 2 (door leaves, decorations, levers,
// stairs, the things lying on the floor, and the panel's small pictures).
#pragma once
#include "tools/datagen/canvas.h"
#include "tools/datagen/floor_pictures/kit_painting.h"

namespace datagen::floor_pictures {

Canvas paint_wall_kit_1(const KitTheme& theme);
Canvas paint_wall_kit_2(const KitTheme& theme);

}  // namespace datagen::floor_pictures
