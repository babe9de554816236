// The pictures of the effect animations: the two sparkle strips ("NEX2.PIC"
// and "NEX4.PIC", ten frames of 31 x 48 side by side, 32 pixels apart, in a
// raw picture 320 wide) and the blast's three sprites ("NEX3.PEM"). Colour 0
// is transparent.
#pragma once
#include <vector>

#include "tools/datagen/canvas.h"
#include "tools/datagen/palette.h"

namespace datagen {

constexpr int blast_sprite_width = 48;
constexpr int blast_sprite_height = 110;

// Stars that rise and twinkle, lit in the ramp's colours.
Canvas sparkle_strip(const palette::Ramp& ramp, uint32_t seed);

// A fireball forming at the top, a bolt half-way down, the bolt striking.
std::vector<Canvas> blast_sprites();

}  // namespace datagen
