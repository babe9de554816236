/*
 * Stands in for the event modules by recording each call and doing nothing else. Every function
 * passes its name and arguments to note, which appends a line to handovers. Those that must return
 * something read it from stub_answers, so changing that object changes what the callers see.
 */
#include "game/pending_events.h"

#include <initializer_list>

#include "game/items.h"

namespace game::pending {

std::deque<std::string> handovers;
// Shared by all the stubs: both puzzles return the same puzzle_solved.
StubAnswers stub_answers;

namespace {

// Joins name and arguments with spaces: ask_riddle(3, 7) becomes "ask_riddle 3 7". The oldest
// lines go once more than handovers_kept are held.
void note(const char* name, std::initializer_list<int> args) {
  std::string line = name;
  for (int a : args) line += " " + std::to_string(a);
  handovers.push_back(std::move(line));
  while (handovers.size() > handovers_kept) handovers.pop_front();
}

}  // namespace



void spell_effect(int kind) { note("spell_effect", {kind}); }

void show_scroll_message(int file, int record) { note("show_scroll_message", {file, record}); }
void show_dialog_message(int file, int record) { note("show_dialog_message", {file, record}); }
void ask_yes_no(int file, int record) { note("ask_yes_no", {file, record}); }
void show_scene_message(int file, int record, int picture, int skip_colour_0) {
  note("show_scene_message", {file, record, picture, skip_colour_0});
}
void show_view_picture(int picture) { note("show_view_picture", {picture}); }
void show_portrait_picture(int picture) { note("show_portrait_picture", {picture}); }
uint16_t ask_riddle(int file, int record) {
  note("ask_riddle", {file, record});
  return stub_answers.riddle_answer;
}

void run_special_event(int number) { note("run_special_event", {number}); }
void apply_scripted_outcome(int number) { note("apply_scripted_outcome", {number}); }
void apply_party_effect(int number) { note("apply_party_effect", {number}); }

uint8_t slider_puzzle() {
  note("slider_puzzle", {});
  return stub_answers.puzzle_solved;
}
uint8_t wire_puzzle() {
  note("wire_puzzle", {});
  return stub_answers.puzzle_solved;
}
int reward_chest(int kind, int item) {
  note("reward_chest", {kind, item});
  return stub_answers.chest_result;
}
int trade_scene(int wanted_icon, uint8_t picture, uint8_t message_file, uint8_t message, int reward_kind,
                int reward_target, int reward_value) {
  // The uint8_t arguments widen to int in the list, so they are noted as numbers, not characters.
  note("trade_scene", {wanted_icon, picture, message_file, message, reward_kind, reward_target, reward_value});
  return stub_answers.trade_result;
}
void run_conversation(int cell) { note("run_conversation", {cell}); }

}  // namespace game::pending
