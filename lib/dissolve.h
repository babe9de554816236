// Screen transitions: a buffer brought onto the screen pixel by pixel in a
// fixed pseudo-random order, the same limited to a rectangle, and a fade of
// the palette to black.
#pragma once
#include <cstdint>

#include "lib/video.h"

namespace lib {

// Offsets a dissolve takes: a whole period of its generator holds 64001
// accepted values, so every pixel is covered and the first 1534 come again.
constexpr int DISSOLVE_STEPS = 65535;

// The order: b := b x 17 + 87 (mod 65536) from 0, values above 64000
// skipped. Returns the next accepted offset after b.
inline uint16_t next_dissolve_offset(uint16_t b) {
  do {
    b = uint16_t(b * 17u + 87u);
  } while (b > 64000);
  return b;
}

// Buffer src (1 to 5) onto the screen in the dissolve order. Leaves the
// screen selected as the target.
void dissolve_to_screen(ScreenBufferId src);

// Columns x0..x1 and rows y0..y1 (inclusive) of src onto the screen at
// (dx, dy) in the same order; with the low byte of skip_zero set, pixels of
// colour 0 leave the screen alone. Leaves the screen selected as the target.
void dissolve_rect(ScreenBufferId src, int x0, int y0, int x1, int y1, int dx, int dy, int skip_zero);

// DAC entries 0 to 254 from the loaded palette to black, one step a retrace;
// entry 255 and the loaded palette stay as they are.
void fade_out();

}  // namespace lib
