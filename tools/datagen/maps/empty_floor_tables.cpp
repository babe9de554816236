// Every floor's event table and conversation file, with no record in use
// yet: a floor change reads both, and a missing file would leave the
// previous floor's records in force.
#include <vector>

#include "game/data_set.h"
#include "game/floor_files.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/maps/map_source.h"
#include "tools/datagen/text_source.h"

namespace datagen::maps {
namespace {

constexpr uint8_t kind_that_does_nothing = 20;

void put_word(std::vector<uint8_t>& bytes, size_t at, int16_t v) {
  bytes[at] = uint8_t(uint16_t(v) & 0xFF);
  bytes[at + 1] = uint8_t(uint16_t(v) >> 8);
}

// Floor -1 matches no floor, so the record never runs.
void add_unused_event(std::vector<uint8_t>& bytes) {
  size_t at = bytes.size();
  bytes.resize(at + game::event_record_bytes, 0);
  put_word(bytes, at + game::event_floor_offset, game::no_floor);
  put_word(bytes, at + game::event_cell_offset, game::no_floor);
  bytes[at + 4] = kind_that_does_nothing;
}

void add_unused_conversation(std::vector<uint8_t>& bytes) {
  size_t at = bytes.size();
  bytes.resize(at + game::conversation_record_bytes, 0);
  put_word(bytes, at + game::conversation_floor_offset, game::no_floor);
  put_word(bytes, at + game::conversation_cell_offset, game::no_floor);
}

void write_empty_floor_tables(const std::filesystem::path&, const std::filesystem::path& out) {
  std::vector<uint8_t> events, conversations;
  for (int i = 0; i < game::event_table_records; ++i) add_unused_event(events);
  for (int i = 0; i < game::conversation_records; ++i) add_unused_conversation(conversations);
  for (int i = 0; i < game::answer_event_records; ++i) add_unused_event(conversations);
  const std::string prefix(game::name_of(game::DataSetNames{}.event_prefix));
  for (int f = 0; f < floors; ++f) {
    write_bytes(out / (prefix + std::to_string(f) + ".DUN"), events);
    write_bytes(out / ("NSIA" + std::to_string(f) + ".DAT"), conversations);
  }
}

const RegisterGenerator tables_generator("floor tables", 41, &write_empty_floor_tables);

}  // namespace
}  // namespace datagen::maps
