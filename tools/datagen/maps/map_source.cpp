#include "tools/datagen/maps/map_source.h"

#include <charconv>
#include <deque>
#include <sstream>

#include "game/world/cell_types.h"
#include "tools/datagen/floors/floor_source.h"
#include "tools/datagen/text_source.h"

namespace datagen::maps {
namespace {

using namespace game;

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    // Blank lines are kept, so index + 1 is the line number shown in errors.
    lines.push_back(line);
  }
  return lines;
}

bool is_blank_or_comment(const std::string& line) {
  // The npos test must come first, as the second half uses the position as an index.
  return line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == ';';
}

std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string at_line(const std::string& file, int number) { return file + ":" + std::to_string(number); }

std::string at_cell(int floor, int cell) {
  // Rows and columns count from 0: with 30 cells a side, cell 95 is row 3, column 5.
  return floor_file_name(floor) + ": row " + std::to_string(cell / side) + ", column " +
         std::to_string(cell % side);
}

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw SourceError(where + ": " + what); }

bool is_border(int cell) {
  int row = cell / side, col = cell % side;
  return row == 0 || row == side - 1 || col == 0 || col == side - 1;
}

// Nothing on the border may move, open or let anyone through.
bool is_solid_wall(uint8_t t) {
  return t >= cell_type::plain_wall && t != cell_type::rolling_wall && t != cell_type::illusory_wall &&
         !is_stairs(t);
}

// Where the party can stand once the player has opened what is openable.
bool is_walkable(const FloorGrid& g, int cell) {
  // The legend's passage mark lets a cell through whatever its type. Locked doors count as open,
  // without asking whether a key can be found.
  uint8_t t = g.types[size_t(cell)];
  return party_may_enter(t) || g.passage[size_t(cell)] || t == cell_type::door_closed ||
         t == cell_type::door2_closed || t == cell_type::door_locked || t == cell_type::door2_locked;
}

// Stairs and holes keep the cell number and change only the floor. The floor range is tested first
// because it is used as an index. The landing must be open as it stands, so a closed door that
// is_walkable would accept fails here.
void check_landing(const MapSet& maps, int from_floor, int to_floor, int cell, const char* what) {
  if (to_floor < 0 || to_floor >= floors) fail(at_cell(from_floor, cell), std::string(what) + " lead off the tower");
  if (!party_may_enter(maps[size_t(to_floor)].types[size_t(cell)]))
    fail(at_cell(from_floor, cell), std::string(what) + " land on a cell the party cannot stand on in " +
                                        floor_file_name(to_floor));
}

void check_floor(const MapSet& maps, int f) {
  const FloorGrid& g = maps[size_t(f)];
  for (int c = 0; c < cells; ++c) {
    uint8_t t = g.types[size_t(c)];
    if (is_border(c) && !is_solid_wall(t)) fail(at_cell(f, c), "the border must be a solid wall");
    if (is_door_in_motion(t)) fail(at_cell(f, c), "a door in motion would never move again");
    if (t == cell_type::stairs_up) check_landing(maps, f, f + 1, c, "stairs up");
    if (t == cell_type::stairs_down) check_landing(maps, f, f - 1, c, "stairs down");
    // Holes on floor 0 have no floor below and are not checked, while stairs down there fail as
    // leading off the tower.
    if (is_hole_that_drops(t) && f > 0) check_landing(maps, f, f - 1, c, "holes");
  }
}

// Walks from the start through floors, doors, stairs and holes.
std::array<bool, floors> reachable_floors(const MapSet& maps) {
  // A breadth-first search over pairs of floor and cell; a floor counts as reached once one of its
  // cells leaves the queue.
  std::array<std::array<bool, cells>, floors> seen{};
  std::array<bool, floors> reached{};
  std::deque<std::pair<int, int>> todo{{start_floor, start_cell}};
  seen[start_floor][start_cell] = true;
  auto visit = [&](int f, int c) {
    if (seen[size_t(f)][size_t(c)]) return;
    // Marked when queued, not when taken out, so a cell enters the queue once and the search ends.
    seen[size_t(f)][size_t(c)] = true;
    todo.emplace_back(f, c);
  };
  while (!todo.empty()) {
    auto [f, c] = todo.front();
    todo.pop_front();
    reached[size_t(f)] = true;
    for (int step : {-1, 1, -side, side}) {
      int n = c + step;
      if (n < 0 || n >= cells) continue;
      uint8_t t = maps[size_t(f)].types[size_t(n)];
      // Stairs and holes are never stood on: the search goes straight to the same cell of the
      // other floor, so stairs up at floor 2, cell 95 queue floor 3, cell 95. It does not test
      // that cell, since check_landing has already done so.
      if (t == cell_type::stairs_up && f + 1 < floors) visit(f + 1, n);
      else if (t == cell_type::stairs_down && f > 0) visit(f - 1, n);
      else if (is_hole_that_drops(t) && f > 0) visit(f - 1, n);
      else if (is_walkable(maps[size_t(f)], n)) visit(f, n);
    }
  }
  return reached;
}

// "ROW,COLUMN" of an inside cell.
int waypoint(const std::string& word, const std::string& where) {
  size_t comma = word.find(',');
  int row = -1, col = -1;
  bool ok = comma != std::string::npos;
  if (ok) {
    auto [r_end, r_ec] = std::from_chars(word.data(), word.data() + comma, row);
    auto [c_end, c_ec] = std::from_chars(word.data() + comma + 1, word.data() + word.size(), col);
    ok = r_ec == std::errc() && c_ec == std::errc() && r_end == word.data() + comma &&
         c_end == word.data() + word.size() && row >= 1 && row <= side - 2 && col >= 1 && col <= side - 2;
  }
  if (!ok) fail(where, "a path goes through inside cells given as ROW,COLUMN (1 to 28), not " + word);
  return row * side + col;
}

