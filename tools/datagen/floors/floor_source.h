// One source file a floor (data/floors/floorNN.txt) holds everything placed
// on it, in parts:
//
//   legend and path lines, "map" and the thirty rows of the grid
//   events        the event records, one a line (events/event_source.h)
//   monsters      the monsters standing there at a new game
//   items         the items lying there, and those the floor's events give
//   characters    the characters to talk to (conversations/conversation_source.h)
//
// The grid comes first; the other parts follow it, each at most once, in any
// order, each started by a line holding only its name. Lines starting with
// ";" are comments everywhere; in the parts after the grid "#" starts a
// comment too.
#pragma once
#include <filesystem>
#include <string>

namespace datagen::floors {

// Each part is the whole file with every line of the other parts left
// blank, so that an error in a part names the file's own line.
struct FloorSource {
  int floor = 0;
  std::string file;  // "floor05.txt"
  std::string map, events, monsters, items, characters;
};

// Throws SourceError naming the file and line of a line outside every part
// or of a part given twice.
FloorSource split_floor_source(const std::string& text, int floor, const std::string& file);

// "floor05.txt"
std::string floor_source_name(int floor);

// floorNN.txt of the folder.
FloorSource read_floor_source(const std::filesystem::path& folder, int floor);

}  // namespace datagen::floors
