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
int16_t wait_for_click();
void print_pointer_position();

// Keeps the song going while a wait loops (set by the music module).
void set_click_wait_hook(void (*keep_song_looping)());

}  // namespace lib
