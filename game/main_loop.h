// The game's frame: one pass keeps the music going, checks for game over and
// the ending, runs the rules of the cell just left, composes the view into
// buffer 5 and shows it, runs the rules of the cell just entered and takes
// at most one command.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "game/flow.h"

namespace game {

constexpr int ending_exit_code = 222;

enum ArrivalState : uint8_t { arrival_idle = 0, arrival_due = 1, arrival_first_half_done = 2 };

struct StatusMessage {
  std::array<char, 79> text{};  // up to 78 bytes and a terminator
  uint8_t frames = 0;
};

extern int16_t exit_code;
extern uint8_t arrival_flag;
extern uint16_t step_counter;
extern uint8_t missile_tick;
extern uint8_t monster_killed;
extern uint8_t floor_overlay_toggle;
extern StatusMessage status_message;

// Any module shows a text on the status line for a number of frames.
void set_status_message(std::string_view text, uint8_t frames);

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
