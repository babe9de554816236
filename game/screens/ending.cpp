#include "game/screens/ending.h"

#include <string>

#include "game/screens/screen_parts.h"
#include "game/sound_effects.h"
#include "game/view/floor_graphics.h"
#include "game/world/world_tick.h"
#include "lib/dissolve.h"
#include "lib/dsp_driver.h"
#include "lib/music.h"
#include "lib/pictures.h"
#include "lib/pointer.h"
#include "lib/random.h"
#include "lib/video.h"
#include "platform/machine.h"
#include "platform/trace.h"

namespace game {

namespace {

constexpr lib::ScreenBufferId first_picture = 1, second_picture = 2, back_buffer = 5;
constexpr lib::ScreenBufferId scratch = picture_scratch_buffer;

constexpr int opening_song = 15, closing_song = 40;
constexpr int bell_sound = 41, last_sound = 45;

struct FigureFrame {
  int sx, sy, w, h, dx, dy;
};

// Far over the hall the figure comes nearer, larger with every frame, and
// leaves by the left edge.
constexpr std::array<FigureFrame, 13> figure_frames = {{
    {1, 1, 31, 37, 195, 32},
    {1, 1, 31, 37, 187, 33},
    {1, 1, 31, 37, 171, 36},
    {33, 1, 42, 49, 154, 33},
    {33, 1, 42, 49, 142, 38},
    {78, 1, 52, 70, 128, 30},
    {78, 1, 52, 70, 117, 34},
    {132, 1, 90, 92, 86, 24},
    {0, 72, 131, 120, 28, 35},
    {17, 72, 114, 120, 0, 37},
    {45, 72, 86, 120, 0, 44},
    {87, 72, 44, 120, 0, 48},
    {108, 72, 23, 120, 0, 47},
}};
constexpr int figure_frame_pause = 40;
constexpr int figure_gone_pause = 1500;

// The right part of the hall slides right two pixels a step; the gap fills
// with single columns taken just left of the seam.
constexpr int slide_steps = 50;
constexpr int slide_left = 60;
constexpr int smear_first_column = 55, smear_columns = 4;

constexpr int page_pause = 1000;
constexpr int view_strip_height = 120;
constexpr int walk_pause = 300;
constexpr int after_walk_pause = 800;
constexpr int slide_show_pause = 1600;
constexpr int after_sound_pause = 100;

void trace_ending(const char* what) { platform::trace::event("ending", what); }

void wait_for_sound() {
  if (!sound_may_play()) return;
  lib::sb_wait_while_playing();
  lib::delay_scaled(after_sound_pause);
}

void narrate(const std::string& name) {
  load_voice(name.c_str());
  play_voice();
  wait_for_sound();
}

// The ending loads its sounds whatever the swap slot holds.
void sound_and_wait(int k) {
  load_swap_sound(k);
  play_sound_slot(swap_sound_slot);
  wait_for_sound();
}

void load_picture(lib::ScreenBufferId dst, const std::string& stem, bool with_palette) {
  lib::load_mcp_picture(scratch, dst, stem.c_str(), with_palette ? 1 : 0);
}

void fade_to_black() {
  lib::fade_out();
  lib::fill_buffer(0, lib::BUFFER_SCREEN);
}

void show_figure() {
  for (size_t i = 0; i < figure_frames.size(); ++i) {
    const FigureFrame& f = figure_frames[i];
    lib::copy_buffer(first_picture, back_buffer);
    if (i == 0) play_sound_slot(swap_sound_slot);
    lib::copy_rect_transparent(second_picture, f.sx, f.sy, f.w, f.h, back_buffer, f.dx, f.dy);
    lib::show_buffer(back_buffer);
    lib::delay_scaled(figure_frame_pause);
  }
  lib::copy_buffer(first_picture, back_buffer);
  lib::show_buffer(back_buffer);
  lib::delay_scaled(figure_gone_pause);
}

void slide_hall_open() {
  for (int k = 0; k < slide_steps; ++k) {
    lib::copy_rect(first_picture, slide_left, 0, lib::screen_width - slide_left - 2 * k, lib::screen_height,
                   back_buffer, slide_left + 2 * k, 0);
    const int column = smear_first_column + lib::random_below(smear_columns);
    lib::copy_rect(first_picture, column, 0, 1, lib::screen_height, back_buffer, slide_left + 1 + 2 * k, 0);
    lib::show_buffer(back_buffer);
    platform::machine::show_stage();  // a window shows every step; nothing waits
  }
}

void opening() {
  fade_to_black();
  load_picture(first_picture, "NPE1", true);
  load_picture(second_picture, "NPE2", false);
  lib::apply_palette();
  load_swap_sound(bell_sound);
  lib::start_song(opening_song);
  show_figure();
  slide_hall_open();
}

// The palette of the first page goes into the loaded palette unapplied: the
// fade after the pages starts from it.
void first_pages() {
  load_picture(first_picture, "NPE3", true);
  load_picture(second_picture, "NPE4", false);
  lib::dissolve_rect(first_picture, 0, 0, 200, 199, 0, 0, 1);
  lib::delay_scaled(page_pause);
  lib::dissolve_rect(second_picture, 0, 0, lib::screen_width - 1, lib::screen_height - 1, 0, 0, 1);
  for (int n = 1; n <= 6; ++n) narrate(screens::numbered_name("NA", n, ".VOC"));
  lib::wait_for_click();
}

void show_view_strip(lib::ScreenBufferId src) {
  lib::copy_rect(src, 0, 0, lib::screen_width, view_strip_height, lib::BUFFER_SCREEN, 0, 0);
}

// Over the party's own view, in the floor's palette.
void pages_over_the_view() {
  fade_to_black();
  load_floor_kit(3);
  world_tick();
  lib::show_buffer(back_buffer);
  load_picture(first_picture, "NPE5", false);
  load_picture(second_picture, "NPE6", false);
  show_view_strip(first_picture);
  lib::delay_scaled(page_pause);
  show_view_strip(second_picture);
  load_floor_kit(3);
  narrate("NA7.VOC");
  lib::wait_for_click();
  // The narration took the monster sheet's buffer.
  load_monster_sheet();
}

void last_walk() {
  for (const EndingView& v : ending_walk) {
    party_facing = v.facing;
    party_cell = v.cell;
    world_tick();
    lib::show_buffer(back_buffer);
    lib::delay_scaled(walk_pause);
  }
  sound_and_wait(bell_sound);
  lib::delay_scaled(after_walk_pause);
}

void dissolve_picture(int n) {
  load_picture(first_picture, screens::numbered_name("NPE", n), false);
  lib::dissolve_to_screen(first_picture);
}

void closing_slide_show() {
  fade_to_black();
  lib::start_song(closing_song);
  load_picture(first_picture, "NPE7", true);
  lib::apply_palette();
  lib::dissolve_to_screen(first_picture);
  lib::delay_scaled(slide_show_pause);
  for (int n = 8; n <= 10; ++n) {
    dissolve_picture(n);
    lib::delay_scaled(slide_show_pause);
  }
  dissolve_picture(11);
  narrate("NA0.VOC");
  lib::wait_for_click();
  dissolve_picture(12);
  sound_and_wait(bell_sound);
  narrate("NA8.VOC");
  lib::wait_for_click();
  load_swap_sound(last_sound);
  play_sound_slot(swap_sound_slot);
  fade_to_black();
  wait_for_sound();
}

}  // namespace

void play_ending() {
  trace_ending("start");
  const int16_t cell = party_cell, floor = current_floor, facing = party_facing;
  opening();
  first_pages();
  pages_over_the_view();
  last_walk();
  closing_slide_show();
  load_floor_kit(3);
  party_cell = cell;
  current_floor = floor;
  party_facing = facing;
  load_monster_sheet();
  screens::end_screen();
  trace_ending("end");
}

}  // namespace game
