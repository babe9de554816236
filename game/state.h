// The game's shared state: the exit code, the arrival of a step, the step
// counter, the status line and the few flags that several subsystems set
// and the frame reads. It sits at the bottom of the game, so every folder
// may include it without reaching into the frame's own files.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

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

// Set at start-up: whether the EMS store is in use, and which scenery bank
// each EMS slot holds (the scenery-bank events swap them).
extern int16_t ems_ready;
extern std::array<uint8_t, 40> slot_bank_numbers;

// Any module shows a text on the status line for a number of frames.
void set_status_message(std::string_view text, uint8_t frames);

// The per-game part of this state back to its start.
void reset_game_state();

}  // namespace game
