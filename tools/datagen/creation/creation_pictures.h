// The party-creation program's three pictures: the title ("rck001.mcp"),
// the editor's background ("rck002.mcp": a button under each click zone,
// dark fields where the program writes names, numbers and the sex, a light
// band under the rename prompt) and the portrait strip ("rck003.mcp": the
// six heroes' faces side by side). All three are painted in the game's
// palette, which the portraits of the strip are shown in.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/datagen/canvas.h"
#include "tools/datagen/palette.h"

namespace datagen::creation {

constexpr int strip_face_pitch = 32;

// The colours the editor's fields and plates are painted in, for the tests
// that the program's texts are readable on them.
constexpr uint8_t field_colour = palette::stone.at(1);
constexpr uint8_t prompt_band_colour = palette::sand.at(13);
constexpr uint8_t entry_band_colour = palette::stone.at(6);

// font is the 2048-byte font the labels are painted with.
Canvas title_picture(const std::vector<uint8_t>& font);
Canvas editor_picture(const std::vector<uint8_t>& font);
// Face n (the one the game shows most) at (32 n, 0), 31 x 32; the rest black.
Canvas portrait_strip();

}  // namespace datagen::creation
