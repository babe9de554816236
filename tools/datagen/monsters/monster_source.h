// The monsters of the data set from their text sources: the two looks of
// every monster sheet (data/monsters/looks.txt) and the monsters placed on
// the floors (the monsters parts of data/floors), checked against the maps, and
// written out as the sheets and the monster file.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/world/monster_table.h"
#include "tools/datagen/maps/map_source.h"
#include "tools/datagen/monsters/monster_painting.h"

namespace datagen::monsters {

// By sheet file name ("NMON9.PIC"): the first look and the second.
using SheetLooks = std::map<std::string, std::pair<Look, Look>>;

// Lines "SHEET first|second KIND BODY ACCENT EYES [HOLDS]": KIND walker,
// blob, floater, spider or bat; BODY, ACCENT and EYES name palette ramps;
// HOLDS nothing, club, staff or blade. Throws SourceError unless every sheet
// the floors name has both looks, once each.
SheetLooks parse_looks(const std::string& text, const std::string& file);

// A monster placed on a floor, and the file and line that place it.
struct Placement {
  game::Monster monster;
  std::string where;
};

// The monsters part of a floor's source: lines "ROW,COLUMN HIT_POINTS
// first|second melee" or "... shoots CLASS". Throws SourceError for floor 0
// (its records would count as free for the monsters that events create), a
// cell off the interior or a class outside 1 to 6.
std::vector<Placement> parse_placements(const std::string& text, int floor, const std::string& file);

// Throws SourceError naming the line of a monster that stands where a
// monster may not (a wall, a hole, a closed door, a barrier) or shares its
// cell with another, or that would be the table's 500th.
void check_placements(const std::vector<Placement>& placed, const maps::MapSet& maps);

// The 500 records: the placed monsters as records 1, 2, ... in their order,
// record 0 and those after them all zero.
game::MonsterTable monster_table_of(const std::vector<Placement>& placed);

// The monster file: the records' eight fields as 16-bit words, low byte first.
std::vector<uint8_t> monster_file_bytes(const game::MonsterTable& table);

}  // namespace datagen::monsters
