#include "game/world/floor_files.h"

#include <algorithm>
#include <cstdio>

#include "game/data_set.h"
#include "game/world/floor_map.h"
#include "platform/dos.h"

namespace game {

EventTable event_table{};
std::array<ConversationBytes, conversation_records> conversation_table{};
std::array<CellEventBytes, answer_event_records> answer_events{};

namespace {

// One block read: as many of the file's bytes as there are, from `at`.
template <size_t N, size_t R>
void read_block(std::array<std::array<uint8_t, R>, N>& table, std::span<const uint8_t> file, size_t at) {
  if (at >= file.size()) return;
  size_t n = std::min(file.size() - at, N * R);
  for (size_t i = 0; i < n; ++i) table[i / R][i % R] = file[at + i];
}

// A record that belongs to a floor but names a cell off it can match no
// cell the game passes, yet its cell would index the map once matched.
template <size_t N, size_t R>
int disable_stray_records(std::array<std::array<uint8_t, R>, N>& table, int floor_at, int cell_at) {
  int strays = 0;
  for (auto& record : table) {
    if (!is_floor_number(record_word(record, floor_at)) || is_cell_on_floor(record_word(record, cell_at))) continue;
    record[size_t(floor_at)] = uint8_t(uint16_t(no_floor) & 0xFF);
    record[size_t(floor_at) + 1] = uint8_t(uint16_t(no_floor) >> 8);
    ++strays;
  }
  return strays;
}

void report_strays(int strays, std::string_view file_name) {
  if (strays > 0)
    std::fprintf(stderr, "dungeon: %s: %d records name cells outside 0 to 899 and are left out\n",
                 std::string(file_name).c_str(), strays);
}

}  // namespace

int16_t record_word(std::span<const uint8_t> record, int offset) {
  return int16_t(uint16_t(record[size_t(offset)] | (record[size_t(offset) + 1] << 8)));
}

std::string event_file_name(int floor) {
  return std::string(name_of(data_names.event_prefix)) + std::to_string(floor) + ".DUN";
}

std::string conversation_file_name(int floor) { return "NSIA" + std::to_string(floor) + ".DAT"; }

void floor_events_from_bytes(std::span<const uint8_t> file, std::string_view file_name) {
  read_block(event_table, file, 0);
  report_strays(disable_stray_records(event_table, event_floor_offset, event_cell_offset), file_name);
}

void floor_conversations_from_bytes(std::span<const uint8_t> file, std::string_view file_name) {
  read_block(conversation_table, file, 0);
  read_block(answer_events, file, conversation_block_bytes);
  int strays = disable_stray_records(conversation_table, conversation_floor_offset, conversation_cell_offset) +
               disable_stray_records(answer_events, event_floor_offset, event_cell_offset);
  report_strays(strays, file_name);
}

void load_floor_events(const char* name) {
  if (auto file = platform::dos::read_file(name)) floor_events_from_bytes(*file, name);
}

void load_floor_conversations(const char* name) {
  if (auto file = platform::dos::read_file(name)) floor_conversations_from_bytes(*file, name);
}

}  // namespace game
