// A ground floor of the tests' own that shows nearly every kind of thing
// the view draws within a few steps of the start: walls near and far, a
// torch and a rune stone, a pressure plate, an event square, closed doors of
// both styles and an open one, a painted hole, stairs down, a figure, a
// chest, the crypt's niche and banner, with goblins in the rooms further off
// and the things of the west hall lying on their cells. Runs that compare
// the view with reviewed pictures play here, so that the campaign's floors
// can change without changing them.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e/game_files.h"
#include "e2e/run_program.h"
#include "e2e/test_maps.h"

namespace e2e::showcase {

constexpr int floor = 5;

// Row 0 at the top; the party starts at S (row 27, column 15) facing north.
inline const std::array<const char*, 30> rows = {
    "##############################",  //
    "#.........#........#...U.....#",  //
    "#.....D...#........#.........#",  //
    "#.........#........#.........#",  //
    "#.........#........#.........#",  //
    "#.........+........+.........#",  //
    "#.........#........#.........#",  //
    "#.........#........#.........#",  //
    "#.........#........#.........#",  //
    "#.........#........#.........#",  //
    "#####.#########+########.#####",  //
    "#.........#........#.........#",  //
    "#.........#........#.........#",  //
    "#.........#........#.........#",  //
    "#.........#...##...#.........#",  //
    "#.............##.............#",  //
    "#.........#........#.........#",  //
    "#.........#........#.........#",  //
    "#.........#........#.........#",  //
    "#####.#########+########.#####",  //
    "#.........#........#.........#",  //
    "#.........#.#....#.#.........#",  //
    "#.........#.#=...#.#.........#",  //
    "#.........#.#.####.#.........#",  //
    "#.........../.rD##...........#",  //
    "#.........#.#.FA+H.#.........#",  //
    "#.........#.WKtPh#.#.........#",  //
    "#.........#.N.#SE#.#.........#",  //
    "#.........#.#....#.#.........#",  //
    "##############################",  //
};

inline uint8_t type_of(char symbol) {
  static const std::map<char, uint8_t> legend = {
      {'#', 150}, {'.', 0},   {'S', 0},   {'U', 201}, {'D', 202}, {'+', 130}, {'/', 134}, {'=', 135},
      {'h', 109}, {'P', 111}, {'E', 13},  {'A', 101}, {'K', 7},   {'F', 122}, {'H', 150},
      {'t', 181},  // a torch on the face seen looking west
      {'r', 162},  // a rune stone on the face seen looking north
      {'N', 241},  // a skull niche on the face seen looking west
      {'W', 245},  // a banner on the face seen looking west
  };
  return legend.at(symbol);
}

// Sixteen walled floors, the ground floor as drawn above.
inline std::vector<uint8_t> map_file() {
  auto map = walled_floors_map();
  for (int row = 0; row < 30; ++row)
    for (int col = 0; col < 30; ++col) map[size_t(floor * 900 + row * 30 + col)] = type_of(rows[size_t(row)][col]);
  return map;
}

// The square right of the start teleports the party to row 2, column 23,
// facing north.
inline const std::vector<EventRecord> records = {{826, 3, {83, 2, 0}}};

// Goblins and a shaman in the rooms north of the start.
inline const std::vector<PlacedMonster> monsters = {
    {12 * 30 + 4, 30}, {13 * 30 + 24, 35}, {6 * 30 + 14, 25, 1, 1, 1}, {3 * 30 + 25, 30}};

// The west hall's things: kind, icon and value as the game reads them.
inline const std::vector<PlacedItem> items = {
    {1, 1, 7, 0, floor, 729, 7},      {2, 2, 16, 25, floor, 729, 1},    {3, 10, 1, 6, floor, 728, 2},
    {4, 15, 24, 3, floor, 728, 3},    {5, 5, 14, 0, floor, 727, 14},    {6, 11, 20, 2, floor, 699, 4},
    {7, 101, 5, 20, floor, 759, 5},   {8, 20, 26, 1, floor, 757, 6},    {9, 82, 32, 0, floor, 727, 8},
    {10, 2, 17, 40, floor, 661, 9},   {11, 3, 12, 0, floor, 662, 10},   {12, 4, 13, 0, floor, 663, 13},
    {13, 6, 15, 0, floor, 664, 12},   {14, 12, 21, 4, floor, 691, 15},  {15, 13, 22, 2, floor, 692, 16},
    {16, 14, 23, 2, floor, 693, 17},  {17, 71, 29, 0, floor, 694, 18},  {18, 72, 30, 2, floor, 631, 19},
    {19, 60, 28, 722, floor, 632, 20}, {20, 35, 35, 0, floor, 633, 21},
};
inline const std::vector<std::pair<int, std::string>> names = {
    {1, "BROT"},     {2, "KURZSCHWERT"}, {3, "HOLZSCHILD"},  {4, "LEDERKAPPE"},   {5, "KURZBOGEN"},
    {6, "SPRUCHROLLE"}, {7, "WASSERFLASCHE"}, {8, "EISENSCHLUESSEL"}, {9, "SCHINKEN"}, {10, "GEGENGIFT"},
    {11, "LEERE FLASCHE"}, {12, "HEILKRAUT"}, {13, "ZAUBERTRANK"}, {14, "HEILTRANK"}, {15, "KETTENHEMD"},
    {16, "BEINSCHIENEN"}, {17, "STIEFEL"},  {18, "DIETRICH"},    {19, "BOMBE"},       {20, "SPRUNGSTEIN"},
    {21, "GOLDRING"},
};

// A copy of the data set with this ground floor, its records, monsters and
// items, and every other floor walled and empty.
inline std::filesystem::path data_dir(const std::string& name) {
  auto dir = fresh_data_dir(name);
  write_map_file(dir, map_file());
  for (int f = 0; f < 16; ++f) write_event_table(dir, f, f == floor ? records : std::vector<EventRecord>{});
  write_monster_file(dir, floor, monsters);
  write_item_file(dir, items, names);
  return dir;
}

}  // namespace e2e::showcase
