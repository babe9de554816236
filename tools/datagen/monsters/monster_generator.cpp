// The monster sheets of every floor and the monster file, from
// data/monsters/looks.txt, data/monsters/placements.txt and the maps.
#include <fstream>
#include <sstream>

#include "game/data_set.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/maps/map_source.h"
#include "tools/datagen/monsters/monster_source.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/text_source.h"

namespace datagen::monsters {
namespace {

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw SourceError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void generate_monsters(const std::filesystem::path& source, const std::filesystem::path& out) {
  const auto folder = source / "monsters";
  // The sheets are written before the placements are read, so an error there leaves new sheets
  // beside an old monster file, or none.
  for (const auto& [sheet, looks] : parse_looks(read_text(folder / "looks.txt"), "looks.txt"))
    write_bytes(out / sheet, raw_picture_file(paint_monster_sheet(looks.first, looks.second)));
  const auto placed = parse_placements(read_text(folder / "placements.txt"), "placements.txt");
  // The placements are checked against the maps read from source, not a map file written earlier,
  // so this step does not depend on that output. read_map_set throws if a map breaks its own
  // rules, and the monster file is then not written.
  check_placements(placed, maps::read_map_set(source / "maps"), "placements.txt");
  // The name comes from the game's own default data set names, so it is kept in one place.
  const std::string name(game::name_of(game::DataSetNames{}.monster_file));
  write_bytes(out / name, monster_file_bytes(monster_table_of(placed)));
}

const RegisterGenerator monsters_generator("monsters", 45, &generate_monsters);

}  // namespace
}  // namespace datagen::monsters
