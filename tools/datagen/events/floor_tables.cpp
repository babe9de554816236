// Every floor's event table from data/events/floorNN.txt: a floor change
// reads it, and a missing file would leave the previous floor's records in
// force.
#include "game/data_set.h"
#include "tools/datagen/events/event_source.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/maps/map_source.h"
#include "tools/datagen/text_source.h"

namespace datagen::events {
namespace {

void write_floor_tables(const std::filesystem::path& source, const std::filesystem::path& out) {
  const maps::MapSet maps = maps::read_map_set(source / "maps");
  const std::string prefix(game::name_of(game::DataSetNames{}.event_prefix));
  for (int f = 0; f < maps::floors; ++f) {
    const std::string file = event_source_name(f);
    auto records = parse_floor_events(read_text_file(source / "events" / file), f, file);
    check_event_targets(records, maps[size_t(f)], file);
    write_bytes(out / (prefix + std::to_string(f) + ".DUN"), encode_event_table(records));
  }
}

const RegisterGenerator tables_generator("floor tables", 41, &write_floor_tables);

}  // namespace
}  // namespace datagen::events
