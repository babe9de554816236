#include "tools/datagen/conversations/conversation_source.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

#include "game/world/cell_types.h"
#include "lib/message_pages.h"
#include "tools/datagen/events/event_source.h"
#include "tools/datagen/text_source.h"

namespace datagen::conversations {
namespace {

using game::answer_count;

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw SourceError(where + ": " + what); }

std::optional<long> whole_number(const std::string& w) {
  long v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || end != w.data() + w.size()) return std::nullopt;
  return v;
}

int16_t number_of(const SourceLine& line, size_t i, long lo, long hi, const std::string& where) {
  if (i >= line.words.size()) fail(where, "a number is missing after " + line.words[0]);
  auto v = whole_number(line.words[i]);
  if (!v || *v < lo || *v > hi)
    fail(where, line.words[i] + " is no number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return int16_t(*v);
}

int16_t cell_of(const SourceLine& line, const std::string& where) {
  const std::string w = line.words.size() > 1 ? line.words[1] : "";
  const size_t comma = w.find(',');
  auto row = whole_number(w.substr(0, comma)), col = comma == std::string::npos ? std::nullopt : whole_number(w.substr(comma + 1));
  if (!row || !col || *row < 0 || *row >= maps::side || *col < 0 || *col >= maps::side)
    fail(where, "the cell as ROW,COLUMN, not \"" + w + "\"");
  return int16_t(*row * maps::side + *col);
}

// A block as written, its answers' events still words.
struct Block {
  Character c;
  std::set<std::string> given;
  std::array<std::vector<std::string>, answer_count> event_words{};
  std::array<std::string, answer_count> answer_where{};
};

void read_answer(Block& b, const SourceLine& line, const std::string& where) {
  const int k = number_of(line, 1, 0, answer_count - 1, where);
  if (b.given.count("answer " + std::to_string(k))) fail(where, "answer " + std::to_string(k) + " a second time");
  if (line.words.size() < 7 || line.words[2] != "reply" || (line.words[4] != "stays" && line.words[4] != "leaves"))
    fail(where, "answer K reply R stays|leaves ROW,COLUMN KIND ... expected");
  Answer& a = b.c.answer[size_t(k)];
  a.reply = number_of(line, 3, 0, 255, where);
  a.leaves = line.words[4] == "leaves";
  b.event_words[size_t(k)].assign(line.words.begin() + 5, line.words.end());
  b.answer_where[size_t(k)] = where;
  b.given.insert("answer " + std::to_string(k));
}

Character finish(Block& b) {
  for (const char* field : {"cell", "portrait", "messages", "talk", "answers", "answer 0", "answer 1", "answer 2"})
    if (!b.given.count(field)) fail(b.c.where, "the character " + b.c.name + " has no " + field);
  for (int k = 0; k < answer_count; ++k)
    b.c.answer[size_t(k)].event =
        events::parse_event_words(b.event_words[size_t(k)], b.c.floor, b.answer_where[size_t(k)]);
  return b.c;
}

// The lines of one record as the game splits them, and whether it asks for the next.
struct Page {
  std::vector<std::string> lines;
  bool more = false;
};

Page page_of(const MessageFile& file, int record) {
  const auto bytes = encode_message_file(file);
  lib::message_page_from_bytes(record, bytes);
  Page p;
  for (int i = 0; i <= lib::text_line_last; ++i) p.lines.emplace_back(lib::text_line(i));
  p.more = lib::text_more_pages != 0;
  return p;
}

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

const MessageFile& messages_of(const Character& c, const World& world) {
  auto found = world.messages.find(c.messages);
  if (found == world.messages.end())
    fail(c.where, "no message source n" + std::to_string(c.messages) + ".txt for N" + std::to_string(c.messages) +
                      ".MES");
  return found->second;
}

// The pages from `record` on, as the scene follows them.
void check_pages(const Character& c, const MessageFile& file, int record, const std::string& what) {
  const int last = int(file.records.size()) - 1;
  for (int r = record;; ++r) {
    if (r > last) fail(c.where, what + " reads record " + std::to_string(r) + ", past the last of its file");
    const Page p = page_of(file, r);
    if (p.lines.size() == 1 && blank(p.lines[0])) fail(c.where, what + " reads record " + std::to_string(r) + ", which is empty");
    for (const auto& l : p.lines)
      if (l.size() > size_t(page_line_chars))
        fail(c.where, what + ", record " + std::to_string(r) + ": \"" + l + "\" is wider than " +
                          std::to_string(page_line_chars) + " characters");
    if (!p.more) return;
  }
}

void check_answers(const Character& c, const MessageFile& file) {
  const std::string what = "the answers, record " + std::to_string(c.answers);
  if (c.answers >= int(file.records.size())) fail(c.where, what + ", is past the last of its file");
  const Page p = page_of(file, c.answers);
  if (p.lines.size() != size_t(answer_count) || p.more)
    fail(c.where, what + ", must be three lines and nothing more");
  for (const auto& l : p.lines)
    if (blank(l) || l.size() > size_t(answer_line_chars))
      fail(c.where, what + ": \"" + l + "\" must be 1 to " + std::to_string(answer_line_chars) + " characters");
}

void check_character(const Character& c, const World& world) {
  const auto& grid = world.maps[size_t(c.floor)];
  const int type = grid.types[size_t(c.cell)];
  if (type != game::cell_type::figure)
    fail(c.where, c.name + " stands on cell " + std::to_string(c.cell) + " of floor " + std::to_string(c.floor) +
                      ", which holds no figure (type " + std::to_string(type) + ")");
  const auto& table = world.events[size_t(c.floor)];
  if (table.size() >= size_t(game::event_table_records))
    fail(c.where, "the event table of floor " + std::to_string(c.floor) + " takes record 199, the answers' record");
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].cell == c.cell)
      fail(c.where, "event record " + std::to_string(i) + " of floor " + std::to_string(c.floor) +
                        " names the character's cell and would run in place of the answers");
  for (int k = 0; k < answer_count; ++k) {
    const game::CellEvent& e = c.answer[size_t(k)].event;
    if (e.floor != c.floor || e.cell != c.cell)
      fail(c.where, "the event of answer " + std::to_string(k) + " names cell " + std::to_string(e.cell) +
                        ", not the character's cell " + std::to_string(c.cell));
    events::check_against_map({e}, grid, c.where);
  }
  if (c.portrait == 37 || c.portrait == 38 ||
      std::find(world.portraits.begin(), world.portraits.end(), c.portrait) == world.portraits.end())
    fail(c.where, "portrait NP" + std::to_string(c.portrait) + ".MCP is none the data set paints for characters");
  const MessageFile& file = messages_of(c, world);
  check_pages(c, file, c.talk, "the talk");
  check_answers(c, file);
  for (int k = 0; k < answer_count; ++k)
    check_pages(c, file, c.answer[size_t(k)].reply, "the reply to answer " + std::to_string(k));
}

}  // namespace

