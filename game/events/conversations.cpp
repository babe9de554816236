#include "game/events/conversations.h"

#include <algorithm>
#include <string>

#include "game/events/cell_events.h"
#include "game/screens/screen_parts.h"
#include "game/view/floor_graphics.h"
#include "game/world/cell_types.h"
#include "game/world/floor_change.h"
#include "game/world/floor_map.h"
#include "game/world/position.h"
#include "game/world/world_tick.h"
#include "lib/dissolve.h"
#include "lib/font_text.h"
#include "lib/music.h"
#include "lib/pictures.h"
#include "lib/pointer.h"
#include "lib/video.h"

namespace game {

namespace {

constexpr int conversation_song = 16;
constexpr lib::ScreenBufferId portrait_buffer = wall_kit_1_buffer;  // borrowed for the scene
constexpr lib::ScreenBufferId back_buffer = 5;
constexpr int answer_event_slot = event_table_records - 1;  // 199

// The talk and the replies: typed with a shadow, four lines a screen.
constexpr int text_left = 6, text_right = 316;
constexpr int text_top = 133, text_step = 8, text_bottom = 160;
constexpr int click_note_y = 192;
constexpr int text_colour = 255;
constexpr int transparent = -1;
const char* const click_note = "KLICK";

// The answer screen: the answers' rows and colours, the pointer cut from the
// second wall kit, and the two zones at the edges of the portrait.
constexpr std::array<int, answer_count> answer_y = {170, 181, 192};
constexpr int answer_lit = 255, answer_dim = 0;
constexpr int pointer_piece_x = 136, pointer_piece_y = 184, pointer_piece_w = 11, pointer_piece_h = 10;
constexpr int edge_band_above = 81, edge_band_below = 127;
constexpr int leave_beyond_x = 276, repeat_before_x = 43;

std::string message_file_name(const Conversation& c) { return screens::numbered_name("N", c.message_file, ".MES"); }

// Into buffer 1 with its palette, the screen black in it (the loader adds ".MCP").
void load_portrait(const Conversation& c) { screens::load_portrait(c.portrait); }

void wait_after_klick() {
  screens::trace_line(click_note);
  lib::draw_text(lib::BUFFER_SCREEN, click_note, -1, click_note_y, text_colour, transparent);
  lib::wait_for_click();
}

// The floor's first wall kit back into buffer 1, the screen black in its palette.
void put_floor_pictures_back() {
  load_floor_kit(1);
  lib::fill_buffer(0, lib::BUFFER_SCREEN);
  lib::apply_palette();
}

std::string answer_word(const AnswerChoice& c) {
  if (c.action == AnswerAction::leave) return "leave";
  if (c.action == AnswerAction::repeat) return "repeat";
  return std::to_string(c.answer);
}

void reply(const Conversation& c, int cell, int k) {
  if (c.leaves[size_t(k)] == 1) floor_map[size_t(cell)] = cell_type::plain_floor;
  load_portrait(c);
  lib::show_buffer(portrait_buffer);
  run_page_loop(c.reply_message[size_t(k)], message_file_name(c), PageMode::reply);
  const bool has_event = copy_answer_event(c, k);
  put_floor_pictures_back();
  if (has_event) run_cell_event(current_floor, cell);
}

}  // namespace

AnswerChoice answer_pass(uint8_t& press_latch, int x, int y, int buttons) {
  if (buttons == 0) {
    press_latch = 0;
    return {};
  }
  if (press_latch != 0) return {};
  press_latch = 1;
  const bool in_band = y > edge_band_above && y < edge_band_below;
  if (in_band && x > leave_beyond_x) return {AnswerAction::leave, no_highlight};
  if (in_band && x < repeat_before_x) return {AnswerAction::repeat, no_highlight};
  const int h = answer_highlight(y);
  if (h == no_highlight) return {};
  return {AnswerAction::answer, h};
}

int find_conversation(int floor, int cell) {
  for (int i = 0; i < conversation_records; ++i) {
    const auto& r = conversation_table[size_t(i)];
    if (record_word(r, conversation_floor_offset) == floor && record_word(r, conversation_cell_offset) == cell)
      return i;
  }
  return -1;
}

Conversation conversation_record(int index) {
  if (index < 0 || index >= conversation_records) return unused_conversation();
  return decode_conversation(conversation_table[size_t(index)]);
}

AnswerTexts answer_texts(int record, const std::string& message_file) {
  lib::load_message_page(record, message_file.c_str());
  AnswerTexts answers{};
  for (int k = 0; k < answer_count; ++k) {
    answers[size_t(k)] = lib::text_lines[size_t(k)];
    answers[size_t(k)].back() = 0;
  }
  return answers;
}

void run_page_loop(int page, const std::string& message_file, PageMode mode) {
  lib::load_message_page(page, message_file.c_str());
  for (;;) {
    const int last_line = lib::text_line_last;
    int y = text_top;
    for (int i = 0; i <= last_line; ++i) {
      screens::trace_line(lib::text_line(i));
      lib::draw_text_slow_shadow(lib::text_line(i), text_left, text_right, y, text_colour, transparent);
      y += text_step;
      if (y > text_bottom && i < last_line) {
        wait_after_klick();
        lib::show_buffer(portrait_buffer);
        y = text_top;
      }
    }
    const bool more = lib::text_more_pages != 0;
    if (mode == PageMode::reply || more) wait_after_klick();
    if (!more) return;
    lib::show_buffer(portrait_buffer);
    // A "|" on the file's last record would bring it back without end: the
    // reader says when it gave the last record for a later one.
    lib::load_message_page(++page, message_file.c_str());
    if (lib::text_record_clamped == 1) return;
  }
}

AnswerChoice run_answer_screen(const AnswerTexts& answers) {
  uint8_t press_latch = 1;
  for (;;) {
    lib::keep_song_looping();
    lib::copy_buffer(portrait_buffer, back_buffer);
    lib::pointer_read();
    lib::pointer_y = int16_t(std::min<int>(lib::pointer_y, answer_pointer_max_y));
    lib::pointer_x = int16_t(std::min<int>(lib::pointer_x, answer_pointer_max_x));
    const int lit = answer_highlight(lib::pointer_y);
    for (int k = 0; k < answer_count; ++k)
      lib::draw_text(back_buffer, answers[size_t(k)].data(), -1, answer_y[size_t(k)], k == lit ? answer_lit : answer_dim,
                     transparent);
    lib::copy_rect_transparent(wall_kit_2_buffer, pointer_piece_x, pointer_piece_y, pointer_piece_w, pointer_piece_h,
                               back_buffer, lib::pointer_x, lib::pointer_y);
    lib::show_buffer(back_buffer);
    const AnswerChoice choice = answer_pass(press_latch, lib::pointer_x, lib::pointer_y, lib::pointer_buttons());
    if (choice.action == AnswerAction::wait) continue;
    screens::trace_answer(answer_word(choice));
    return choice;
  }
}

bool copy_answer_event(const Conversation& c, int k) {
  const int index = c.answer_event[size_t(k)];
  if (index < 0 || index >= answer_event_records) return false;
  event_table[size_t(answer_event_slot)] = answer_events[size_t(index)];
  return true;
}

void run_conversation(int cell) {
  // A cell no record names has nobody to talk to: no song, no screen.
  const int index = find_conversation(current_floor, cell);
  if (index < 0) return;
  const Conversation c = conversation_record(index);
  screens::trace_screen("conversation", {cell});
  lib::start_song(conversation_song);
  load_portrait(c);
  lib::dissolve_to_screen(portrait_buffer);

  const std::string file = message_file_name(c);
  const AnswerTexts answers = answer_texts(c.answers_message, file);
  AnswerChoice choice;
  for (;;) {
    run_page_loop(c.talk_message, file, PageMode::talk);
    lib::copy_buffer(lib::BUFFER_SCREEN, portrait_buffer);
    choice = run_answer_screen(answers);
    if (choice.action != AnswerAction::repeat) break;
    load_portrait(c);
    lib::show_buffer(portrait_buffer);
  }
  if (choice.action == AnswerAction::answer) reply(c, cell, choice.answer);
  else put_floor_pictures_back();

  world_tick();
  lib::show_buffer(back_buffer);
  start_floor_music();
  screens::end_screen();
}

}  // namespace game
