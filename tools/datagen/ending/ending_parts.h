// The two halves of the ending's pictures, painted in their own files.
#pragma once
#include <vector>

#include "tools/datagen/ending/ending_pictures.h"

namespace datagen::ending {

// NPE1 to NPE6.
EndingPicture paint_fall_of_the_hall(int n);
// NPE7 to NPE12.
EndingPicture paint_way_home(int n, const std::vector<uint8_t>& font);

}  // namespace datagen::ending
