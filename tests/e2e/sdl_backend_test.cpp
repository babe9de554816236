// The SDL backend starts, shows frames and ends cleanly under SDL's dummy
// drivers (a terminate signal stands in for closing the window).
#include <gtest/gtest.h>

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

TEST(SdlBackend, ADisplayThatCannotOpenEndsWithAMessage) {
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}};
  req.with_script = false;
  req.env = {{"KAVOST_BACKEND", "sdl"}, {"SDL_VIDEODRIVER", "no-such-driver"}};
  auto r = e2e::run(req);
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(r.stderr_text.empty());
}

}  // namespace
