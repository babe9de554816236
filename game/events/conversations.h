// Conversations: a full-screen scene with one of the dungeon's characters.
// The character's portrait dissolves in, its talk is typed page by page,
// three answers wait under the portrait, and the chosen answer's reply is
// typed before the answer's event runs on the character's cell. The world
// stands still until the scene ends. The records come from the floor's
// conversation file (conversation_table and answer_events, read at every
// floor change).
//
// The record layout is header-only, so that the data-set builder writes the
// file by the same rules the game reads it with.
//
// Trace: `screen conversation CELL` when a scene starts; `line "TEXT"` for
// every talk and reply line and every "KLICK" as it is drawn; `answer K`
// (0 to 2), `answer leave` or `answer repeat` when a click acts on the
// answer screen.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/world/floor_files.h"
#include "lib/message_pages.h"

namespace game {

constexpr int answer_count = 3;

struct Conversation {
  int16_t portrait = 0;         // "NP" + n + ".MCP"
  int16_t message_file = 0;     // "N" + n + ".MES": talk, answers and replies
  int16_t talk_message = 0;     // the first talk page
  int16_t answers_message = 0;  // its lines 0 to 2 are the answers
  std::array<int16_t, answer_count> leaves{};         // 1: the character's cell becomes floor
  std::array<int16_t, answer_count> reply_message{};  // the first reply page of each answer
  std::array<int16_t, answer_count> answer_event{};   // 0 to 29 into answer_events
  int16_t floor = no_floor;
  int16_t cell = no_floor;
};

// Where the fields lie in the 36-byte record; bytes 30 to 35 are not read.
constexpr int conversation_leaves_offset = 8;
constexpr int conversation_reply_offset = 14;
constexpr int conversation_event_offset = 20;

constexpr Conversation decode_conversation(std::span<const uint8_t, conversation_record_bytes> b) {
  auto word = [&](int at) { return int16_t(uint16_t(b[size_t(at)] | (b[size_t(at) + 1] << 8))); };
  Conversation c;
  c.portrait = word(0);
  c.message_file = word(2);
  c.talk_message = word(4);
  c.answers_message = word(6);
  for (int k = 0; k < answer_count; ++k) {
    c.leaves[size_t(k)] = word(conversation_leaves_offset + 2 * k);
    c.reply_message[size_t(k)] = word(conversation_reply_offset + 2 * k);
    c.answer_event[size_t(k)] = word(conversation_event_offset + 2 * k);
  }
  c.floor = word(conversation_floor_offset);
  c.cell = word(conversation_cell_offset);
  return c;
}

constexpr ConversationBytes encode_conversation(const Conversation& c) {
  ConversationBytes b{};
  auto put = [&](int at, int16_t v) {
    b[size_t(at)] = uint8_t(uint16_t(v) & 0xFF);
    b[size_t(at) + 1] = uint8_t(uint16_t(v) >> 8);
  };
  put(0, c.portrait);
  put(2, c.message_file);
  put(4, c.talk_message);
  put(6, c.answers_message);
  for (int k = 0; k < answer_count; ++k) {
    put(conversation_leaves_offset + 2 * k, c.leaves[size_t(k)]);
    put(conversation_reply_offset + 2 * k, c.reply_message[size_t(k)]);
    put(conversation_event_offset + 2 * k, c.answer_event[size_t(k)]);
  }
  put(conversation_floor_offset, c.floor);
  put(conversation_cell_offset, c.cell);
  return b;
}

// The record of a character no floor has.
constexpr Conversation unused_conversation() { return Conversation{}; }

// --- The answer screen's rules ------------------------------------------------

// The pointer as the answer screen reads it, clamped to x 303 and y 190.
constexpr int answer_pointer_max_x = 303;
constexpr int answer_pointer_max_y = 190;
constexpr int no_highlight = 99;

// The answer under the pointer by y alone: none down to 166, then 0, 1 from
// 177 and 2 from 187.
constexpr int answer_highlight(int y) {
  int h = no_highlight;
  if (y > 166) h = 0;
  if (y > 176) h = 1;
  if (y > 186) h = 2;
  return h;
}

enum class AnswerAction : uint8_t { wait, answer, leave, repeat };

struct AnswerChoice {
  AnswerAction action = AnswerAction::wait;
  int answer = no_highlight;  // 0 to 2 for AnswerAction::answer
  bool operator==(const AnswerChoice&) const = default;
};

// One pass over the clamped pointer and its buttons. A press counts once:
// the latch is set while a button is down and cleared when none is, and it
// starts set, so a button still held when the answers appear does nothing.
// The zones at the edges come before the answers.
AnswerChoice answer_pass(uint8_t& press_latch, int x, int y, int buttons);

// --- The scene --------------------------------------------------------------

// The first record of conversation_table for (floor, cell), or -1.
int find_conversation(int floor, int cell);
Conversation conversation_record(int index);

using AnswerTexts = std::array<lib::TextLine, answer_count>;

// Lines 0 to 2 of the record, each with its terminator.
AnswerTexts answer_texts(int record, const std::string& message_file);

enum class PageMode : uint8_t { talk, reply };

// The pages from `page` on, typed under the portrait four lines a screen
// with a "KLICK" between screens; a reply waits after its last page too,
// a talk only when the page asks for the next one. Buffer 1 holds the
// portrait without text.
void run_page_loop(int page, const std::string& message_file, PageMode mode);

// Passes over buffer 1 (the portrait with the talk) until a click acts.
AnswerChoice run_answer_screen(const AnswerTexts& answers);

// Answer k's event into record 199 of the event table; false, copying
// nothing, when its index lies outside the answer events.
bool copy_answer_event(const Conversation& c, int k);

// The whole scene with the character on that cell of the current floor;
// nothing at all when the floor has no character there.
void run_conversation(int cell);

}  // namespace game
