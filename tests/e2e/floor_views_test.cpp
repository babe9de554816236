// The first view of each floor, where the party arrives on it along the
// campaign's route, against its reviewed picture: each floor's wall kit,
// background, overlay and map drawn as the floor means to look.
// The developer menu teleports the party there (the route tool's script of
// a segment run alone).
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
    {"floor5_arrival", "start floor 5 cell 27,15 facing N",
     "the ground floor where a new game begins: grey stone blocks with torches, a sack on the flagstones"},
    {"floor6_arrival", "start floor 6 cell 12,15 facing N",
     "the tower's first floor: grey blocks on either side, a wooden ceiling of beams over floor boards"},
    {"floor7_arrival", "start floor 7 cell 2,25 facing E",
     "floor 7: rough stone on the left, a sack on the flagstones, the corridor east into the dark"},
    {"floor8_arrival", "start floor 8 cell 14,27 facing S",
     "floor 8: blue blocks with teal stains, blue vault and tiles, two sacks down the corridor"},
    {"floor9_arrival", "start floor 9 cell 27,14 facing W",
     "floor 9: a corridor west between wooden panelling, stone vault and flagstones"},
    {"floor10_arrival", "start floor 10 cell 3,2 facing N",
     "floor 10: wooden panelling across the way ahead, blue vault and blue tiles"},
    {"floor11_arrival", "start floor 11 cell 2,27 facing N",
     "floor 11: a torch on the brown brick wall ahead, stone vault and flagstones"},
    {"floor12_arrival", "start floor 12 cell 2,5 facing N",
     "floor 12: the upper halls' brown bricks and torch, as on floor 11"},
    {"floor13_arrival", "start floor 13 cell 2,24 facing N",
     "floor 13: grey panels with a torch ahead, grey vault over sandy tiles"},
    {"floor14_arrival", "start floor 14 cell 2,8 facing N",
     "floor 14: crimson blocks with a torch ahead, grey vault over sandy tiles"},
    {"floor15_arrival", "start floor 15 cell 2,26 facing N",
     "floor 15: purple panels with a torch ahead under crimson beams"},
};

TEST(FloorViews, EachFloorsFirstViewMatchesItsReviewedPicture) {
  const route::Options options;
  const route::Floors floors = route::read_floors(std::string(KAVOST_DATA_DIR) + "/NSUN.DAT");
  const auto dir = e2e::fresh_dir("floor-views");
  for (const Arrival& a : arrivals) {
    SCOPED_TRACE(a.name);
    const auto segment = dir / (std::string(a.name) + ".txt");
    std::ofstream(segment) << a.start << "\nwait 600\nline shot " << a.name << "\n";
    const route::Output o = route::segment_alone(route::read_segment(segment), floors, options);
    const auto shots = e2e::fresh_dir(std::string("floor-views-") + a.name);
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
    const std::string start = a.start;
    const std::string floor = start.substr(12, start.find(' ', 12) - 12);
    EXPECT_GE(e2e::find_line(r, "floor " + floor + " "), 0) << "the teleport's floor";
    e2e::check_reference(shots, a.name, a.shows);
  }
}

}  // namespace
