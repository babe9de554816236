// Every floor's event table from data/events/floorNN.txt, and its
// conversation file, with no conversation in it yet: a floor change reads
// both, and a missing file would leave the previous floor's records in force.
#include <array>
#include <fstream>
#include <sstream>

#include "game/world/cell_types.h"
#include "game/data_set.h"
#include "game/world/floor_files.h"
#include "tools/datagen/events/event_source.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/maps/map_source.h"
#include "tools/datagen/text_source.h"

namespace datagen::events {
namespace {

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw SourceError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// West, north, east, south.
constexpr std::array<int, 4> push_step = {-1, -game::floor_side, 1, game::floor_side};

// Where a teleport or a push in a fixed direction puts the party, the party
// must be able to stand.
void check_against_map(const std::vector<game::CellEvent>& records, const maps::FloorGrid& grid,
                       const std::string& file) {
  for (const auto& e : records) {
    int target = -1;
    if (e.kind == game::EVENT_TELEPORT) target = e.p[0];
    if (e.kind == game::EVENT_PUSH && e.p[0] != 0) target = e.cell + push_step[size_t(e.p[0] - 1)];
    if (target < 0) continue;
    if (!game::is_interior_cell(target) || !game::party_may_enter(grid.types[size_t(target)]))
      throw SourceError(file + ": the " + std::string(game::event_kind_name(e.kind)) + " of cell " +
                        std::to_string(e.cell) + " puts the party on cell " + std::to_string(target) +
                        ", where it cannot stand");
  }
}

std::vector<uint8_t> empty_conversation_file() {
  std::vector<uint8_t> bytes(game::conversation_file_bytes, 0);
  auto put = [&](size_t at, int16_t v) {
    bytes[at] = uint8_t(uint16_t(v) & 0xFF);
    bytes[at + 1] = uint8_t(uint16_t(v) >> 8);
  };
  for (size_t r = 0; r < game::conversation_records; ++r) {
    put(r * game::conversation_record_bytes + game::conversation_floor_offset, game::no_floor);
    put(r * game::conversation_record_bytes + game::conversation_cell_offset, game::no_floor);
  }
  for (size_t r = 0; r < game::answer_event_records; ++r) {
    auto b = game::encode_cell_event(game::unused_cell_event());
    std::copy(b.begin(), b.end(), bytes.begin() + game::conversation_block_bytes + long(r * b.size()));
  }
  return bytes;
}

void write_floor_tables(const std::filesystem::path& source, const std::filesystem::path& out) {
  const maps::MapSet maps = maps::read_map_set(source / "maps");
  const std::string prefix(game::name_of(game::DataSetNames{}.event_prefix));
  const auto conversations = empty_conversation_file();
  for (int f = 0; f < maps::floors; ++f) {
    const std::string file = event_source_name(f);
    auto records = parse_floor_events(read_text(source / "events" / file), f, file);
    check_against_map(records, maps[size_t(f)], file);
    write_bytes(out / (prefix + std::to_string(f) + ".DUN"), encode_event_table(records));
    write_bytes(out / ("NSIA" + std::to_string(f) + ".DAT"), conversations);
  }
}

const RegisterGenerator tables_generator("floor tables", 41, &write_floor_tables);

}  // namespace
}  // namespace datagen::events
