// Text painted into a picture the way the game draws it, so that labels on
// pictures match the texts the game puts beside them: 5 columns of each
// glyph, an advance of 6, a space of 3.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/canvas.h"

namespace datagen {

void paint_text(Canvas& c, const std::vector<uint8_t>& font, const std::string& text, int x, int y,
                uint8_t colour);

int text_width(const std::string& text);

}  // namespace datagen