std::vector<Character> parse_characters(const std::string& text, const std::string& file, int floor) {
  std::vector<Character> out;
  std::optional<Block> block;
  for (const SourceLine& line : split_source(text)) {
    const std::string where = file + ":" + std::to_string(line.number);
    const std::string& key = line.words[0];
    if (key == "character") {
      if (block) out.push_back(finish(*block));
      block.emplace();
      block->c.where = where;
      block->c.floor = floor;
      for (size_t i = 1; i < line.words.size(); ++i) block->c.name += (i > 1 ? " " : "") + line.words[i];
      if (block->c.name.empty()) fail(where, "the character's name is missing");
      continue;
    }
    if (!block) fail(where, "\"character NAME\" must start each block");
    Character& c = block->c;
    if (key == "answer") {
      read_answer(*block, line, where);
      continue;
    }
    if (key == "floor") fail(where, "a character stands on the floor of its file");
    if (block->given.count(key)) fail(where, key + " a second time");
    if (key == "cell") c.cell = cell_of(line, where);
    else if (key == "portrait") c.portrait = number_of(line, 1, 0, 255, where);
    else if (key == "messages") c.messages = number_of(line, 1, 0, 255, where);
    else if (key == "talk") c.talk = number_of(line, 1, 0, 255, where);
    else if (key == "answers") c.answers = number_of(line, 1, 0, 255, where);
    else fail(where, "unknown line \"" + key + "\"");
    if (line.words.size() > 2) fail(where, "one value after " + key);
    block->given.insert(key);
  }
  if (block) out.push_back(finish(*block));
  return out;
}

void check_characters(const std::vector<Character>& characters, const World& world) {
  std::array<int, maps::floors> on_floor{};
  std::set<std::pair<int, int>> cells;
  for (const Character& c : characters) {
    if (!cells.insert({c.floor, c.cell}).second)
      fail(c.where, "a second character on cell " + std::to_string(c.cell) + " of floor " + std::to_string(c.floor) +
                        " would never talk");
    if (++on_floor[size_t(c.floor)] > game::conversation_records)
      fail(c.where, "more than " + std::to_string(game::conversation_records) + " characters on floor " +
                        std::to_string(c.floor));
    if (on_floor[size_t(c.floor)] * answer_count > game::answer_event_records)
      fail(c.where, "more than " + std::to_string(game::answer_event_records) + " answer events on floor " +
                        std::to_string(c.floor));
    check_character(c, world);
  }
}

std::vector<uint8_t> encode_conversation_file(const std::vector<Character>& characters, int floor) {
  std::array<game::Conversation, game::conversation_records> table{};
  std::array<game::CellEvent, game::answer_event_records> events{};
  events.fill(game::unused_cell_event());
  int n = 0;
  for (const Character& c : characters) {
    if (c.floor != floor) continue;
    if (n >= game::conversation_records) throw SourceError(c.where + ": too many characters on the floor");
    game::Conversation& r = table[size_t(n)];
    r.portrait = c.portrait;
    r.message_file = c.messages;
    r.talk_message = c.talk;
    r.answers_message = c.answers;
    r.floor = int16_t(c.floor);
    r.cell = c.cell;
    for (int k = 0; k < answer_count; ++k) {
      const int index = n * answer_count + k;
      r.leaves[size_t(k)] = c.answer[size_t(k)].leaves ? 1 : 0;
      r.reply_message[size_t(k)] = c.answer[size_t(k)].reply;
      r.answer_event[size_t(k)] = int16_t(index);
      events[size_t(index)] = c.answer[size_t(k)].event;
    }
    ++n;
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(game::conversation_file_bytes);
  for (const auto& r : table) {
    const auto b = game::encode_conversation(r);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  for (const auto& e : events) {
    const auto b = game::encode_cell_event(e);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  return bytes;
}

}  // namespace datagen::conversations
