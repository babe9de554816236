#include "game/view/screen_wipes.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "lib/video.h"
#include "platform/trace.h"

namespace game {
namespace {

constexpr lib::ScreenBufferId back_buffer = 5;

struct Surfaces {
  uint16_t from = lib::surface_segment(back_buffer);
  uint16_t to = lib::surface_segment(lib::BUFFER_SCREEN);
  void copy(int sx, int sy, int dx, int dy) const {
    lib::write_pixel(to, lib::pixel_offset(dx, dy), lib::read_pixel(from, lib::pixel_offset(sx, sy)));
  }
};

void double_pixels(const Surfaces& s) {
  for (int j = 0; j < doubling_rows; ++j)
    for (int i = 0; i < doubling_columns; ++i) {
      const int x = doubling_x + 2 * i, y = 2 * j;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) s.copy(x, y, x + dx, y + dy);
    }
}

bool is_doubled_row(int r) {
  return std::find(std::begin(doubled_source_rows), std::end(doubled_source_rows), r) != std::end(doubled_source_rows);
}

// One source row onto screen row y. The column counter restarts with each
// row, and after every 22nd pixel that pixel goes once more into the next
// column; with_extra_columns false leaves those seven columns as the screen
// had them.
void enlarge_row(const Surfaces& s, int r, int y, bool with_extra_columns) {
  int x = enlarged_screen_x;
  for (int c = 0; c < enlarged_columns; ++c) {
    s.copy(enlarged_source_x + c, enlarged_source_y + r, x++, y);
    if (c % doubled_column_every == doubled_column_every - 1) {
      if (with_extra_columns) s.copy(enlarged_source_x + c, enlarged_source_y + r, x, y);
      ++x;
    }
  }
}

// "The extra pixels of the 22nd columns go into the first copy only" is read
// as: a doubled row's second copy keeps the columns where it lies, so the
// seven extra columns of that screen row are not written at all and show
// what the screen held before.
void enlarge(const Surfaces& s) {
  int y = 0;
  for (int r = 0; r < enlarged_rows; ++r) {
    enlarge_row(s, r, y++, true);
    if (is_doubled_row(r)) enlarge_row(s, r, y++, false);
  }
}

}  // namespace

void screen_wipe(int kind) {
  if (kind != wipe_pixel_doubling && kind != wipe_enlargement) return;
  if (platform::trace::enabled()) platform::trace::event("wipe", std::to_string(kind));
  const Surfaces s;
  if (kind == wipe_pixel_doubling) double_pixels(s);
  else enlarge(s);
}

}  // namespace game
