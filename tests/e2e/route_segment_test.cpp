// The route tool's script for one segment run alone, played in the game on
// the ground floor: the developer menu gives the carried items and teleports
// to the segment's start, then the tool's turns, steps and door clicks take
// the party through four doors, over a turn-around square and back, to the
// cellar stairs. The segment is the
// tests' own (tests/route/segments), so that data/route stays the floors'.
#include <gtest/gtest.h>

#include "e2e/run_program.h"
#include "tools/route/route_script.h"

namespace {

TEST(RouteSegment, RunsAloneFromTheDeveloperMenuOverTheGroundFloorToTheCellarStairs) {
  const route::Options options;
  const route::Output o =
      route::segment_alone(route::read_segment(std::string(KAVOST_SOURCE_DIR) + "/tests/route/segments/ground_floor.txt"),
                           route::read_floors(std::string(KAVOST_DATA_DIR) + "/NSUN.DAT"), options);
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, o.script};
  req.env["KAVOST_SEED"] = "1";
  req.env["KAVOST_DEV_PASSCODE"] = std::to_string(options.passcode);
  const e2e::RunResult r = e2e::run(req);
  EXPECT_EQ(r.status, 3) << "the script runs out at the end of the segment\n" << r.stderr_text;
  const std::string missing = e2e::first_missing(
      r, {"developer unlocked", "developer mode 10", "ending end", "developer mode 10", "ending end",
          "developer mode 0", "floor 5 825 1",  // the teleport keeps the facing: west, for the menu
          "screen scroll 25 0",                 // the welcome one step north
          "door 730 134", "door 605 134", "door 305 134",  // the armoury's, the guard room's, out of it
          "door 160 134",                       // to the turn-around square and back
          "floor 4 91 1"});                     // down the stairs at 3,1, stepping west
  EXPECT_TRUE(missing.empty()) << "missing or out of order: " << missing;
  EXPECT_EQ(o.expected_floors, (std::vector<int>{5, 4})) << "the teleport's floor, then the stairs'";
  EXPECT_EQ(e2e::find_line(r, "status \"Laufen unmoeglich\""), -1) << "no step was blocked";
}

}  // namespace
