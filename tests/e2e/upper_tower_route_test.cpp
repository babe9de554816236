// The upper tower's route segment (data/route/50-upper-tower.txt) run alone
// on the built floors: from the stairs up of floor 10 through the keyhole
// of the training hall, the rest chamber's doors, the sapphire of the
// sanctum and the guard's trade to the question, the fleeing lord and the
// ending. A change to floors 11 to 15 that breaks the way to the top shows
// here with the first event the route no longer reaches.
#include <gtest/gtest.h>

#include "e2e/run_program.h"
#include "tools/route/route_script.h"

namespace {

TEST(UpperTowerRoute, TheSegmentAloneClimbsFromFloor11ToTheEnding) {
  const route::Options options;
  const route::Output o =
      route::segment_alone(route::read_segment(std::string(KAVOST_SOURCE_DIR) + "/data/route/50-upper-tower.txt"),
                           route::read_floors(std::string(KAVOST_DATA_DIR) + "/NSUN.DAT"), options);
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, o.script};
  req.env["KAVOST_SEED"] = "1";
  req.env["KAVOST_DEV_PASSCODE"] = std::to_string(options.passcode);
  const e2e::RunResult r = e2e::run(req);
  ASSERT_EQ(r.status, 222) << "the ending ends the game\n" << r.stderr_text;
  const std::string missing = e2e::first_missing(
      r, {"floor 11 87",
          "screen scroll 170 0",                        // the training hall's rule
          "event 11 220 6", "status \"SUPER - PASST\"",  // the iron key in the keyhole
          "floor 12 65 2", "door 130 134", "door 139 134",  // the rest chamber's two doors
          "floor 13 84 2", "door 139 139", "status \"SAPHIR\"",
          "floor 14 68 2", "screen trade 91 5 173 0", "trade 1",
          "floor 15 86 2", "screen yes_no 174 1", "answer yes", "outcome 1", "door 278 134",
          "special 20", "special 21", "special 22", "special 50", "ending start", "ending end", "exit 222"});
  EXPECT_TRUE(missing.empty()) << "missing or out of order: " << missing;
  EXPECT_EQ(o.expected_floors, (std::vector<int>{11, 11, 12, 13, 14, 15})) << "the teleport's floor, then the segment's";
  EXPECT_TRUE(o.expects_ending);
  EXPECT_EQ(e2e::find_line(r, "status \"Laufen unmoeglich\""), -1) << "no step was blocked";
  for (const std::string& line : r.trace)
    if (line.find(" missing") != std::string::npos && line.find("RPGSOU.INF") == std::string::npos)
      ADD_FAILURE() << "a file the floors need is missing: " << line;
}

}  // namespace
