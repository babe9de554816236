// The first view of each cellar, where the party arrives on its way down,
// against its reviewed picture: each floor's wall kit, background, overlay
// and map drawn as the floor means to look. The developer menu teleports
// the party there (the route tool's script of a segment run alone).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/one_run.h"
#include "e2e/run_program.h"
#include "tools/route/route_script.h"

namespace {

struct Arrival {
  const char* name;
  const char* start;  // the segment's start line
  const char* shows;
};

const Arrival arrivals[] = {
    {"cellar4_arrival", "start floor 4 cell 3,1 facing S",
     "the herb woman's cellar: the passage south from the foot of the stairs between mossy sand bricks"},
    {"cellar3_arrival", "start floor 3 cell 15,27 facing S",
     "the cellar of the mechanisms: the short passage south to the corridor's brick wall"},
    {"cellar2_arrival", "start floor 2 cell 2,6 facing S",
     "the puzzles' cellar: the north-west room open ahead, its far wall in the dark"},
    {"cellar1_arrival", "start floor 1 cell 2,23 facing S",
     "the cellar of the ways: the north-east room open ahead, a wall's corner on the left"},
    {"cellar0_arrival", "start floor 0 cell 2,6 facing S", "the crypt's hall open ahead to the dark"},
};

TEST(CellarViews, EachCellarsFirstViewMatchesItsReviewedPicture) {
  const route::Options options;
  const route::Floors floors = route::read_floors(std::string(KAVOST_DATA_DIR) + "/NSUN.DAT");
  const auto dir = e2e::fresh_dir("cellar-views");
  for (const Arrival& a : arrivals) {
    SCOPED_TRACE(a.name);
    const auto segment = dir / (std::string(a.name) + ".txt");
    std::ofstream(segment) << a.start << "\nwait 600\nline shot " << a.name << "\n";
    const route::Output o = route::segment_alone(route::read_segment(segment), floors, options);
    const auto shots = e2e::fresh_dir(std::string("cellar-views-") + a.name);
    e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, o.script};
    req.env["KAVOST_SEED"] = "1";
    req.env["KAVOST_DEV_PASSCODE"] = std::to_string(options.passcode);
    req.env["KAVOST_SHOTS"] = shots.string();
    const e2e::RunResult r = e2e::run(req);
    EXPECT_EQ(r.status, 3) << r.stderr_text;
    // The game run alone has no sound settings; any other file missing is
    // the floor's fault.
    for (const auto& l : r.trace) {
      if (l.rfind("open ", 0) == 0 && l != "open RPGSOU.INF missing") {
        EXPECT_EQ(l.find(" missing"), std::string::npos) << l;
      }
    }
    EXPECT_GE(e2e::find_line(r, "floor " + std::string(a.start).substr(12, 1) + " "), 0) << "the teleport's floor";
    e2e::check_reference(shots, a.name, a.shows);
  }
}

}  // namespace
