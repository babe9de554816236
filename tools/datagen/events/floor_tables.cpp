// Every floor's event table from the events part of data/floors/floorNN.txt: a floor change
// reads it, and a missing file would leave the previous floor's records in
// force.
#include <array>

#include "game/world/cell_types.h"
#include "game/data_set.h"
#include "game/world/floor_files.h"
#include "tools/datagen/events/event_source.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/maps/map_source.h"
#include "tools/datagen/text_source.h"

namespace datagen::events {
namespace {

// West, north, east, south.
constexpr std::array<int, 4> push_step = {-1, -game::floor_side, 1, game::floor_side};

// A puzzle's cell must stand in the way until it is solved (plain floor
// counts as solved), and a lock's combination lie within its five pieces.
void check_puzzle(const game::CellEvent& e, const maps::FloorGrid& grid, const std::string& file) {
  const std::string what = file + ": the puzzle of cell " + std::to_string(e.cell);
  if (!game::is_cell_on_floor(e.p[1]) || grid.types[size_t(e.p[1])] == game::cell_type::plain_floor)
    throw SourceError(what + " opens cell " + std::to_string(e.p[1]) + ", which is open already");
  if (e.p[0] != 1) return;
  for (int i = 2; i <= 4; ++i)
    if (e.p[size_t(i)] < 0 || e.p[size_t(i)] > 5)
      throw SourceError(what + " needs a row of five pieces at " + std::to_string(e.p[size_t(i)]));
}

}  // namespace

void check_against_map(const std::vector<game::CellEvent>& records, const maps::FloorGrid& grid,
                       const std::string& file) {
  for (const auto& e : records) {
    if (e.kind == game::EVENT_PUZZLE) check_puzzle(e, grid, file);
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

namespace {

void write_floor_tables(const std::filesystem::path& source, const std::filesystem::path& out) {
  const maps::MapSet maps = maps::read_map_set(source / "floors");
  const std::string prefix(game::name_of(game::DataSetNames{}.event_prefix));
  for (int f = 0; f < maps::floors; ++f) {
    const std::string file = event_source_name(f);
    auto records = read_floor_events(source / "floors", f);
    check_against_map(records, maps[size_t(f)], file);
    write_bytes(out / (prefix + std::to_string(f) + ".DUN"), encode_event_table(records));
  }
}

const RegisterGenerator tables_generator("floor tables", 41, &write_floor_tables);

}  // namespace
}  // namespace datagen::events
