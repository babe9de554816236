// The load and save dialog reached from the game's options box.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/run_program.h"

namespace {

const std::string token = KAVOST_LAUNCH_TOKEN;

// The game takes a click where it last read the pointer, so the pointer gets
// to each button a moment before the press.
std::string click(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\nclick " + std::to_string(x) + " " +
         std::to_string(y) + "\nwait 200\n";
}

const std::string options = click(300, 190), load = click(50, 45), save = click(50, 70), quit = click(150, 100);

TEST(SaveDialog, LoadOpensTheDialogAndCancelGoesBackToTheGame) {
  auto dir = e2e::fresh_data_dir("load-dialog");
  std::ofstream(dir / "OLD.NNG") << "x";
  e2e::RunRequest req{"dungeon", {token}, "frames 3\n" + options + load + click(200, 130) + options + quit};
  req.cwd = dir;
  auto r = e2e::run(req);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_NE(e2e::find_line(r, "open FILKIT1.PIC"), -1);
  EXPECT_EQ(r.trace.back(), "exit 0");
}

TEST(SaveDialog, ANewNameIsTypedAndTheGameGoesOn) {
  auto r = e2e::run({"dungeon", {token},
                     "frames 3\n" + options + save + click(80, 130) + "type \"probe\"\nkey enter\nwait 100\n" +
                         options + quit});
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_NE(e2e::find_line(r, "open FILKIT1.PIC"), -1);
  EXPECT_EQ(r.trace.back(), "exit 0");
}

}  // namespace
