#include "companions/common/picture_effects.h"

#include <algorithm>

#include "lib/dissolve.h"
#include "lib/music.h"
#include "lib/pointer.h"
#include "lib/random.h"
#include "platform/machine.h"

namespace companions {

std::array<int16_t, drip_columns> drip_heights{};
std::array<Star, star_count> stars{};

namespace {

using lib::ScreenBufferId;

constexpr ScreenBufferId zoom_source = 1, zoom_frame = 5;
constexpr int zoom_pause = 50;
constexpr int rows = lib::screen_height, last_column = lib::screen_width - 1;

uint8_t* pixels_of(ScreenBufferId id) { return lib::surface_base(lib::surface_segment(id)); }
// The screen pixel at a 16-bit offset from vga_memory, wrapping inside its segment.
uint8_t& screen_at(uint16_t off) {
  return lib::surface_base(lib::vga_memory.seg)[uint16_t(lib::vga_memory.off + off)];
}

// Every step-th pixel of every step-th row of buffer 1, `columns` x `rows_taken`
// of them, into buffer 5 with its top left corner at (x, y).
void draw_shrunk(int step, int columns, int rows_taken, int x, int y) {
  const uint8_t* from = pixels_of(zoom_source);
  uint8_t* to = pixels_of(zoom_frame);
  for (int r = 0; r < rows_taken; ++r)
    for (int c = 0; c < columns; ++c) to[lib::pixel_offset(x + c, y + r)] = from[lib::pixel_offset(c * step, r * step)];
}
void draw_quarter() { draw_shrunk(4, 80, 49, 120, 77); }
void draw_half() { draw_shrunk(2, 160, 99, 79, 52); }

void show_stage(void (*draw)()) {
  draw();
  lib::show_buffer(zoom_frame);
  lib::delay_scaled(zoom_pause);
}

bool left_pressed() {
  lib::pointer_left_press_info();
  return lib::pointer_press_count != 0;
}

// Screen column `to` := column `from` of buffer 1, full height.
void copy_column_to_screen(int from, int to) {
  const uint8_t* src = pixels_of(zoom_source);
  for (int y = 0; y < rows; ++y) screen_at(lib::pixel_offset(to, y)) = src[lib::pixel_offset(from, y)];
}

void scroll_columns() {
  lib::show_buffer(zoom_source);
  int from = 1, to = 0;
  do {
    copy_column_to_screen(from++, to++);
    if (from > last_column) {
      from = 1;
      to = 0;
      lib::show_buffer(zoom_source);
      platform::machine::show_stage();
    }
  } while (!left_pressed());
}

void scroll_halves() {
  constexpr int shift_max = 300;
  lib::show_buffer(zoom_source);
  int shift = 0;
  do {
    for (int x = shift; x <= last_column; x += 2) copy_column_to_screen(x, x - shift);
    platform::machine::show_stage();
    if (++shift > shift_max) {
      shift = 0;
      lib::dissolve_to_screen(zoom_source);
    }
  } while (!left_pressed());
}

void strip_column(ScreenBufferId src, int column) { lib::copy_rect(src, column, 0, 1, rows, lib::BUFFER_SCREEN, column, 0); }

bool all_dripped() {
  return std::all_of(drip_heights.begin(), drip_heights.end(), [](int16_t h) { return h >= rows; });
}

constexpr int star_colour_limit = 140;

void new_star(Star& s) {
  s.x = int16_t(last_column);
  s.y = int16_t(lib::random_below(rows));
  s.speed = uint8_t(lib::random_below(256));
}

void move_stars() {
  for (Star& s : stars) {
    plot_star(s.x, s.y, 0);
    s.x = int16_t(s.x - ((s.speed >> 5) + 1));
    if (s.x < 0) new_star(s);
    plot_star(s.x, s.y, uint8_t(s.speed >> 4));
  }
}

}  // namespace

void show_zoom_effect(int kind) {
  lib::pointer_left_press_info();
  switch (int16_t(kind)) {
    case ZOOM_IN:
      lib::fill_buffer(0, zoom_frame);
      show_stage(&draw_quarter);
      show_stage(&draw_half);
      break;
    case ZOOM_OUT:
      lib::fill_buffer(0, zoom_frame);
      show_stage(&draw_half);
      lib::fill_buffer(0, zoom_frame);
      show_stage(&draw_quarter);
      break;
    case ZOOM_SCROLL_COLUMNS: scroll_columns(); break;
    case ZOOM_SCROLL_HALVES: scroll_halves(); break;
    default: break;
  }
}

void drip_reveal(ScreenBufferId src) {
  for (int16_t& h : drip_heights) h = int16_t(1 + lib::random_below(5));
  do {
    for (int c = 0; c < drip_columns; ++c) {
      int16_t& h = drip_heights[size_t(c)];
      h = int16_t(std::min(h + lib::random_below(5), rows));
      lib::copy_rect(src, c, 0, 1, h, lib::BUFFER_SCREEN, c, 0);
    }
    // The pass has no pause of its own; a window shows each one.
    platform::machine::show_stage();
  } while (!all_dripped());
}

void blind_wipe(ScreenBufferId src, uint8_t from_right, uint8_t clear_first) {
  if (int8_t(clear_first) > 0) lib::fill_buffer(0, src);
  const int step = from_right == 0 ? 1 : -1;
  std::array<int, blind_strips> column{};
  for (int k = 0; k < blind_strips; ++k) column[size_t(k)] = from_right == 0 ? blind_strip_width * k : last_column - blind_strip_width * k;
  for (int pass = 0; pass < blind_strip_width; ++pass) {
    lib::wait_retrace();
    for (int& c : column) {
      strip_column(src, c);
      c += step;
    }
  }
}

void run_starfield() {
  for (Star& s : stars) new_star(s);
  do {
    lib::keep_song_looping();
    lib::wait_retrace();
    move_stars();
    lib::pointer_button_state = lib::pointer_buttons();
  } while (lib::pointer_button_state == 0);
  do {
    lib::pointer_button_state = lib::pointer_buttons();
  } while (lib::pointer_button_state > 0);
}

void plot_star(int x, int y, uint8_t colour) {
  uint8_t& pixel = screen_at(lib::pixel_offset(x, y));
  if (pixel <= star_colour_limit) pixel = colour;
}

}  // namespace companions
