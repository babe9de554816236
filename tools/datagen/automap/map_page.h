// The automap's page "NKARTE.PIC", in the game palette: a plain grid area
// for the 30 x 30 symbols at x 12..191, y 14..193, a dark band for the
// captions at y 4, and the arrows at the right edge that page up (near the
// top) and down (near the bottom).
#pragma once
#include "tools/datagen/canvas.h"

namespace datagen::automap {

Canvas map_page();

}  // namespace datagen::automap
