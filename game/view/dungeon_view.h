// The party's first-person view: painted into the back buffer (screen
// buffer 5) from scratch on every call, back to front from the view slots,
// over the background of buffer 4, with the compass, the flickering panel
// ornament, the splashes and the last damage number on the panel.
#pragma once
#include <cstdint>

namespace game {

// The animations of the view run in its calls (main-loop frames and world
// ticks alike). All start at 0 and live for the whole run.
extern uint8_t square_anim_counter;  // 0 to 4: an event square's first frame, 5 to 10 its second
extern uint8_t flicker_frame;        // the panel ornament's frame, 0 to 4
extern uint8_t flicker_timer;        // calls since it changed
extern uint8_t flicker_previous;
extern uint8_t party_hit_splash;     // 1 to 6: the frame of the splash over the view
extern uint8_t impact_splash;        // 1 to 3: the frame of a missile's impact
extern uint8_t strike_pause;         // counts 1 to 10 after a blow; the next blow waits for 0
extern int16_t damage_number;        // the damage last dealt to a monster
extern uint8_t damage_number_timer;  // while not 0 the number shows

// Computing the view slots comes first; the caller shows buffer 5.
void draw_dungeon_view();

// Shows a damage number on the next eight calls of the view.
void show_damage_number(int16_t damage);

// Every counter of the view back to 0, as at the start of a run.
void reset_view_state();

}  // namespace game
