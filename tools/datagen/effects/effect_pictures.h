// Effect pictures the game cuts pieces from.
#pragma once
#include <vector>

#include "tools/datagen/canvas.h"

namespace datagen {

// "NEXPLO1.PIC": the bomb's blast, a fireball in each rectangle the bomb's
// frames cut, transparent everywhere else; as many rows as they reach.
Canvas explosion_picture();

// The rectangles of "NEXPLO1.PIC" that the bomb's frames cut, in order.
std::vector<Rect> explosion_pieces();

}  // namespace datagen
