// The companion programs' screen pieces: the whole-buffer copies (the same
// effect as the game's), the frame wipes and reveals, and the palette save
// and restore, which only this version of the library has.
//
// Frame ring k (0 to 99) is columns k and 319 - k over the full height and
// rows k and 199 - k from column k to column 319 - k; the hundred rings
// cover the screen. The wipes draw straight onto the screen through
// vga_memory, change no selection and pause step_delay milliseconds after
// each ring with the plain wait (not delay_scaled's factor of 6).
#pragma once
#include <cstdint>

#include "lib/video.h"

namespace companions {

using lib::copy_buffer;
using lib::show_buffer;

constexpr int frame_rings = 100;

// Fills the screen with colour ring by ring from the border inward.
void wipe_to_colour(uint8_t colour, uint8_t step_delay);
// Copies buffer 5 onto the screen ring by ring from the border inward.
void reveal_inward(uint8_t step_delay);
// Copies buffer 5 onto the screen from the middle outward: at step t (0 to
// 99) columns 99 - t and 220 + t, and rows 99 - t and 100 + t from column
// t + 1 to column 318 - t.
void reveal_outward(uint8_t step_delay);

// palette_work := palette_loaded, and back; the DAC is not touched.
void save_palette();
void restore_palette();

}  // namespace companions
