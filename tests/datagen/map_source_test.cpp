// The floor maps' text source: the legend and the grid, the rules every map
// set must keep (solid borders, a free start, stairs and holes that land on
// floor, every floor reachable), and the map file made from data/floors.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/datagen/maps/map_source.h"
#include "tools/datagen/text_source.h"

namespace {

namespace maps = datagen::maps;
using Grid = std::vector<std::string>;

// The symbols W, h and x are left out here, so a test that uses one has to define it in the
// floor's own head. The symbol ? is defined nowhere and stands for the unknown one.
const char* const shared_legend =
    "; shared\n"
    "legend # 150 wall\n"
    "legend . 0 floor\n"
    "legend U 201 stairs up\n"
    "legend D 202 stairs down\n"
    "legend + 130 door\n"
    "legend I 200 illusory wall\n"
    "legend R 198 rolling wall\n"
    "legend O 110 hole\n";

maps::Legend legend() { return maps::read_legend(shared_legend, "legend.txt"); }

// Thirty rows of thirty symbols: wall all round, type 0 floor inside. Cell 31, row 1 and column 1,
// is the first cell inside the border.
Grid open_floor() {
  Grid g(30, "#" + std::string(28, '.') + "#");
  g[0] = g[29] = std::string(30, '#');
  return g;
}

// Cells are numbered row by row, 30 to a row, so cell 400 is row 13, column 10. The cell must lie
// in 0..899, because the indexing does not check it.
void put(Grid& g, int cell, char symbol) { g[size_t(cell / 30)][size_t(cell % 30)] = symbol; }

// A wall down column 15: the stairs at columns 6 and 23 end up on either side.
void cut_in_two(Grid& g) {
  // Rows 0 and 29 are wall already. Column 15 also holds cells 825 and 795, the start and the cell
  // ahead of it on floor 5, so the tests cut other floors.
  for (int row = 1; row < 29; ++row) put(g, row * 30 + 15, '#');
}

std::string text_of(const Grid& g, const std::string& head = "") {
  std::string t = head + "map\n";
  for (const auto& row : g) t += row + "\n";
  return t;
}

// Sixteen open floors joined by stairs: between floor p and p + 1 the
// stairs up stand at row 1 (column 6 or 23) and the stairs down just south.
struct Tower {
  std::array<Grid, 16> grids;
  // Legend lines of a floor's own, set in front of its map by parse(); empty means the shared
  // legend alone.
  std::array<std::string, 16> heads;
  Tower() {
    for (auto& g : grids) g = open_floor();
    // Stairs lead to the same cell of the next floor, so the column alternates to keep each
    // landing on plain floor. From floor 0, the stairs up at cell 36 land on cell 36 of floor 1,
    // whose own stairs up are at cell 53; its stairs down at cell 66 land on open floor below. The
    // loop stops at 14, which leaves floor 0 without stairs down and floor 15 without stairs up.
    for (int p = 0; p < 15; ++p) {
      int col = p % 2 == 0 ? 6 : 23;
      put(grids[size_t(p)], 30 + col, 'U');
      put(grids[size_t(p) + 1], 60 + col, 'D');
    }
  }
  // Reads the grids as they are at the time of the call, so changes to grids and heads must come
  // first. Each floor is parsed under its own file name, which the expected messages quote. A
  // source that cannot be read throws from here, before any check of the set.
  maps::MapSet parse() const {
    maps::MapSet set;
    for (int f = 0; f < 16; ++f)
      set[size_t(f)] = maps::parse_floor(text_of(grids[size_t(f)], heads[size_t(f)]), legend(),
                                         maps::floor_file_name(f));
    return set;
  }
};

// Returns the message of a SourceError, or an empty string if fn ends normally, so comparing with
// "" means "accepted". An exception of another type is not caught and fails the test.
std::string error_of(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const datagen::SourceError& e) {
    return e.what();
  }
  return "";
}

TEST(MapSource, ReadsTheGridThroughTheLegend) {
  Grid g = open_floor();
  put(g, 31, 'U');
  put(g, 32, 'W');
  put(g, 33, '+');
  // The floor's head goes through the same parser as the shared legend's symbols: W is new, while
  // + changes from 130 to 135 for this floor. The comment and the blank line before the map must
  // be skipped.
  auto floor = maps::parse_floor(text_of(g, "; a floor\nlegend W 150 passage wall opened later\nlegend + 135 door\n\n"),
                                 legend(), "floor03.txt");
  EXPECT_EQ(floor.types[0], 150);
  EXPECT_EQ(floor.types[31], 201);
  // W and # both give type 150, so the types alone cannot tell them apart. Only the passage mark
  // of the cell does.
  EXPECT_EQ(floor.types[32], 150);
  EXPECT_TRUE(floor.passage[32]);
  EXPECT_FALSE(floor.passage[0]);
  EXPECT_EQ(floor.types[33], 135) << "a floor's own legend line wins";
  EXPECT_EQ(floor.types[34], 0);
}

