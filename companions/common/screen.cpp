#include "companions/common/screen.h"

#include "lib/music.h"

namespace companions {

namespace {

constexpr int last_column = lib::screen_width - 1, last_row = lib::screen_height - 1;
constexpr lib::ScreenBufferId revealed = 5;

// What a wipe puts on the screen: one colour, or the same pixel of buffer 5.
struct Paint {
  const uint8_t* from = nullptr;
  uint8_t colour = 0;
};

void put(const Paint& paint, int x, int y) {
  uint16_t off = lib::pixel_offset(x, y);
  lib::write_pixel(lib::vga_memory.seg, uint16_t(lib::vga_memory.off + off), paint.from ? paint.from[off] : paint.colour);
}

// Columns `column` and its mirror over the full height, then rows `row` and
// its mirror from first to last.
void paint_ring(const Paint& paint, int column, int row, int first, int last) {
  for (int y = 0; y <= last_row; ++y) {
    put(paint, column, y);
    put(paint, last_column - column, y);
  }
  for (int x = first; x <= last; ++x) {
    put(paint, x, row);
    put(paint, x, last_row - row);
  }
}

void inward(const Paint& paint, uint8_t step_delay) {
  for (int k = 0; k < frame_rings; ++k) {
    paint_ring(paint, k, k, k, last_column - k);
    lib::delay_ms(step_delay);
  }
}

Paint buffer_5() { return Paint{lib::surface_base(lib::surface_segment(revealed))}; }

}  // namespace

void wipe_to_colour(uint8_t colour, uint8_t step_delay) { inward(Paint{nullptr, colour}, step_delay); }

void reveal_inward(uint8_t step_delay) { inward(buffer_5(), step_delay); }

void reveal_outward(uint8_t step_delay) {
  const Paint paint = buffer_5();
  for (int t = 0; t < frame_rings; ++t) {
    int k = frame_rings - 1 - t;
    paint_ring(paint, k, k, t + 1, last_column - 1 - t);
    lib::delay_ms(step_delay);
  }
}

void save_palette() { lib::copy_palette(0); }
void restore_palette() { lib::copy_palette(1); }

}  // namespace companions
