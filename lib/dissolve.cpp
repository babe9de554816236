#include "lib/dissolve.h"

#include <algorithm>

#include "platform/machine.h"
#include "platform/vga.h"

namespace lib {

namespace {

// A window shows the dissolve at this many stages; the copy itself has no pause.
constexpr int shown_stages = 12;
constexpr int offsets_per_stage = DISSOLVE_STEPS / shown_stages + 1;

constexpr int faded_entries = 255;

// Runs the dissolve order, handing every accepted offset to copy and letting
// a window show the screen now and then.
template <typename Copy>
void run_dissolve(Copy copy) {
  uint16_t b = 0;
  for (int step = 1; step <= DISSOLVE_STEPS; ++step) {
    b = next_dissolve_offset(b);
    copy(b);
    if (step % offsets_per_stage == 0) platform::machine::show_stage();
  }
  platform::machine::show_stage();
}

}  // namespace

void dissolve_to_screen(ScreenBufferId src) {
  const uint8_t* from = surface_base(surface_segment(src));
  select_target(BUFFER_SCREEN);
  uint8_t* to = surface_base(vga_memory.seg);
  run_dissolve([&](uint16_t b) {
    // Offset 64000 lies past the picture: it counts but copies nothing.
    if (b < surface_bytes) to[b] = from[b];
  });
}

void dissolve_rect(ScreenBufferId src, int x0, int y0, int x1, int y1, int dx, int dy, int skip_zero) {
  const uint8_t* from = surface_base(surface_segment(src));
  select_target(BUFFER_SCREEN);
  uint8_t* to = surface_base(vga_memory.seg);
  const bool skip = (skip_zero & 0xFF) != 0;
  // Unsigned comparisons, as the bounds are taken: a negative bound admits nothing below it.
  const auto ux0 = unsigned(x0), ux1 = unsigned(x1), uy0 = unsigned(y0), uy1 = unsigned(y1);
  run_dissolve([&](uint16_t b) {
    const unsigned column = b % unsigned(screen_width), row = b / unsigned(screen_width);
    if (column < ux0 || column > ux1 || row < uy0 || row > uy1) return;
    const uint8_t pixel = from[b];
    if (skip && pixel == 0) return;
    // 16-bit offsets: a copy placed past the end wraps inside the screen's segment.
    to[pixel_offset(dx + int(column - ux0), dy + int(row - uy0))] = pixel;
  });
}

void fade_out() {
  palette_work = palette_loaded;
  const int steps = *std::max_element(palette_work.begin(), palette_work.end());
  for (int i = 0; i < steps; ++i) {
    for (uint8_t& c : palette_work)
      if (c != 0) --c;
    platform::vga::load_dac_block(0, faded_entries, palette_work.data());
    wait_retrace();
  }
}

}  // namespace lib
