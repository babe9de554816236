// The one palette of the game's pictures. Every floor's first wall kit
// carries it, and everything drawn without a palette of its own (the other
// kit, backgrounds, sheets, icons, banks, boxes) is painted in it.
//
// Its layout: sixteen basic colours, then ramps from dark to light, each a
// material or a hue. The frequent ramps lie at indices up to C0h, which the
// run-length pictures store in one byte.
#pragma once
#include <algorithm>
#include <cstdint>

#include "lib/video.h"

namespace datagen::palette {

struct Ramp {
  uint8_t first;
  uint8_t count;
  // Level 0 is the darkest; levels outside the ramp are clamped to it.
  constexpr uint8_t at(int level) const { return uint8_t(first + std::clamp(level, 0, count - 1)); }
  constexpr uint8_t lightest() const { return uint8_t(first + count - 1); }
  constexpr bool holds(uint8_t index) const { return index >= first && index < first + count; }
};

// The basic colours 0 to 15: black, blue, green, cyan, red, magenta, brown,
// light grey, dark grey, then the light forms of the first seven, white.
constexpr uint8_t black = 0;
constexpr uint8_t dark_red = 4;
constexpr uint8_t light_grey = 7;
constexpr uint8_t dark_grey = 8;
constexpr uint8_t light_green = 10;
constexpr uint8_t yellow = 14;
constexpr uint8_t white = 15;

constexpr Ramp grey{16, 16};     // neutral, 31 is white
constexpr Ramp stone{32, 16};    // cool blue-grey stone
constexpr Ramp sand{48, 16};     // sandstone and plaster
constexpr Ramp wood{64, 16};     // wood and earth
constexpr Ramp red{80, 16};      // blood, rust, red cloth
constexpr Ramp moss{96, 8};      // moss and slime
constexpr Ramp blue{104, 16};    // water, glass, cold magic
constexpr Ramp gold{120, 16};    // brass, gold, candle light
constexpr Ramp crimson{136, 16};  // dark red-violet
constexpr Ramp skin{152, 16};
constexpr Ramp purple{168, 16};
constexpr Ramp teal{184, 8};
// Above C0h: each pixel that does not start a run costs two packed bytes.
constexpr Ramp fire{192, 16};
constexpr Ramp ice{208, 16};
constexpr Ramp bone{224, 16};
constexpr Ramp grass{240, 15};

// Indices the programs draw with themselves.
constexpr uint8_t transparent = 0;
constexpr uint8_t text_shadow = 0;
constexpr uint8_t text_status = 31;     // status line and numbers: bright
constexpr uint8_t text_highlight = 15;
constexpr uint8_t dialog_fill = 20;     // the developer screen's background
constexpr uint8_t meter = 8;
constexpr uint8_t wire_colours[5] = {10, 42, 74, 90, 112};
constexpr uint8_t spell_cost_text = 65;
constexpr uint8_t option_text = 10;
constexpr uint8_t file_prompt_text = 4;
constexpr uint8_t game_over_curtain = 143;
constexpr uint8_t typewriter = 255;     // typed texts and answers: white

// 768 six-bit values.
const lib::Palette& game_palette();

// The game palette in the dark ("NDPAL1.PAL"): every colour at a fraction
// of its brightness, with a cold cast, but for the colours the program
// writes its texts in, which stay readable.
const lib::Palette& dark_palette();
constexpr int dark_palette_percent = 35;

// The nearest index of the whole palette to a six-bit colour (indices 1 to
// 255: 0 stays for transparency).
uint8_t nearest(int r, int g, int b);

}  // namespace datagen::palette
