// The item file's text sources: the fixed name indices (data/items/names.txt)
// and the items of every floor (the items parts of data/floors).
#pragma once
#include <string>
#include <vector>

#include "records/item_record.h"

namespace datagen {

struct ItemSource {
  records::ItemTable table{};
  records::ItemNameTable names{};
};

// The items part of one floor's source: lines "NUMBER KIND ICON VALUE PLACE
// NAME", PLACE a cell ROW,COLUMN of the floor, "limbo" (not in play until an
// event or a character gives it) or "carried".
struct FloorItems {
  int floor;
  std::string file;
  std::string text;
};

// The fixed names ("name INDEX TEXT", the indices the game's rules name)
// and every floor's items; other names get the lowest free index in the
// order they appear. Throws SourceError naming the file and line of one that
// breaks a rule of the game's items or repeats an item's number.
ItemSource read_item_source(const std::string& names, const std::string& names_file,
                            const std::vector<FloorItems>& floors);

}  // namespace datagen
