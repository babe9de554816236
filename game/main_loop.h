// The game's frame: one pass keeps the music going, checks for game over and
// the ending, runs the rules of the cell just left, composes the view into
// buffer 5 and shows it, runs the rules of the cell just entered and takes
// at most one command.
#pragma once
#include "game/flow.h"
#include "game/state.h"

namespace game {

// Hunger, thirst, poison and illness on every 31st arrival.
void run_hunger_tick();

// The rules of the cell the slots still describe (the one just left).
void run_first_arrival_half();
// The rules of the cell entered; true when the frame ends here (a fall).
bool run_second_arrival_half();

// Counts down cool-downs (marking the waiting heroes' buttons) and face timers.
void count_down_hero_timers();

// Reads the pointer, clamps it, and draws the game's own pointer into buffer 5.
void draw_game_pointer();

Flow run_frame();
Flow run_main_loop();

void reset_main_loop_state();

}  // namespace game
