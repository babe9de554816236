// The map file of the data set, from the maps of data/floors.
#include "game/data_set.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/maps/map_source.h"
#include "tools/datagen/text_source.h"

namespace datagen::maps {
namespace {

void write_map_file(const std::filesystem::path& source, const std::filesystem::path& out) {
  write_bytes(out / game::name_of(game::DataSetNames{}.map_file), encode_map_file(read_map_set(source / "floors")));
}

const RegisterGenerator map_generator("floor maps", 40, &write_map_file);

}  // namespace
}  // namespace datagen::maps
