// A picture painted in full colour put into a palette of its own: a
// median cut of its colours, the most frequent at the lowest indices (the
// run-length format stores indices up to C0h in one byte), and the entries
// the game draws with fixed: 0 black, 15 light grey, 255 white.
#pragma once
#include "tools/datagen/portraits/colour_image.h"
#include "tools/datagen/screens/screen_pictures.h"

namespace datagen::screens {

// No pixel takes entry 0.
Portrait with_own_palette(const portraits::ColourImage& image);

}  // namespace datagen::screens
