#include "game/screens/puzzles.h"

#include <array>
#include <string>

#include "game/commands/player_commands.h"
#include "game/screens/screen_parts.h"
#include "game/sound_effects.h"
#include "game/view/floor_graphics.h"
#include "lib/message_pages.h"
#include "lib/music.h"
#include "lib/pictures.h"
#include "lib/pointer.h"
#include "lib/random.h"
#include "lib/video.h"
#include "platform/trace.h"

namespace game {

std::function<int(int n)> puzzle_random = lib::random_below;

void reset_puzzle_random() { puzzle_random = lib::random_below; }

namespace {

using screens::PressLatch;
using screens::draw_arrow_pointer;
using screens::read_pointer_within;

constexpr lib::ScreenBufferId back_buffer = 5;
constexpr lib::ScreenBufferId background = wall_kit_1_buffer;
constexpr lib::ScreenBufferId piece_buffer = monster_sheet_buffer;
constexpr int right_button_alone = 2;
constexpr int none_held = 99;
constexpr uint8_t sound_moved = 29, sound_opened = 28;

bool inside(int v, int above, int below) { return above < v && v < below; }

void trace_numbers(const std::string& what, const int* values, int count) {
  std::string details = what;
  for (int i = 0; i < count; ++i) details += " " + std::to_string(values[i]);
  platform::trace::event("puzzle", details);
}

uint8_t finish(const char* name, uint8_t result) {
  platform::trace::event("puzzle", std::string(name) + " " + std::to_string(result));
  settle_clicks_after_screen();
  return result;
}

// --- The wire puzzle ------------------------------------------------------------

constexpr int wire_bottom_y = 116, wire_above_y = 71;

struct Wires {
  std::array<int, puzzle_wires> target{}, conn{}, yend{};
  int held = none_held;
  int held_colour = wire_colours[0];

