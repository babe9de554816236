// The floors' event tables from text: one record a line,
//
//   ROW,COLUMN KIND NAME=VALUE ...
//
// the event's own cell first, then the kind by name and its parameters by
// name (those left out are 0). A value is a number, a cell as ROW,COLUMN,
// a word (west north east south, yes and no, and the words of a few
// parameters: facing keep, push direction ahead, quiet loud, key keep
// used_up, door modes open close toggle, chests item trap instant, puzzles
// slider wire, trade rewards item cell cell_stays), or, for
// a riddle's answer, the answer itself in double quotes. Comments start
// with "#". Records are written in the order of the lines.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/events/cell_events.h"
#include "tools/datagen/maps/map_source.h"

namespace datagen::events {

// Throws SourceError naming the file and line of the first record that is
// malformed, names an unknown kind or parameter, has a parameter out of the
// game's ranges, repeats a cell, or would take record 199 (the
// conversations' scratch record).
std::vector<game::CellEvent> parse_floor_events(std::string_view text, int floor, const std::string& file);

// One record from the words of its line (the cell, the kind, NAME=VALUE
// ...); `where` names the file and line in the error.
game::CellEvent parse_event_words(const std::vector<std::string>& words, int floor, const std::string& where);

// The records of floor `floor` from the events part of its file in the
// floors folder.
std::vector<game::CellEvent> read_floor_events(const std::filesystem::path& floors_folder, int floor);

// Throws SourceError for a record that does not fit its floor's map: where a
// teleport or a push in a fixed direction puts the party, the party must be
// able to stand; a puzzle's cell must stand in the way until it is solved,
// and a lock's combination lie within its five pieces a row.
void check_against_map(const std::vector<game::CellEvent>& records, const maps::FloorGrid& grid,
                       const std::string& file);

// The 4000-byte table: the records, then unused ones.
std::vector<uint8_t> encode_event_table(const std::vector<game::CellEvent>& records);

// "floor05.txt"
std::string event_source_name(int floor);

}  // namespace datagen::events
