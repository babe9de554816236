// A scripted route on the ground floor with keys and with clicks on the
// arrow pad: a bump into a wall, stairs up and back down, then quitting in
// the options box. The map is the test's own, so the campaign can change.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "e2e/run_program.h"
#include "e2e/test_maps.h"

namespace {

using e2e::find_line;

std::vector<uint8_t> route_map_file() {
  auto bytes = e2e::walled_floors_map();
  bytes[5 * 900 + 765] = 150;  // two cells north of the start: the bump
  bytes[5 * 900 + 766] = 201;  // stairs up, reached by a side step and a step forward
  bytes[6 * 900 + 796] = 202;  // on floor 6 behind the landing: stairs back down
  return bytes;
}

// The pointer reaches a place a frame before the press, as a hand would.
std::string click(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\nclick " + std::to_string(x) + " " +
         std::to_string(y) + "\nwait 200\n";
}

TEST(WalkRoute, KeysArrowPadBumpStairsAndQuit) {
  auto dir = e2e::fresh_data_dir("walk-route");
  auto map = route_map_file();
  e2e::write_map_file(dir, map);
  std::string script = "wait 500\n"
                       "key up\nwait 200\n"  // 825 -> 795
                       "key up\nwait 200\n" +  // the wall at 765
                       click(300, 160) +       // arrow pad, step right: 796
                       click(275, 140) +       // arrow pad, forward: the stairs at 766
                       "key left\nwait 100\n" + click(250, 140) +  // turned round by key and pad: south
                       "key up\nwait 200\n"    // the stairs down at 796
                       "key \"y\"\nwait 200\n" +  // a side step with the German keyboard's y
                       click(300, 190) + click(150, 100);  // options box, quit
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, script};
  req.cwd = dir;
  auto r = e2e::run(req);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  int start = find_line(r, "floor 5 825 2");
  int bump = find_line(r, "status \"Laufen unmoeglich\" 20", start);
  int up = find_line(r, "floor 6 766 2", bump);
  int down = find_line(r, "floor 5 796 4", up);
  ASSERT_GE(start, 0);
  EXPECT_GT(bump, start) << "the wall stops the party with the status text";
  EXPECT_GT(up, bump) << "a side step and a step forward on the arrow pad lead onto the stairs";
  EXPECT_GT(down, up) << "turned round by key and arrow pad, the stairs lead back";
  EXPECT_EQ(find_line(r, "status \"Laufen unmoeglich\"", bump + 1), -1) << "no other step was blocked";
  EXPECT_NE(find_line(r, "mode 3", down), -1);
  EXPECT_EQ(r.trace.back(), "exit 0");
}

}  // namespace
