// The characters the party talks to, from one readable block each:
//
//   character NAME ...           starts a block; the name is for readers and errors
//   cell ROW,COLUMN              where the character stands: a figure on the map
//   portrait N                   "NP" + N + ".MCP", one the data set paints
//   messages N                   "N" + N + ".MES", from data/messages/nN.txt
//   talk R                       the talk's first record
//   answers R                    the record of the three answers, one a line
//   answer K reply R stays|leaves EVENT
//                                for K 0 to 2: the reply's first record, whether
//                                the character leaves (its cell becomes floor),
//                                and the answer's event written as a line of
//                                the events part: the character's cell, the
//                                kind and its parameters by name
//
// The blocks are the characters part of a floor's source (data/floors), and
// the character stands on that floor. Comments start with "#". From the
// blocks come the conversation files
// "NSIA" + floor + ".DAT" of every floor: the floor's characters in the
// order of the blocks, and the answer events three a character.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "game/events/cell_events.h"
#include "game/events/conversations.h"
#include "tools/datagen/maps/map_source.h"
#include "tools/datagen/messages/message_source.h"

namespace datagen::conversations {

struct Answer {
  int16_t reply = 0;
  bool leaves = false;
  game::CellEvent event{};
};

struct Character {
  std::string name;
  std::string where;  // file and line of the block, for errors
  int floor = 0;
  int16_t cell = 0;
  int16_t portrait = 0;
  int16_t messages = 0;
  int16_t talk = 0;
  int16_t answers = 0;
  std::array<Answer, game::answer_count> answer{};
};

// Throws SourceError naming the file and line of a block that is malformed
// or incomplete.
std::vector<Character> parse_characters(const std::string& text, const std::string& file, int floor);

// The rest of the data set, as far as the characters depend on it.
struct World {
  maps::MapSet maps{};
  std::array<std::vector<game::CellEvent>, maps::floors> events{};
  std::map<int, MessageFile> messages;  // by file number
  std::vector<int> portraits;
};

// Throws SourceError naming the block of the first character that cannot
// work: a cell that holds no figure, a second character on a cell, an
// answer event that does not name the character's cell or puts the party
// where it cannot stand, an event record of the floor on the character's
// cell (it would run in place of the answer), an event table that takes
// record 199, more than 10 characters or 30 answer events on a floor, a
// portrait the data set does not paint, a message record that is missing,
// a page line wider than the screen shows, or an answers record that is
// not three short lines.
void check_characters(const std::vector<Character>& characters, const World& world);

// The 960-byte file of one floor.
std::vector<uint8_t> encode_conversation_file(const std::vector<Character>& characters, int floor);

// The widest lines the scene shows whole: the talk and replies typed
// between x 6 and 316, the answers centred on the screen.
constexpr int page_line_chars = 51;
constexpr int answer_line_chars = 53;

}  // namespace datagen::conversations
