// The monster sheets of every floor and the monster file, from
// data/monsters/looks.txt and the floors' sources.
#include "game/data_set.h"
#include "tools/datagen/floors/floor_source.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/maps/map_source.h"
#include "tools/datagen/monsters/monster_source.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/text_source.h"

namespace datagen::monsters {
namespace {

void generate_monsters(const std::filesystem::path& source, const std::filesystem::path& out) {
  const auto folder = source / "monsters";
  for (const auto& [sheet, looks] : parse_looks(read_text_file(folder / "looks.txt"), "looks.txt"))
    write_bytes(out / sheet, raw_picture_file(paint_monster_sheet(looks.first, looks.second)));
  std::vector<Placement> placed;
  for (int f = 0; f < maps::floors; ++f) {
    const floors::FloorSource floor = floors::read_floor_source(source / "floors", f);
    for (Placement& p : parse_placements(floor.monsters, f, floor.file)) placed.push_back(std::move(p));
  }
  check_placements(placed, maps::read_map_set(source / "floors"));
  const std::string name(game::name_of(game::DataSetNames{}.monster_file));
  write_bytes(out / name, monster_file_bytes(monster_table_of(placed)));
}

const RegisterGenerator monsters_generator("monsters", 45, &generate_monsters);

}  // namespace
}  // namespace datagen::monsters
