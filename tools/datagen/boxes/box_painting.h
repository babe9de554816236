// Painting helpers of the dialog and box pictures: text in the programs' own
// font as they draw it, and bevelled plates.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/canvas.h"

namespace datagen {

// Text as the programs draw it: 5 columns of each glyph, an advance of 6, a space of 3.
void paint_text(Canvas& c, const std::vector<uint8_t>& font, const std::string& text, int x, int y, uint8_t colour);
int text_width(const std::string& text);

// A plate of face colour with a light top and left edge and a dark bottom and right edge.
void bevel(Canvas& c, Rect r, uint8_t face, uint8_t light, uint8_t dark);

}  // namespace datagen
