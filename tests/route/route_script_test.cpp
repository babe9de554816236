// The route tool on floors of the test's own: the keys it turns and steps
// by, the walks it refuses with the segment's file and line, the places it
// keeps through stairs and `at`, and the developer-menu start of a segment
// run alone.
#include "tools/route/route_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/scratch_folder.h"

namespace {

using route::Segment;

constexpr int cell(int row, int col) { return row * route::side + col; }

// Floor 5 all walls but a corridor north from the start (column 15, rows
// 22 to 27) and a corridor west along row 22 (columns 10 to 15); a closed
// door at 22,9, a wall at 22,8, stairs up at 21,10; floor 6 open around
// the stairs' cell.
route::Floors small_floors() {
  route::Floors f{std::vector<uint8_t>(size_t(route::floor_count * route::cells_per_floor), 150)};
  auto set = [&](int floor, int c, uint8_t t) { f.types[size_t(floor * route::cells_per_floor + c)] = t; };
  for (int r = 22; r <= 27; ++r) set(5, cell(r, 15), 0);
  for (int c = 10; c <= 15; ++c) set(5, cell(22, c), 0);
  set(5, cell(22, 9), 130);
  set(5, cell(21, 10), 201);
  for (int r = 19; r <= 21; ++r) set(6, cell(r, 10), 0);
  return f;
}

Segment segment(const std::string& file, const std::vector<std::string>& lines) {
  Segment s{file, {}};
  for (size_t i = 0; i < lines.size(); ++i) s.lines.push_back({file, int(i + 1), lines[i]});
  return s;
}

Segment dungeon_start() { return segment("00-start.txt", {"program dungeon"}); }

route::Output play(const std::vector<std::string>& lines) {
  return route::playthrough({dungeon_start(), segment("10-test.txt", lines)}, small_floors());
}

// The script's key lines, in order.
std::vector<std::string> keys_of(const std::string& script) {
  std::vector<std::string> out;
  std::istringstream in(script);
  for (std::string l; std::getline(in, l);)
    if (l.rfind("key ", 0) == 0) out.push_back(l.substr(4));
  return out;
}

std::string error_of(const std::vector<std::string>& lines) {
  try {
    play(lines);
  } catch (const route::RouteError& e) {
    return e.what();
  }
  return "";
}

TEST(RouteWalk, TurnsAndStepsByTheGameKeysAndKeepsThePlace) {
  const route::Output o = play({"walk 24,15 22,15 22,12", "turn back", "step back", "turn left", "step right",
                                "step left", "face S", "start floor 5 cell 22,11 facing S"});
  const std::vector<std::string> expected = {
      "up", "up", "up", "up", "up",  // north to 22,15: the start faces north already
      "left", "up", "up", "up",      // west to 22,12
      "right", "right",              // turned back: east
      "down",                        // a step back from east: west, to 22,11
      "left",                        // north
      "pgdn",                        // a step to the right of north: 22,12
      "end",                         // and to the left: 22,11
      "right", "right"};             // from north to south
  EXPECT_EQ(keys_of(o.script), expected);
  // The `start` line checks the place.
  EXPECT_NE(error_of({"walk 24,15", "start floor 5 cell 25,15 facing N"}).find("10-test.txt:2: the segment starts at floor 5 cell 25,15 facing N, but the route before it leaves the party at floor 5 cell 24,15 facing N"),
            std::string::npos);
}

TEST(RouteWalk, RefusesWhatThePartyCannotCrossWithFileAndLine) {
  struct Case {
    std::vector<std::string> lines;
    std::string says;
  };
  const Case cases[] = {
      {{"walk 22,15 22,8"}, "10-test.txt:1: row 22 column 9 of floor 5 is a closed door (type 130)"},
      {{"# a comment", "", "walk 24,15", "walk 24,14"}, "10-test.txt:4: row 24 column 14 of floor 5 is a wall (type 150), the party stands at 24,15"},
      {{"walk 22,15 21,14"}, "10-test.txt:1: walk to 21,14: not in a straight line from 22,15"},
      {{"walk 22,15 22,10", "face S", "step back"}, "10-test.txt:3: row 21 column 10 of floor 5 is stairs, taken only forward"},
      {{"walk 22,15 22,10 20,10"}, "10-test.txt:1: walk to 20,10: the party leaves floor 5 at 21,10 before it gets there"},
      {{"walk 30,15"}, "10-test.txt:1: the row \"30\" is not a number from 0 to 29"},
      {{"strafe left"}, "10-test.txt:1: unknown command or wrong arguments: \"strafe left\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    EXPECT_NE(error_of(c.lines).find(c.says), std::string::npos) << error_of(c.lines);
  }
  EXPECT_NE(error_of({"walk 22,15 22,10", "face N", "door"}).find("10-test.txt:3: door: 21,10 ahead is no closed door"), std::string::npos);
  // A door opened by its handle, or a cell an event opens, is open from then on.
  EXPECT_NO_THROW(play({"walk 22,15 22,10", "face W", "door", "step forward"}));
  EXPECT_NO_THROW(play({"walk 22,15 22,10", "open 22,8", "open 22,9", "walk 22,8"}));
}

TEST(RouteWalk, StairsTurnAroundSquaresAndAtKeepThePlace) {
  // Up the stairs at 21,10, then on along floor 6.
  const route::Output o = play({"walk 22,15 22,10 21,10", "expect floor 6", "walk 19,10", "expect floor 6"});
  EXPECT_EQ(o.expected_floors, (std::vector<int>{6, 6}));
  EXPECT_NE(error_of({"walk 22,15 22,10 21,10", "expect floor 5"}).find("10-test.txt:2: expect floor 5, but the route leaves the party on floor 6"),
            std::string::npos);
  // Without `at`, the party would stand at the start facing north and 24,14 is a wall.
  const route::Output resynced = play({"at floor 5 cell 22,12 facing E", "walk 22,15 25,15"});
  EXPECT_EQ(keys_of(resynced.script), (std::vector<std::string>{"up", "up", "up", "right", "up", "up", "up"}));
  EXPECT_NE(error_of({"at floor 5 cell 22,10 facing E", "walk 22,8"}).find("row 22 column 9 of floor 5 is a closed door"),
            std::string::npos);
  // Stepping off a turn-around square turns the party round: the walk on turns back.
  route::Floors turning = small_floors();
  turning.types[size_t(5 * route::cells_per_floor + cell(24, 15))] = 102;
  const route::Output round = route::playthrough({dungeon_start(), segment("10-test.txt", {"walk 24,15 22,15"})}, turning);
  EXPECT_EQ(keys_of(round.script), (std::vector<std::string>{"up", "up", "up", "up", "right", "right", "up"}));
  EXPECT_NE(error_of({"at floor 6 cell 19,10 facing S", "walk 22,10"}).find("row 22 column 10 of floor 6 is a wall"),
            std::string::npos);
}

TEST(RouteWalk, MovesOnlyInTheGame) {
  const auto refused = [](const std::vector<Segment>& segments) {
    try {
      route::playthrough(segments, small_floors());
    } catch (const route::RouteError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_NE(refused({segment("00-start.txt", {"program creation", "walk 26,15"})}).find("00-start.txt:2: no place yet"),
            std::string::npos);
  const route::Output o = route::playthrough(
      {segment("00-start.txt", {"program intro", "click 150 160", "program creation", "key \"#\"  # a key",
                                "program dungeon", "expect floor 5"})},
      small_floors());
  EXPECT_NE(o.script.find("program intro\n# 00-start.txt:2 click 150 160\nclick 150 160\nwait 150\n# 00-start.txt:3 program creation\nprogram creation\n"),
            std::string::npos)
      << o.script;
  EXPECT_NE(o.script.find("\nkey \"#\"\n"), std::string::npos) << "a # in quotes is no comment";
  EXPECT_EQ(o.expected_floors, std::vector<int>{5});
}

TEST(RouteWalk, AttacksClickTheHerosButtonOnceTheCoolDownIsOver) {
  const route::Output o = play({"attack 1 2", "attack 2 1"});
  EXPECT_NE(o.script.find("click 138 152\nwait 900\nclick 138 152\nwait 900\n# 10-test.txt:2 attack 2 1\nclick 214 152\nwait 900\n"),
            std::string::npos)
      << o.script;
  EXPECT_NE(error_of({"attack 3 1"}).find("10-test.txt:1: the hero \"3\" is not a number from 0 to 2"), std::string::npos);
}

TEST(RouteAlone, StartsThroughTheDeveloperMenuWithTheItemsCarried) {
  const Segment s = segment("40-test.txt", {"start floor 6 cell 20,10 facing S", "carry 38 120", "walk 21,10"});
  const route::Output o = route::segment_alone(s, small_floors());
  const std::string& t = o.script;
  // Facing west for the menu, the passcode once, an item give and its ending,
  // the item moved aside, the second give, then the teleport.
  const size_t menu = t.find("key left\n");
  const size_t code = t.find("type \"4711\"");
  const size_t first_item = t.find("type \"10\"\nwait 140\nkey enter\nwait 200\ntype \"38\"");
  const size_t moved = t.find("click 55 190\nwait 300\nclick 76 190\n");
  const size_t second_item = t.find("type \"120\"");
  const size_t teleport = t.find("type \"0\"\nwait 120\nkey enter\nwait 200\ntype \"6\"\nwait 120\nkey enter\nwait 200\ntype \"610\"");
  ASSERT_NE(teleport, std::string::npos) << t;
  EXPECT_LT(menu, code);
  EXPECT_LT(code, first_item);
  EXPECT_LT(first_item, moved);
  EXPECT_LT(moved, second_item);
  EXPECT_LT(second_item, teleport);
  EXPECT_EQ(t.find("type \"4711\"", code + 1), std::string::npos) << "the passcode holds for the run";
  EXPECT_EQ(t.find("click 55 190", moved + 1), std::string::npos) << "the last item stays where the give put it";
  // After the teleport the party faces west: turned back to south, then the walk south.
  const auto keys = keys_of(t.substr(teleport));
  EXPECT_EQ(std::vector<std::string>(keys.end() - 2, keys.end()), (std::vector<std::string>{"left", "up"}));

  EXPECT_THROW(route::segment_alone(segment("40-test.txt", {"walk 21,10"}), small_floors()), route::RouteError);
  EXPECT_THROW(route::segment_alone(segment("40-test.txt", {"start floor 6 cell 0,10 facing S"}), small_floors()),
               route::RouteError);
}

TEST(RouteAlone, AGapBetweenSegmentsIsBridgedByTheDeveloperMenu) {
  const Segment tower = segment("40-test.txt", {"# the tower", "start floor 6 cell 20,10 facing S", "carry 80",
                                                "expect floor 6", "walk 21,10"});
  const route::Output o = route::playthrough({dungeon_start(), tower}, small_floors());
  ASSERT_EQ(o.bridges.size(), 1u);
  EXPECT_EQ(o.bridges[0], "40-test.txt:2 starts at floor 6 cell 20,10 facing S, the route before ends at floor 5 cell 27,15 facing N");
  const size_t bridge = o.script.find("# bridge: ");
  const size_t give = o.script.find("type \"10\"\nwait 140\nkey enter\nwait 200\ntype \"80\"");
  const size_t teleport = o.script.find("type \"6\"\nwait 120\nkey enter\nwait 200\ntype \"610\"");
  EXPECT_LT(bridge, give);
  EXPECT_LT(give, teleport);
  EXPECT_NE(teleport, std::string::npos) << o.script;
  EXPECT_EQ(o.expected_floors, (std::vector<int>{6, 6})) << "the teleport's floor, then the segment's";

  // Where the route before ends at the segment's start, nothing is bridged.
  const Segment on = segment("20-test.txt", {"start floor 5 cell 22,10 facing W", "walk 22,11"});
  const route::Output joined = route::playthrough({dungeon_start(), segment("10-test.txt", {"walk 22,15 22,10"}), on}, small_floors());
  EXPECT_TRUE(joined.bridges.empty());
  EXPECT_EQ(joined.script.find("click 209 0"), std::string::npos);
}

TEST(RouteFiles, SegmentsAreReadInFileNameOrder) {
  test_support::ScratchFolder folder("route_files", test_support::not_current);
  std::ofstream(folder.path() / "20-b.txt") << "expect floor 6\n";
  std::ofstream(folder.path() / "00-a.txt") << "program dungeon\r\nexpect floor 5\n";
  std::ofstream(folder.path() / "10-c.txt") << "walk 22,15 22,10 21,10\n";
  std::ofstream(folder.path() / "notes.md") << "walk 0,0\n";
  const auto segments = route::read_route(folder.path());
  ASSERT_EQ(segments.size(), 3u);
  const route::Output o = route::playthrough(segments, small_floors());
  EXPECT_EQ(o.expected_floors, (std::vector<int>{5, 6}));
  EXPECT_EQ(segments[0].lines[0].text, "program dungeon");
}

}  // namespace
