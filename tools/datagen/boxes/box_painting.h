// What the boxes' pictures share: labels in the game's own font, so they
// match the texts the game draws over them, and raised or sunken frames.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/canvas.h"

namespace datagen {

// Text as the game draws it: 5 columns of each glyph, an advance of 6, a
// space of 3. `font` is the 2048 bytes of the font file.
void paint_text(Canvas& c, const std::vector<uint8_t>& font, const std::string& text, int x, int y,
                uint8_t colour);
int text_width(const std::string& text);

// A frame one pixel wide around a filled face: light on the top and left
// edge, dark on the others (swap them for a sunken field).
void bevel(Canvas& c, Rect r, uint8_t face, uint8_t light, uint8_t dark);

}  // namespace datagen
