// The SDL backend starts, shows frames and ends cleanly under SDL's dummy
// drivers (a terminate signal stands in for closing the window).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"

namespace {

TEST(SdlBackend, RunsTheGameAndShutsDownOnTerminate) {
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}};
  req.with_script = false;
  req.env = {{"KAVOST_BACKEND", "sdl"}, {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
  req.kill_after_ms = 1500;
  auto r = e2e::run(req);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  int graphics = e2e::find_line(r, "mode 13h");
  ASSERT_NE(graphics, -1) << r.stderr_text;
  EXPECT_NE(e2e::find_line(r, "mode 3", graphics), -1) << "the normal shut-down ran";
  ASSERT_FALSE(r.trace.empty());
  EXPECT_EQ(r.trace.back(), "exit 0");
}

// The window's input recorded (here only its closing) replays headless:
// the game starts the same way and ends as the window's did.
TEST(SdlBackend, RecordsTheWindowsInputAsAScriptThatReplaysHeadless) {
  const std::filesystem::path script = e2e::fresh_dir("recording") / "play.script";
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}};
  req.with_script = false;
  req.env = {{"KAVOST_BACKEND", "sdl"}, {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"},
             {"KAVOST_SB", "none"},    {"KAVOST_SEED", "1"},          {"KAVOST_RECORD", script.string()}};
  req.kill_after_ms = 1500;
  auto played = e2e::run(req);
  ASSERT_EQ(played.status, 0) << played.stderr_text;
  std::ifstream in(script);
  std::stringstream text;
  text << in.rdbuf();
  const std::string recorded = text.str();
  EXPECT_EQ(recorded.rfind("# dungeon, recorded in the window\n", 0), 0u) << recorded;
  ASSERT_GE(recorded.size(), 5u);
  EXPECT_EQ(recorded.substr(recorded.size() - 5), "quit\n") << recorded;

  e2e::RunRequest again{"dungeon", {KAVOST_LAUNCH_TOKEN}};
  again.script = recorded;
  again.env = {{"KAVOST_SB", "none"}, {"KAVOST_SEED", "1"}};
  auto replayed = e2e::run(again);
  EXPECT_EQ(replayed.status, 0) << replayed.stderr_text;
  int start = e2e::find_line(played, "floor 5 825");
  ASSERT_NE(start, -1);
  ASSERT_GT(int(replayed.trace.size()), start);
  EXPECT_EQ(std::vector<std::string>(replayed.trace.begin(), replayed.trace.begin() + start + 1),
            std::vector<std::string>(played.trace.begin(), played.trace.begin() + start + 1));
  EXPECT_EQ(replayed.trace.back(), "exit 0");
}

TEST(SdlBackend, ADisplayThatCannotOpenEndsWithAMessage) {
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}};
  req.with_script = false;
  req.env = {{"KAVOST_BACKEND", "sdl"}, {"SDL_VIDEODRIVER", "no-such-driver"}};
  auto r = e2e::run(req);
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(r.stderr_text.empty());
}

}  // namespace
