// The automap in a headless run on floors of the test's own: the party
// walks on the ground floor, climbs to the floor above and walks on, then
// opens the map there, pages down to the floor it came from and on to both
// ends and past them, clicks beside the arrows, and leaves; then it opens
// the map once in each facing. The two floors' pages are compared with
// reviewed pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/reference_pictures.h"
#include "e2e/run_program.h"
#include "e2e/test_events.h"
#include "e2e/test_maps.h"

namespace {

namespace fs = std::filesystem;
using e2e::find_line;

std::string click(int x, int y, const std::string& button = "") {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  return "move " + at + "\nwait 50\nclick " + at + (button.empty() ? "" : " " + button) + "\nwait 300\n";
}
std::string key(const std::string& name) { return "key " + name + "\nwait 400\n"; }
const std::string open_map = click(275, 190);
const std::string page_up = click(310, 8), page_down = click(310, 192);
const std::string leave_map = click(150, 100, "right");

int at(int row, int col) { return row * 30 + col; }

// Stairs up and a wall with a torch beside the way there on the ground floor.
void write_floors(const fs::path& dir) {
  auto map = e2e::walled_floors_map();
  auto put = [&](int floor, int cell, uint8_t type) { map[size_t(floor * 900 + cell)] = type; };
  put(5, at(23, 15), 201);
  put(5, at(26, 14), 181);  // a torch on the face seen looking west
  e2e::write_map_file(dir, map);
  e2e::write_event_tables(dir);
}

std::string tour() {
  std::string s = "wait 1500\n" + key("up") + key("up") + key("up") +  // to the stairs
                  key("up") +                                         // up onto floor 6, cell 705
                  key("up") + key("right") + key("up") +              // to 676, facing east
                  open_map + "shot automap_floor6\n" + page_down + "shot automap_floor5\n";
  for (int i = 0; i < 6; ++i) s += page_down;  // to floor 0, and once past it
  for (int i = 0; i < 16; ++i) s += page_up;   // to floor 15, and once past it
  s += click(299, 8) + click(299, 192) + click(300, 100);  // beside the arrows, between them
  s += leave_map;
  for (const char* turn : {"right", "right", "right"}) s += key(turn) + open_map + leave_map;
  return s + "quit\n";
}

class AutomapTour : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto dir = e2e::fresh_data_dir("automap-tour");
    write_floors(dir);
    shots = new fs::path(e2e::fresh_dir("automap-shots"));
    e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, tour()};
    req.cwd = dir;
    req.env = {{"KAVOST_SEED", "1"}, {"KAVOST_SB", "none"}, {"KAVOST_SHOTS", shots->string()}};
    result = new e2e::RunResult(e2e::run(req));
  }
  static void TearDownTestSuite() {
    delete result;
    delete shots;
  }
  const e2e::RunResult& r() const { return *result; }
  std::vector<std::string> lines_with(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : r().trace)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  static e2e::RunResult* result;
  static fs::path* shots;
};

e2e::RunResult* AutomapTour::result = nullptr;
fs::path* AutomapTour::shots = nullptr;

TEST_F(AutomapTour, RunsToTheEnd) {
  ASSERT_EQ(r().status, 0) << r().stderr_text;
  EXPECT_GE(find_line(r(), "floor 6 705 2"), 0) << "the stairs up were taken";
  EXPECT_EQ(r().trace.back(), "exit 0");
}

TEST_F(AutomapTour, PagesFloorByFloorToBothEndsAndNoFurther) {
  std::vector<std::string> expected = {"screen automap 6", "screen automap 5"};
  for (int f = 4; f >= 0; --f) expected.push_back("screen automap " + std::to_string(f));
  for (int f = 1; f <= 15; ++f) expected.push_back("screen automap " + std::to_string(f));
  for (int i = 0; i < 3; ++i) expected.push_back("screen automap 6");  // opened in the other facings
  EXPECT_EQ(lines_with("screen "), expected)
      << "no page past floor 0 or 15, none for the clicks beside the arrows";
}

TEST_F(AutomapTour, CaptionsTheFloorAndOnThePartysFloorItsRoomAndFacing) {
  struct Page {
    const char* screen;
    std::vector<std::string> lines;
  };
  const Page pages[] = {
      {"screen automap 6", {"\"STOCKWERK  1\"", "\"RAUM  676\"", "\"BLICKRICHTUNG  OST\""}},
      {"screen automap 5", {"\"ERDGESCHOSS \""}},
      {"screen automap 4", {"\"KELLER EBENE 1\""}},
      {"screen automap 0", {"\"KELLER EBENE 5\""}},
      {"screen automap 7", {"\"STOCKWERK  2\""}},
      {"screen automap 15", {"\"STOCKWERK  10\""}},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.screen);
    int at_page = find_line(r(), p.screen);
    ASSERT_GE(at_page, 0);
    std::vector<std::string> lines;
    for (size_t i = size_t(at_page) + 1; i < r().trace.size() && r().trace[i].rfind("screen ", 0) != 0; ++i)
      if (r().trace[i].rfind("line ", 0) == 0) lines.push_back(r().trace[i].substr(5));
    EXPECT_EQ(lines, p.lines);
  }
  // The party's floor again on the way up, then once in each other facing.
  EXPECT_EQ(lines_with("line \"BLICKRICHTUNG"),
            (std::vector<std::string>{"line \"BLICKRICHTUNG  OST\"", "line \"BLICKRICHTUNG  OST\"",
                                      "line \"BLICKRICHTUNG  SUED\"", "line \"BLICKRICHTUNG  WEST\"",
                                      "line \"BLICKRICHTUNG  NORD\""}));
}

TEST_F(AutomapTour, TheClicksOnTheMapReachNothingBehindIt) {
  // The right click that leaves lies over the view: the frame after the map
  // must not take it for a throw or a step.
  EXPECT_EQ(find_line(r(), "status \"Laufen unmoeglich\""), -1);
  EXPECT_EQ(find_line(r(), "missile launch"), -1);
}

TEST_F(AutomapTour, ThePagesOfBothFloorsLookAsReviewed) {
  ASSERT_EQ(r().status, 0) << r().stderr_text;
  const std::pair<const char*, const char*> pictures[] = {
      {"automap_floor6", "floor 6: the cells seen from the stairs' landing at 705 to 676, the party there "
                         "facing east, its room and facing in the captions"},
      {"automap_floor5", "floor 5 as the party left it: the corridor from 825 north to the stairs up, the "
                         "torch beside it; no party, no room or facing caption"},
  };
  for (auto [name, shows] : pictures) {
    std::string problem = e2e::check_against_reference(*shots / (std::string(name) + ".png"), name, shows);
    EXPECT_TRUE(problem.empty()) << problem;
  }
}

}  // namespace