TEST(MapSource, PathLinesGiveTheWaypointsInOrder) {
  auto floor = maps::parse_floor(text_of(open_floor(), "path 27,15 24,15\nlegend W 150 wall\npath 24,2  1,1\n"), legend(),
                                 "floor05.txt");
  EXPECT_EQ(floor.path, (std::vector<int>{825, 735, 722, 31}));
  EXPECT_TRUE(maps::parse_floor(text_of(open_floor()), legend(), "floor05.txt").path.empty());
  // A legend symbol "p" is no path line.
  auto with_p = maps::parse_floor(text_of(open_floor(), "legend p 7 object\n"), legend(), "floor05.txt");
  EXPECT_TRUE(with_p.path.empty());
}

TEST(MapSource, RejectsSourcesItCannotRead) {
  Grid g = open_floor();
  Grid long_row = g;
  long_row[4] += ".";
  Grid unknown = g;
  put(unknown, 40, '?');
  struct Case {
    const char* label;
    std::string text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"no_map_line", "legend x 3\n", "\"map\""},
      {"short_grid", text_of(Grid(g.begin(), g.end() - 1)), "29 rows"},
      {"long_row", text_of(long_row), "floor01.txt:6: a row has 30 symbols, this one 31"},
      {"unknown_symbol", text_of(unknown), "symbol '?'"},
      {"type_too_big", text_of(g, "legend x 256\n"), "0 to 255"},
      {"type_not_a_number", text_of(g, "legend x wall\n"), "0 to 255"},
      {"long_symbol", text_of(g, "legend xy 3\n"), "one character"},
      {"not_a_legend_line", text_of(g, "symbol x 3\n"), "legend SYMBOL TYPE"},
      {"text_after_the_grid", text_of(g) + "#\n", "after the grid"},
      {"path_without_cells", text_of(g, "path\n"), "floor01.txt:1: expected: path ROW,COLUMN"},
      {"path_on_the_border", text_of(g, "path 27,15 0,15\n"), "inside cells"},
      {"path_past_the_floor", text_of(g, "path 27,15 12,29\n"), "not 12,29"},
      {"path_not_a_cell", text_of(g, "path 27;15\n"), "not 27;15"},
  };
  for (const auto& c : cases) {
    std::string err = error_of([&] { maps::parse_floor(c.text, legend(), "floor01.txt"); });
    EXPECT_NE(err.find(c.message), std::string::npos) << c.label << ": " << err;
  }
  EXPECT_EQ(error_of([&] { maps::parse_floor(text_of(g) + "\n; done\n", legend(), "floor01.txt"); }), "");
}

TEST(MapSource, ATowerOfStairsPassesTheChecks) {
  Tower t;
  EXPECT_EQ(error_of([&] { maps::check_map_set(t.parse()); }), "");
  auto bytes = maps::encode_map_file(t.parse());
  // Sixteen floors of 900 cells at one byte each, with no header.
  ASSERT_EQ(bytes.size(), 14400u);
  // A cell's byte is at floor * 900 + cell. Floor 5 is odd, so its stairs up are in column 23:
  // 4500 + 53 = 4553. The matching stairs down on floor 6 are one row further south, at 5400 + 83
  // = 5483.
  EXPECT_EQ(bytes[5 * 900 + 30 + 23], 201) << "floor 5's stairs up";
  EXPECT_EQ(bytes[6 * 900 + 60 + 23], 202) << "floor 6's stairs down";
}

