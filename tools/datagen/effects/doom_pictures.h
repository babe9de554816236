// The pictures of the party's doom, "NE0.PIC" to "NE6.PIC": raw full
// screens in the game palette, shown one after the other when a death trap
// springs. Out of the dark of a vault a skull rises, nearer and brighter
// with every picture, its eyes burning and a red mist climbing around it.
#pragma once
#include "tools/datagen/canvas.h"

namespace datagen::doom {

constexpr int picture_count = 7;

// Picture n (0 to 6), 320 x 200.
Canvas paint_picture(int n);

}  // namespace datagen::doom
