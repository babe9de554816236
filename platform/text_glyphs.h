// The platform's own glyphs for the text screen: 8 x 16 pixels a character,
// code page 437. Characters without a design draw as a small box.
#pragma once
#include <array>
#include <cstdint>

namespace platform::glyphs {

constexpr int width = 8;
constexpr int height = 16;

// One byte a pixel row, bit 7 the leftmost pixel.
using Glyph = std::array<uint8_t, height>;

const Glyph& glyph(uint8_t code);

// Whether the code has a glyph of its own (blank codes count as designed).
bool designed(uint8_t code);

}  // namespace platform::glyphs
