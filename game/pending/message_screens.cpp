#include "game/pending/message_screens.h"

#include "game/pending/handovers.h"

namespace game::pending {

void show_scroll_message(int file, int record) { note_handover("show_scroll_message", {file, record}); }
void show_dialog_message(int file, int record) { note_handover("show_dialog_message", {file, record}); }
void ask_yes_no(int file, int record) { note_handover("ask_yes_no", {file, record}); }
void show_scene_message(int file, int record, int picture, int skip_colour_0) {
  note_handover("show_scene_message", {file, record, picture, skip_colour_0});
}
void show_view_picture(int picture) { note_handover("show_view_picture", {picture}); }
void show_portrait_picture(int picture) { note_handover("show_portrait_picture", {picture}); }
void hero_says(int file, int record, int hero) { note_handover("hero_says", {file, record, hero}); }
uint16_t ask_riddle(int file, int record) {
  note_handover("ask_riddle", {file, record});
  return stub_answers.riddle_answer;
}

}  // namespace game::pending
