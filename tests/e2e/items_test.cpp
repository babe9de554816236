// Items in play: the party walks to two things lying on one cell of the
// ground floor, a flask and a loaf of bread, takes one, drops it at its
// feet, takes it again, stows it in the backpack and swaps it with the next
// one. The map and the item file are the test's own: walled open floors and
// the two items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/game_files.h"
#include "e2e/run_program.h"
#include "e2e/test_maps.h"

namespace {

using e2e::find_line;

std::string click(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\nclick " + std::to_string(x) + " " +
         std::to_string(y) + "\nwait 200\n";
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(ItemsInPlay, TakeDropStowAndSwapOnTheGroundFloor) {
  auto dir = e2e::fresh_data_dir("items-in-play");
  e2e::write_map_file(dir, e2e::walled_floors_map());
  // A full flask (item 1) and the bread (item 2) west of the start's corridor.
  e2e::write_item_file(dir, {{1, 1, 7, 0, 5, 729, 7}, {2, 2, 16, 25, 5, 729, 1}}, {{1, "BROT"}, {7, "WASSERFLASCHE"}});
  auto shots = e2e::fresh_dir("items-in-play-shots");
  const std::string floor_click = click(120, 100);
  std::string script = "wait 500\n" + repeat("key up\nwait 200\n", 3) +  // 825 -> 735
                       "key left\nwait 100\n" + repeat("key up\nwait 200\n", 6) +  // west to 729
                       floor_click +        // take the flask (item 1, the lower of two)
                       click(60, 110) +     // drop it at the feet
                       floor_click +        // take it again
                       click(30, 190) +     // into backpack entry 0
                       floor_click +        // now the bread
                       click(30, 190) +     // swap: the flask back into the hand
                       "move 150 60\nwait 100\nshot swapped\n" + click(300, 190) + click(150, 100);
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, script};
  req.cwd = dir;
  req.env = {{"KAVOST_SHOTS", shots.string()}};
  auto r = e2e::run(req);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  int start = find_line(r, "floor 5 825 2");
  ASSERT_GE(start, 0);
  int first = find_line(r, "status \"WASSERFLASCHE\" 40", start);
  int again = find_line(r, "status \"WASSERFLASCHE\" 40", first + 1);
  int bread = find_line(r, "status \"BROT\" 40", again + 1);
  int swapped = find_line(r, "status \"WASSERFLASCHE\" 60", bread + 1);
  EXPECT_GT(first, start) << "the flask lies at cell 729 and is taken first";
  EXPECT_GT(again, first) << "dropped at the feet, it is taken again from the same cell";
  EXPECT_GT(bread, again) << "once the flask is stowed, the bread is the item on the cell";
  EXPECT_GT(swapped, bread) << "the strip swaps the bread for the flask";
  EXPECT_TRUE(std::filesystem::exists(shots / "swapped.png"));
  EXPECT_EQ(r.trace.back(), "exit 0");
}

}  // namespace