TEST(MapSource, ChecksTheRulesTheGameReliesOn) {
  struct Case {
    const char* label;
    // Spoils a sound tower in one respect, so that the rule under test is the one that speaks.
    std::function<void(Tower&)> change;
    const char* message;
  };
  // For stairs and holes the message names the floor they start from, even where the change was
  // made on the floor they lead to: the wall put on floor 6 at cell 53 is reported for floor 5.
  // The start is cell 825 of floor 5, row 27 and column 15, and the cell ahead is 795, one row to
  // the north.
  const std::vector<Case> cases = {
      {"floor_on_the_border", [](Tower& t) { put(t.grids[3], 12, '.'); }, "floor03.txt: row 0, column 12: the border"},
      {"illusory_border", [](Tower& t) { put(t.grids[4], 30 * 7, 'I'); }, "floor04.txt: row 7, column 0: the border"},
      {"rolling_border", [](Tower& t) { put(t.grids[4], 30 * 8 + 29, 'R'); }, "row 8, column 29: the border"},
      {"door_on_the_border", [](Tower& t) { put(t.grids[2], 29 * 30 + 3, '+'); }, "row 29, column 3: the border"},
      {"stairs_on_the_border", [](Tower& t) { put(t.grids[2], 29 * 30 + 4, 'U'); }, "the border"},
      {"door_in_motion",
       [](Tower& t) {
         // Without this line the parser would refuse h as an unknown symbol, and the check for
         // doors in motion would not be reached.
         t.heads[7] = "legend h 132\n";
         put(t.grids[7], 400, 'h');
       },
       "floor07.txt: row 13, column 10: a door in motion"},
      {"stairs_up_from_the_top", [](Tower& t) { put(t.grids[15], 400, 'U'); }, "floor15.txt: row 13, column 10: stairs up lead off"},
      {"stairs_down_from_the_bottom", [](Tower& t) { put(t.grids[0], 400, 'D'); }, "floor00.txt: row 13, column 10: stairs down lead off"},
      {"stairs_up_into_a_wall", [](Tower& t) { put(t.grids[6], 30 + 23, '#'); },
       "floor05.txt: row 1, column 23: stairs up land on a cell the party cannot stand on in floor06.txt"},
      {"stairs_down_onto_a_door", [](Tower& t) { put(t.grids[5], 60 + 23, '+'); },
       "floor06.txt: row 2, column 23: stairs down land"},
      {"hole_into_a_wall",
       [](Tower& t) {
         // A hole leads one floor down into the same cell, so the wall goes to cell 500 of floor
         // 8: row 16, column 20.
         put(t.grids[9], 500, 'O');
         put(t.grids[8], 500, '#');
       },
       "floor09.txt: row 16, column 20: holes land"},
      {"start_not_plain_floor", [](Tower& t) { put(t.grids[5], 825, 'O'); }, "floor05.txt: row 27, column 15: the start"},
      {"wall_ahead_of_the_start", [](Tower& t) { put(t.grids[5], 795, '#'); }, "row 26, column 15: the cell ahead"},
      {"floor_cut_off",
       [](Tower& t) {
         // A wall down floor 9 between the arrival (west) and the stairs up (east).
         cut_in_two(t.grids[9]);
       },
       "floor10.txt: the floor cannot be reached"},
  };
  for (const auto& c : cases) {
    // A new tower for each case keeps the changes from adding up.
    Tower t;
    c.change(t);
    std::string err = error_of([&] { maps::check_map_set(t.parse()); });
    EXPECT_NE(err.find(c.message), std::string::npos) << c.label << ": " << err;
  }
}

TEST(MapSource, DoorsHolesAndMarkedPassagesCountAsWaysThrough) {
  struct Case {
    const char* label;
    char gap;
    const char* head;
  };
  const std::vector<Case> cases = {
      {"closed_door", '+', ""},
      {"illusory_wall", 'I', ""},
      {"wall_an_event_opens", 'W', "legend W 150 passage\n"},
  };
  for (const auto& c : cases) {
    Tower t;
    cut_in_two(t.grids[9]);
    // Row 14 of the dividing wall becomes the only way from the west half, where the party arrives
    // from floor 8, to the stairs up in the east.
    put(t.grids[9], 14 * 30 + 15, c.gap);
    t.heads[9] = c.head;
    EXPECT_EQ(error_of([&] { maps::check_map_set(t.parse()); }), "") << c.label;
  }
  // Cut in two, floor 3 keeps its stairs down out of reach; a hole on
  // floor 4 above its west half is a way down.
  Tower t;
  // Coming down from floor 4 the party lands at column 23, east of the wall, while the stairs down
  // to floor 2 are at column 6. Floors 0 to 2 are cut off, and the message names floor 0.
  cut_in_two(t.grids[3]);
  EXPECT_NE(error_of([&] { maps::check_map_set(t.parse()); }).find("floor00.txt: the floor cannot be reached"),
            std::string::npos);
  // Cell 700 is row 23, column 10, so the fall ends in the west half of floor 3, from where the
  // stairs down can be reached.
  put(t.grids[4], 700, 'O');
  EXPECT_EQ(error_of([&] { maps::check_map_set(t.parse()); }), "");
}

TEST(MapSource, TheDataSetsMapsPassAndStartOnTheGroundFloor) {
  auto folder = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "floors";
  maps::MapSet set;
  ASSERT_EQ(error_of([&] { set = maps::read_map_set(folder); }), "");
  auto bytes = maps::encode_map_file(set);
  ASSERT_EQ(bytes.size(), 14400u);
  EXPECT_EQ(bytes[5 * 900 + 825], 0);
}

}  // namespace
