// What the cell events and the clicks on the things ahead hand over to
// modules not built yet: the spell effects, the message
// screens, the special events, puzzles, chests, trades and conversations.
// Each does nothing (or returns "nothing happened") until its module
// replaces it.
//
// Each call is noted in `handovers` ("name arg arg ..."), the last few
// kept, so that the hand-overs can be checked before their modules exist.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

namespace game::pending {

extern std::deque<std::string> handovers;
constexpr size_t handovers_kept = 32;

// What the stubs answer meanwhile: nothing solved, taken or typed.
struct StubAnswers {
  uint16_t riddle_answer = 0;
  uint8_t puzzle_solved = 0;
  int chest_result = 0;
  int trade_result = 0;
};
extern StubAnswers stub_answers;


// Spells.
void spell_effect(int kind);

// Message screens.
void show_scroll_message(int file, int record);
void show_dialog_message(int file, int record);
void ask_yes_no(int file, int record);
void show_scene_message(int file, int record, int picture, int skip_colour_0);
void show_view_picture(int picture);
void show_portrait_picture(int picture);
uint16_t ask_riddle(int file, int record);

// Special events, scripted outcomes, party effects.
void run_special_event(int number);
void apply_scripted_outcome(int number);
void apply_party_effect(int number);

// Puzzles (non-zero when solved), chests and trades (above 0 when done), conversations.
uint8_t slider_puzzle();
uint8_t wire_puzzle();
int reward_chest(int kind, int item);
int trade_scene(int wanted_icon, uint8_t picture, uint8_t message_file, uint8_t message, int reward_kind,
                int reward_target, int reward_value);
void run_conversation(int cell);

}  // namespace game::pending
