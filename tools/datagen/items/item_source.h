// The item file's text source: fixed name indices and one item a line.
#pragma once
#include <filesystem>

#include "records/item_record.h"

namespace datagen {

struct ItemSource {
  records::ItemTable table{};
  records::ItemNameTable names{};
};

// Throws SourceError for a line that breaks a rule of the game's items.
ItemSource read_item_source(const std::filesystem::path& path);

}  // namespace datagen
