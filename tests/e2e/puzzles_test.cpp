// The two puzzles in headless runs on a ground floor of the test's own: the
// lock ahead of the start is given up (its wall stays), then solved by its
// clicks whatever its rows start at (its wall opens, and a third click on
// it only says it is done); the wire box to the west is wired by the
// sockets it drew, read from the trace of a first run that stops there.
// The lock, the box mid-way and its opening are compared with reviewed
// pictures.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/reference_pictures.h"
#include "e2e/run_program.h"
#include "e2e/test_events.h"
#include "e2e/test_maps.h"

namespace {

namespace fs = std::filesystem;
using e2e::find_line;

constexpr int16_t ground = 5;
constexpr int16_t lock = 795, lock_wall = 826;   // ahead of the start; east of it
constexpr int16_t wires = 824, wires_wall = 855;  // west of the start; south of it

std::string click(int x, int y, const std::string& button = "") {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  return "move " + at + "\nwait 50\nclick " + at + (button.empty() ? "" : " " + button) + "\nwait 100\n";
}
std::string key(const std::string& name) { return "key " + name + "\nwait 400\n"; }
const std::string click_decoration = click(120, 45) + "wait 200\n";

fs::path puzzle_floor(const std::string& name) {
  auto dir = e2e::fresh_data_dir(name);
  auto map = e2e::walled_floors_map();
  auto put = [&](int cell, uint8_t type) { map[size_t(ground * 900 + cell)] = type; };
  put(lock, 212);   // a lock on the face seen looking north
  put(lock_wall, 150);
  put(wires, 161);  // a rune stone on the face seen looking west
  put(wires_wall, 150);
  e2e::write_map_file(dir, map);
  const char settings[] = {1, 0, 7, 0, char(220), 0};  // sound on, line 7, port 220h
  std::ofstream(dir / "RPGSOU.INF", std::ios::binary).write(settings, sizeof settings);
  e2e::write_event_tables(dir, {{ground,
                                 {{ground, lock, game::EVENT_PUZZLE, {1, lock_wall, 2, 4, 5}},
                                  {ground, wires, game::EVENT_PUZZLE, {2, wires_wall}}}}});
  return dir;
}

// Rows at y 60, 100 and 140: five clicks on the left pieces empty a row
// whatever it starts at, then one click on the right pieces for each piece
// wanted on the left. The third row wants five, which no start has, so the
// lock opens at the last click and not before.
std::string set_lock_to_2_4_5() {
  std::string s;
  for (int y : {60, 100, 140})
    for (int i = 0; i < 5; ++i) s += click(50, y);
  for (auto [y, n] : {std::pair{60, 2}, {100, 4}, {140, 5}})
    for (int i = 0; i < n; ++i) s += click(300, y);
  return s;
}

std::string up_to_the_wires() {
  return "wait 1500\n" + click_decoration + "shot slider_lock\n" +
         click(200, 100, "right") +           // given up
         key("right") + key("up") +           // the wall east stays
         key("left") + click_decoration +     // the lock again
         set_lock_to_2_4_5() + "wait 1200\n" +
         key("right") + key("up") +           // through the opened wall
         key("down") + key("left") + click_decoration +  // the lock a third time
         key("left") + click_decoration;      // the wire box west
}

e2e::RunResult run_in(const fs::path& dir, const std::string& script, const fs::path& shots = {}) {
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, script};
  req.cwd = dir;
  req.env = {{"KAVOST_SEED", "3"}};
  if (!shots.empty()) req.env["KAVOST_SHOTS"] = shots.string();
  return e2e::run(req);
}

// The sockets the wire puzzle drew, from a run that stops as it starts.
std::array<int, 5> wire_targets() {
  auto r = run_in(puzzle_floor("puzzles-first-run"), up_to_the_wires() + "wait 500\n");
  std::array<int, 5> t{-1, -1, -1, -1, -1};
  int at = find_line(r, "puzzle wire targets ");
  if (at < 0) return t;
  std::istringstream in(r.trace[size_t(at)].substr(std::string("puzzle wire targets ").size()));
  for (int& v : t) in >> v;
  return t;
}

class PuzzleRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    targets = new std::array<int, 5>(wire_targets());
    std::string script = up_to_the_wires();
    bool shot = false;
    for (int i = 0; i < 5; ++i) {
      const int t = (*targets)[size_t(i)];
      if (t == i || t < 0) continue;
      script += click(40, 76 + 9 * i);
      if (!shot) script += "move 80 100\nwait 100\nshot wire_puzzle_midway\n";
      shot = true;
      script += click(110, 76 + 9 * t);
    }
    script += "wait 1000\nshot wire_puzzle_opening\nwait 4000\n" + key("left") + key("up") + "quit\n";
    shots = new fs::path(e2e::fresh_dir("puzzle-shots"));
    result = new e2e::RunResult(run_in(puzzle_floor("puzzles-run"), script, *shots));
  }
  static void TearDownTestSuite() {
    delete result;
    delete shots;
    delete targets;
  }
  const e2e::RunResult& r() const { return *result; }
  int count(const std::string& prefix) const {
    int n = 0;
    for (const auto& l : r().trace) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  static e2e::RunResult* result;
  static fs::path* shots;
  static std::array<int, 5>* targets;
};

e2e::RunResult* PuzzleRun::result = nullptr;
fs::path* PuzzleRun::shots = nullptr;
std::array<int, 5>* PuzzleRun::targets = nullptr;

TEST_F(PuzzleRun, RunsToTheEnd) {
  ASSERT_EQ(r().status, 0) << r().stderr_text;
  EXPECT_EQ(r().trace.back(), "exit 0");
}

TEST_F(PuzzleRun, TheLockGivenUpKeepsItsWallAndSolvedOpensIt) {
  const int first = find_line(r(), "screen slider_puzzle");
  const int given_up = find_line(r(), "puzzle slider 0", first);
  const int bumped = find_line(r(), "status \"Laufen unmoeglich\"", given_up);
  const int second = find_line(r(), "screen slider_puzzle", given_up);
  const int solved = find_line(r(), "puzzle slider 1", second);
  ASSERT_GE(first, 0);
  ASSERT_GT(given_up, first);
  EXPECT_GT(bumped, given_up) << "the wall east still stands";
  ASSERT_GT(second, bumped);
  ASSERT_GT(solved, second);
  EXPECT_EQ(find_line(r(), "sound 28 ", first), find_line(r(), "sound 28 ", second)) << "no sound of a lock opening";
  EXPECT_GT(find_line(r(), "sound 28 ", second), find_line(r(), "sound 29 ", second)) << "moves, then it opens";
  EXPECT_EQ(find_line(r(), "status \"Laufen unmoeglich\"", solved), -1) << "through the opened wall";
  const int done = find_line(r(), "status \"DAS HABEN WIR SCHON ERLEDIGT !\" 50", solved);
  EXPECT_GT(done, solved) << "the lock once more";
  EXPECT_EQ(count("screen slider_puzzle"), 2) << "no third lock";
  EXPECT_EQ(find_line(r(), "open NP38.MCP found"), first + 2) << "after the start, the piece first";
  EXPECT_EQ(find_line(r(), "open NP37.MCP found"), first + 3);
}

TEST_F(PuzzleRun, TheWiresPluggedWhereTheyBelongOpenTheBoxAndItsWall) {
  ASSERT_NE((*targets)[0], -1) << "the first run reached the wire box";
  const int start = find_line(r(), "screen wire_puzzle");
  ASSERT_GE(start, 0);
  EXPECT_EQ(find_line(r(), "puzzle wire targets "), start + 1);
  const int solved = find_line(r(), "puzzle wire 1", start);
  ASSERT_GT(solved, start);
  EXPECT_EQ(count("open NPGS.000 found"), 7);
  EXPECT_EQ(find_line(r(), "status \"Laufen unmoeglich\"", solved), -1) << "through the opened wall south";
}

TEST_F(PuzzleRun, ThePuzzlesLookAsReviewed) {
  ASSERT_EQ(r().status, 0) << r().stderr_text;
  const std::pair<const char*, const char*> pictures[] = {
      {"slider_lock", "the lock's three grooves with the pieces as they started (1, 1, 0 on the left), in the "
                      "second row's gap the mark of the campaign lock's combination, the pointer where the lock "
                      "was clicked"},
      {"wire_puzzle_midway", "the wire box over the view, one wire in the hand running to the pointer, the "
                             "others in their sockets, the meter's dark bar on its track, the panel below"},
      {"wire_puzzle_opening", "the box's hatch drawn mostly open, the cog and its light behind it, no wires, the "
                              "panel below"},
  };
  for (auto [name, shows] : pictures) {
    std::string problem = e2e::check_against_reference(*shots / (std::string(name) + ".png"), name, shows);
    EXPECT_TRUE(problem.empty()) << problem;
  }
}

}  // namespace
