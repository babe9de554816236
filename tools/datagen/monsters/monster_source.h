// The monsters of the data set from their text sources: the two looks of
// every monster sheet (data/monsters/looks.txt) and the monsters placed on
// the floors (data/monsters/placements.txt), checked against the maps, and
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

// Lines "monster FLOOR ROW COLUMN HIT_POINTS first|second melee" or
// "... shoots CLASS": records 1, 2, ... in the order of the lines. Throws
// SourceError for a floor outside 1 to 15 (floor 0 would mark the record
// free for creation), a cell off the interior, more than 499 monsters, or a
// class outside 1 to 6.
std::vector<game::Monster> parse_placements(const std::string& text, const std::string& file);

// Throws SourceError naming the line's record when a monster stands where a
// monster may not (a wall, a hole, a closed door, a barrier) or shares its
// cell with another.
void check_placements(const std::vector<game::Monster>& placed, const maps::MapSet& maps, const std::string& file);

// The 500 records: record 0 and those after the placed ones all zero.
game::MonsterTable monster_table_of(const std::vector<game::Monster>& placed);

// The monster file: the records' eight fields as 16-bit words, low byte first.
std::vector<uint8_t> monster_file_bytes(const game::MonsterTable& table);

}  // namespace datagen::monsters
