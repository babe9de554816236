// The per-floor files a floor change reads: the floor's event records and
// its conversations with their answer events. They are kept as the bytes of
// the file; the event and conversation code reads the records from them.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace game {

constexpr int event_record_bytes = 20;
constexpr int event_table_records = 200;
constexpr int conversation_record_bytes = 36;
constexpr int conversation_records = 10;
constexpr int answer_event_records = 30;
constexpr int event_file_bytes = event_table_records * event_record_bytes;  // 4000
constexpr int conversation_block_bytes = conversation_records * conversation_record_bytes;  // 360
constexpr int answer_block_bytes = answer_event_records * event_record_bytes;  // 600
constexpr int conversation_file_bytes = conversation_block_bytes + answer_block_bytes;  // 960

// Where a record names its floor and cell: the event record at 0 and 2, the
// conversation at 26 and 28.
constexpr int event_floor_offset = 0;
constexpr int event_cell_offset = 2;
constexpr int conversation_floor_offset = 26;
constexpr int conversation_cell_offset = 28;
// A floor no record ever matches: the filler of unused records.
constexpr int16_t no_floor = -1;

using CellEventBytes = std::array<uint8_t, event_record_bytes>;
using ConversationBytes = std::array<uint8_t, conversation_record_bytes>;
using EventTable = std::array<CellEventBytes, event_table_records>;

extern EventTable event_table;
extern std::array<ConversationBytes, conversation_records> conversation_table;
extern std::array<CellEventBytes, answer_event_records> answer_events;

int16_t record_word(std::span<const uint8_t> record, int offset);

// "NSCT" (with the data-set letter) or "NSIA", the floor in decimal, ".DUN" or ".DAT".
std::string event_file_name(int floor);
std::string conversation_file_name(int floor);

// Each reads its fixed blocks as far as the file goes; a missing file keeps
// the tables as they were. A record of a floor whose cell lies outside 0 to
// 899 is turned into a filler (floor -1), with one line naming the file.
void load_floor_events(const char* name);
void load_floor_conversations(const char* name);
void floor_events_from_bytes(std::span<const uint8_t> file, std::string_view file_name);
void floor_conversations_from_bytes(std::span<const uint8_t> file, std::string_view file_name);

}  // namespace game