  int right_ones() const {
    int n = 0;
    for (int i = 0; i < puzzle_wires; ++i) n += conn[size_t(i)] == target[size_t(i)] ? 1 : 0;
    return n;
  }
};

int wire_y(int i) { return wire_top_y + wire_spacing * i; }
// The wire or socket a y between 72 and 115 points at.
int wire_at(int y) { return (y - 72) / wire_spacing; }

void draw_wires(const Wires& w) {
  const uint16_t seg = lib::surface_segment(back_buffer);
  for (int i = 0; i < puzzle_wires; ++i) {
    if (i == w.held) continue;
    int yend = w.yend[size_t(i)];
    lib::draw_line(wire_left_x, wire_y(i), wire_right_x, yend, wire_colours[i], seg);
    lib::draw_line(wire_left_x + 1, wire_y(i) + 2, wire_right_x - 1, yend + 1, 0, seg);
  }
}

// The meter's needle trembles a little even when nothing changes.
void draw_meter(int right_ones) {
  const uint16_t seg = lib::surface_segment(back_buffer);
  int x_end = 228 + 10 * right_ones + puzzle_random(3);
  for (int y = 103; y <= 108; ++y) lib::draw_line(227, y, x_end, y, wire_meter_colour, seg);
}

void show_mechanism_opening() {
  for (int i = 0; i <= 6; ++i) {
    lib::load_archive_picture(i, back_buffer, "NPGS.000", 0);
    lib::copy_rect(back_buffer, 0, 0, 320, 120, lib::BUFFER_SCREEN, 0, 0);
    lib::delay_scaled(200);
  }
  lib::delay_scaled(2500);
}

// True when the click gave up; otherwise it may pick up or plug in a wire.
bool click_wires(Wires& w, int x, int y) {
  if (inside(x, 293, 318) && inside(y, 95, 116)) return true;
  if (!inside(y, wire_above_y, wire_bottom_y)) return false;
  if (inside(x, 37, 49) && w.held == none_held) {
    int i = wire_at(y);
    w.held = i;
    w.conn[size_t(i)] = none_held;
    w.held_colour = wire_colours[i];
  } else if (inside(x, 104, 119) && w.held != none_held) {
    int s = wire_at(y);
    w.yend[size_t(w.held)] = wire_y(s);
    w.conn[size_t(w.held)] = s;
    w.held = none_held;
  }
  return false;
}

// --- The slider lock ------------------------------------------------------------

int row_top(int r) { return slider_first_row_y + slider_row_spacing * r; }

// The row whose band holds y, or -1.
int row_at(int y) {
  for (int r = 0; r < slider_rows; ++r)
    if (inside(y, row_top(r), row_top(r) + 30)) return r;
  return -1;
}

void draw_rows(const std::array<int, slider_rows>& pos) {
  for (int r = 0; r < slider_rows; ++r) {
    const int left = pos[size_t(r)];
    for (int n = 0; n < left; ++n)
      lib::copy_rect_transparent(piece_buffer, 0, 0, slider_piece_w, slider_piece_h, back_buffer,
                                 slider_left_x + slider_step * n, row_top(r));
    for (int n = 0; n < slider_pieces - left; ++n)
      lib::copy_rect_transparent(piece_buffer, 0, 0, slider_piece_w, slider_piece_h, back_buffer,
                                 slider_right_x - slider_step * n, row_top(r));
  }
}

// A click on the left pieces sends one back to the right, else a click on
// the right pieces brings one to the left.
void click_row(int& pos, int x) {
  if (pos > 0 && inside(x, 36, 36 + slider_step * pos)) --pos;
  else if (inside(x, 308 - slider_step * (slider_pieces - pos), 308)) ++pos;
  else return;
  play_sound_slot(sound_moved);
}

}  // namespace

uint8_t wire_puzzle() {
  platform::trace::event("screen", "wire_puzzle");
  Wires w;
  for (int i = 0; i < puzzle_wires; ++i) {
    w.target[size_t(i)] = puzzle_random(puzzle_wires);
    w.conn[size_t(i)] = i;
    w.yend[size_t(i)] = wire_y(i);
  }
  trace_numbers("wire targets", w.target.data(), puzzle_wires);
  PressLatch latch;
  lib::load_raw_picture(background, "NK001.PIC");
  lib::copy_rect(background, 0, 0, 320, 120, back_buffer, 0, 0);
  lib::copy_buffer(back_buffer, background);
  uint8_t result = 0;
  for (;;) {
    lib::keep_song_looping();
    lib::copy_buffer(background, back_buffer);
    draw_wires(w);
    const int right_ones = w.right_ones();
    draw_meter(right_ones);
    read_pointer_within(308, 190);
    if (w.held != none_held)
      lib::draw_line(wire_left_x, wire_y(w.held), lib::pointer_x, lib::pointer_y, w.held_colour,
                     lib::surface_segment(back_buffer));
    if (right_ones == puzzle_wires) lib::pointer_y = 20;
    draw_arrow_pointer();
    lib::show_buffer(back_buffer);
    if (right_ones == puzzle_wires) {
      lib::delay_scaled(200);
      show_mechanism_opening();
      result = 1;
      break;
    }
    if (latch.new_press(lib::pointer_buttons()) == 0) continue;
    if (click_wires(w, lib::pointer_x, lib::pointer_y)) break;
  }
  load_floor_kit(1);
  return finish("wire", result);
}

uint8_t slider_puzzle() {
  platform::trace::event("screen", "slider_puzzle");
  // Taken first: line 0 is also where numbered file names get built.
  const lib::TextLine& line = lib::text_lines[0];
  const std::array<int, slider_rows> target = {uint8_t(line[0]), uint8_t(line[1]), uint8_t(line[2])};
  std::array<int, slider_rows> pos{};
  for (int& p : pos) p = puzzle_random(slider_pieces);
  trace_numbers("slider start", pos.data(), slider_rows);
  PressLatch latch;
  lib::load_mcp_picture(back_buffer, piece_buffer, "NP38", 1);
  lib::load_mcp_picture(back_buffer, background, "NP37", 1);
  uint8_t result = 0;
  for (;;) {
    lib::copy_buffer(background, back_buffer);
    draw_rows(pos);
    read_pointer_within(300, 184);
    draw_arrow_pointer();
    lib::show_buffer(back_buffer);
    if (pos == target) {
      lib::delay_scaled(400);
      result = 1;
      play_sound_slot(sound_opened);
      lib::delay_scaled(400);
      break;
    }
    int press = latch.new_press(lib::pointer_buttons());
    if (press == 0) continue;
    if (press == right_button_alone) break;
    if (int r = row_at(lib::pointer_y); r >= 0) click_row(pos[size_t(r)], lib::pointer_x);
  }
  load_floor_kit(1);
  load_monster_sheet();
  return finish("slider", result);
}

}  // namespace game