void add_path_line(FloorGrid& grid, const std::string& line, const std::string& where) {
  auto words = words_of(line);
  if (words.size() < 2) fail(where, "expected: path ROW,COLUMN [ROW,COLUMN ...]");
  for (size_t i = 1; i < words.size(); ++i) grid.path.push_back(waypoint(words[i], where));
}

uint8_t type_word(const std::string& word, const std::string& where) {
  int v = -1;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  // The number must fill the whole word, so "12x" fails. Reading into an int lets 300 be refused
  // instead of wrapping to a byte.
  if (ec != std::errc() || end != word.data() + word.size() || v < 0 || v > 255)
    fail(where, "a cell type is a number 0 to 255, not " + word);
  return uint8_t(v);
}

}  // namespace

std::string floor_file_name(int floor) { return floors::floor_source_name(floor); }

void add_legend_line(Legend& legend, const std::string& line, const std::string& where) {
  auto words = words_of(line);
  if (words.size() < 3 || words[0] != "legend") fail(where, "expected: legend SYMBOL TYPE [passage] [name]");
  if (words[1].size() != 1 || words[1][0] == ';') fail(where, "a symbol is one character other than ;");
  // Only the fourth word can be the passage mark; any other word there is a name and is ignored.
  Symbol s{type_word(words[2], where), words.size() > 3 && words[3] == "passage"};
  // A later line replaces an earlier one for the same symbol, which lets a floor redefine a shared
  // symbol.
  legend[words[1][0]] = s;
}

Legend read_legend(const std::string& text, const std::string& file) {
  Legend legend;
  auto lines = split_lines(text);
  for (size_t i = 0; i < lines.size(); ++i)
    if (!is_blank_or_comment(lines[i])) add_legend_line(legend, lines[i], at_line(file, int(i) + 1));
  return legend;
}

FloorGrid parse_floor(const std::string& text, const Legend& shared, const std::string& file) {
  Legend legend = shared;
  FloorGrid grid;
  auto lines = split_lines(text);
  size_t i = 0;
  for (; i < lines.size(); ++i) {
    if (is_blank_or_comment(lines[i])) continue;
    if (lines[i] == "map") break;
    if (lines[i].rfind("path", 0) == 0 && (lines[i].size() == 4 || lines[i][4] == ' ' || lines[i][4] == '\t'))
      add_path_line(grid, lines[i], at_line(file, int(i) + 1));
    else
      add_legend_line(legend, lines[i], at_line(file, int(i) + 1));
  }
  if (i == lines.size()) fail(file, "the line \"map\" and the grid below it are missing");
  for (int row = 0; row < side; ++row) {
    size_t n = i + 1 + size_t(row);
    if (n >= lines.size()) fail(file, "the grid has " + std::to_string(row) + " rows, not 30");
    const std::string& text_row = lines[n];
    if (text_row.size() != size_t(side))
      fail(at_line(file, int(n) + 1), "a row has 30 symbols, this one " + std::to_string(text_row.size()));
    for (int col = 0; col < side; ++col) {
      auto it = legend.find(text_row[size_t(col)]);
      if (it == legend.end())
        fail(at_line(file, int(n) + 1), std::string("symbol '") + text_row[size_t(col)] + "' is not in the legend");
      grid.types[size_t(row * side + col)] = it->second.type;
      grid.passage[size_t(row * side + col)] = it->second.passage;
    }
  }
  for (size_t n = i + 1 + side; n < lines.size(); ++n)
    if (!is_blank_or_comment(lines[n])) fail(at_line(file, int(n) + 1), "nothing but comments after the grid");
  return grid;
}

void check_map_set(const MapSet& maps) {
  // Must come before reachable_floors, which trusts that every stair and hole has a proper
  // landing.
  for (int f = 0; f < floors; ++f) check_floor(maps, f);
  const FloorGrid& start = maps[start_floor];
  if (start.types[start_cell] != cell_type::plain_floor) fail(at_cell(start_floor, start_cell), "the start must be plain floor");
  // One row up from the start, the cell that counts as ahead.
  if (!party_may_enter(start.types[start_cell - side]))
    fail(at_cell(start_floor, start_cell - side), "the cell ahead of the start must be open");
  auto reached = reachable_floors(maps);
  for (int f = 0; f < floors; ++f)
    if (!reached[size_t(f)]) fail(floor_file_name(f), "the floor cannot be reached from the start");
}

MapSet read_map_set(const std::filesystem::path& folder) {
  Legend legend = read_legend(read_text_file(folder / "legend.txt"), "legend.txt");
  MapSet maps;
  for (int f = 0; f < floors; ++f) {
    const floors::FloorSource source = floors::read_floor_source(folder, f);
    maps[size_t(f)] = parse_floor(source.map, legend, source.file);
  }
  check_map_set(maps);
  return maps;
}

std::vector<uint8_t> encode_map_file(const MapSet& maps) {
  std::vector<uint8_t> bytes;
  bytes.reserve(size_t(floors) * cells);
  // Floors follow one another without a header, so floor f, cell c is at f * 900 + c: floor 2,
  // cell 95 is byte 1895. Passage marks serve the checks only and are not written.
  for (const auto& g : maps) bytes.insert(bytes.end(), g.types.begin(), g.types.end());
  return bytes;
}

}  // namespace datagen::maps
