// The mouse pointer over the driver: position in screen pixels, buttons, the
// left-button press record, show and hide without nesting, the click wait.
#pragma once
#include <cstdint>

namespace lib {

extern int16_t pointer_x, pointer_y;
extern int16_t pointer_button_state;
extern int16_t pointer_press_count, pointer_press_x, pointer_press_y;
extern uint8_t pointer_shown, pointer_hidden;
extern uint8_t pointer_debug;

void pointer_reset();
void pointer_set_page(int page);
void pointer_show();
void pointer_hide();
int16_t pointer_read();
int16_t pointer_buttons();
void pointer_left_press_info();
// Driver service 5 for one button (0 left, 1 right): the buttons held now,
// that button's presses since the last query and where the last one was.
void pointer_press_info(int button);
int16_t wait_for_click();
// The click wait with one more call in its poll loop, after the position is read.
int16_t wait_for_click_calling(void (*each_pass)());
void print_pointer_position();

// Keeps the song going while a wait loops (set by the music module).
void set_click_wait_hook(void (*keep_song_looping)());

}  // namespace lib
