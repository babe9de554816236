// The floor maps of the data set: sixteen text grids of 30 x 30 symbols, the
// symbols given by a legend, checked against the rules the game relies on
// (solid borders, a free start, stairs and holes that land on floor, every
// floor reachable) and written out as the map file.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace datagen::maps {

constexpr int side = 30;
constexpr int cells = side * side;
constexpr int floors = 16;
constexpr int start_floor = 5;
constexpr int start_cell = 825;

struct Symbol {
  uint8_t type = 0;
  // A wall or blocker that an event or a key opens: the reachability check
  // walks through it.
  bool passage = false;
};
using Legend = std::map<char, Symbol>;

struct FloorGrid {
  std::array<uint8_t, cells> types{};
  std::array<bool, cells> passage{};
  // The floor's critical path for the reviewing pictures: the cells the
  // route passes in order; between two of them it takes the shortest walk.
  std::vector<int> path;
};
using MapSet = std::array<FloorGrid, floors>;

// A line "legend SYMBOL TYPE [passage] [words naming it]". Throws SourceError.
void add_legend_line(Legend& legend, const std::string& line, const std::string& where);

// The shared legend file: legend lines, comments (";") and blank lines.
Legend read_legend(const std::string& text, const std::string& file);

// A floor file: legend lines of its own and path lines ("path ROW,COLUMN
// ROW,COLUMN ...", the waypoints of the floor's critical path, on as many
// lines as wanted), then "map" and thirty rows of thirty symbols; comments
// start with ";" at the beginning of a line.
FloorGrid parse_floor(const std::string& text, const Legend& shared, const std::string& file);

// "floor05.txt"
std::string floor_file_name(int floor);

// Throws SourceError naming the floor file, row and column of the first
// rule a map breaks.
void check_map_set(const MapSet& maps);

// legend.txt and the maps of floor00.txt to floor15.txt of the folder
// (floors/floor_source.h), parsed and checked.
MapSet read_map_set(const std::filesystem::path& folder);

// The map file: the sixteen grids in floor order, 900 bytes each.
std::vector<uint8_t> encode_map_file(const MapSet& maps);

}  // namespace datagen::maps
