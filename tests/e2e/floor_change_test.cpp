// The game taking the stairs up from the start and back down, on a map file
// of the test's own, so that the run does not depend on the campaign's maps.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "e2e/run_program.h"
#include "e2e/test_maps.h"

namespace {

using e2e::find_line;

// Sixteen walled floors; stairs up just ahead of the start on floor 5 and,
// on floor 6, stairs down on the start cell behind the landing.
std::vector<uint8_t> stairs_map_file() {
  auto bytes = e2e::walled_floors_map();
  bytes[5 * 900 + 795] = 201;
  bytes[6 * 900 + 825] = 202;
  return bytes;
}

TEST(FloorChange, UpTheStairsFromTheStartAndBackDown) {
  auto dir = e2e::fresh_data_dir("floor-change");
  auto map = stairs_map_file();
  e2e::write_map_file(dir, map);
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN},
                      "wait 500\n"
                      "key up\nwait 200\n"                    // onto the stairs ahead: floor 6
                      "key left\nwait 100\nkey left\nwait 100\n"  // face south
                      "key up\nwait 200\n"                    // into the stairs down: floor 5
                      "quit\n"};
  req.cwd = dir;
  auto r = e2e::run(req);
  ASSERT_EQ(r.status, 0) << r.stderr_text;

  int maps = find_line(r, "open NSUN.DAT found");
  int start = find_line(r, "floor 5 825 2", maps);
  int up = find_line(r, "floor 6 795 2", start);
  int down = find_line(r, "floor 5 825 4", up);
  ASSERT_GE(maps, 0);
  ASSERT_GT(start, maps) << "the new game enters the ground floor";
  ASSERT_GT(up, start) << "the stairs up keep the facing and the stairs' cell";
  ASSERT_GT(down, up) << "turned round, the stairs down lead back";

  // Each change reads the floor's events, then its conversations, then its monster sheet.
  int events = find_line(r, "open NSCT6.DUN found", start);
  int talks = find_line(r, "open NSIA6.DAT found", events);
  int sheet = find_line(r, "open NMON6.PIC", talks);
  EXPECT_GT(events, start);
  EXPECT_GT(talks, events);
  EXPECT_GT(sheet, talks);
  EXPECT_LT(sheet, up);
  EXPECT_GT(find_line(r, "open NSCT5.DUN found", up), up);
  EXPECT_EQ(r.trace.back(), "exit 0");
}

}  // namespace
