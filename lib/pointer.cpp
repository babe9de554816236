#include "lib/pointer.h"

#include "platform/console.h"
#include "platform/mouse.h"

namespace lib {

int16_t pointer_x = 0, pointer_y = 0;
int16_t pointer_button_state = 0;
int16_t pointer_press_count = 0, pointer_press_x = 0, pointer_press_y = 0;
uint8_t pointer_shown = 0, pointer_hidden = 0;
uint8_t pointer_debug = 0;

namespace {

void (*g_keep_song)() = nullptr;

// The driver's x is twice the screen pixel; the division rounds toward zero.
int16_t halve(int x) { return int16_t(x / 2); }

}  // namespace

void set_click_wait_hook(void (*keep_song_looping)()) { g_keep_song = keep_song_looping; }

void pointer_reset() {
  platform::mouse::reset();
  pointer_hidden = 1;
  pointer_shown = 0;
}

void pointer_set_page(int) {}  // a single display page: nothing to select

void pointer_show() {
  if (pointer_hidden != 1) return;
  platform::mouse::show();
  pointer_shown = 1;
  pointer_hidden = 0;
}

void pointer_hide() {
  // Repeated hides reach the driver once, so a single pointer_show undoes them all.
  if (pointer_shown != 1) return;
  platform::mouse::hide();
  pointer_hidden = 1;
  pointer_shown = 0;
}

int16_t pointer_read() {
  auto s = platform::mouse::state();
  // Only x is halved: a driver x of 639 gives column 319.
  pointer_x = halve(s.x);
  pointer_y = int16_t(s.y);
  return pointer_x;
}

int16_t pointer_buttons() { return int16_t(platform::mouse::state().buttons); }

void pointer_left_press_info() { pointer_press_info(0); }

void pointer_press_info(int button) {
  auto info = platform::mouse::press_info(button);
  pointer_button_state = int16_t(info.buttons);
  pointer_press_count = int16_t(info.count);
  pointer_press_x = halve(info.x);
  pointer_press_y = int16_t(info.y);
}

int16_t wait_for_click() { return wait_for_click_calling(nullptr); }

int16_t wait_for_click_calling(void (*each_pass)()) {
  // A button still held from the last click never counts as a new one.
  do {
    pointer_button_state = pointer_buttons();
  } while (pointer_button_state != 0);
  do {
    if (g_keep_song) g_keep_song();
    pointer_read();
    if (each_pass) each_pass();
    pointer_button_state = pointer_buttons();
  } while (pointer_button_state == 0);
  return pointer_button_state;
}

void print_pointer_position() {
  // Prints the last stored position without asking the driver.
  if (pointer_debug == 0) return;
  platform::console::gotoxy(1, 6);
  platform::console::cprintf_int("%3d", pointer_x);
  platform::console::gotoxy(1, 7);
  platform::console::cprintf_int("%3d", pointer_y);
}

}  // namespace lib
