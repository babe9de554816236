// What the boxes' pictures share: labels in the game's own font, so they
// match the texts the game draws over them (the frames, `bevel`, are the canvas's).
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

}  // namespace datagen
