// The game started as the launcher does.
#include <gtest/gtest.h>

#include "e2e/run_program.h"

namespace {

using e2e::find_line;
using e2e::run;
using e2e::RunRequest;

const std::string token = KAVOST_LAUNCH_TOKEN;

// Frames at the retrace pace on class 9, unpaced below it.
TEST(GameFrames, FollowTheRetraceOnTheFastestClassOnly) {
  for (int cls : {9, 8}) {
    RunRequest req{"dungeon", {token}, "frames 70\nquit\n"};
    req.env["KAVOST_CPU_CLASS"] = std::to_string(cls);
    auto r = run(req);
    ASSERT_EQ(r.status, 0) << r.stderr_text;
    int graphics = find_line(r, "mode 13h");
    int text = find_line(r, "mode 3", graphics);
    ASSERT_GE(graphics, 0);
    ASSERT_GT(text, graphics) << "the shut-down returns to text mode";
    long long ms = r.trace_ms[size_t(text)] - r.trace_ms[size_t(graphics)];
    if (cls == 9) {
      EXPECT_GE(ms, 980) << "70 frames at 70 Hz take about a second";
      EXPECT_LE(ms, 1020);
    } else {
      EXPECT_LT(ms, 200) << "without the retrace wait frames are not paced";
    }
    EXPECT_EQ(r.trace.back(), "exit 0");
  }
}

TEST(GameRun, EndsWithStatusThreeWhenTheScriptRunsOutDuringPlay) {
  auto r = run({"dungeon", {token}, "frames 5\n"});
  EXPECT_EQ(r.status, 3) << r.stderr_text;
  EXPECT_NE(find_line(r, "mode 13h"), -1);
  // The normal shut-down still ran.
  EXPECT_NE(find_line(r, "mode 3", find_line(r, "mode 13h")), -1);
}

TEST(GameRun, EndsWithStatusFourWhenTheBudgetIsUsedUp) {
  RunRequest req{"dungeon", {token}, "wait 100000\nquit\n"};
  req.env["KAVOST_BUDGET_MS"] = "2000";
  auto r = run(req);
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.stderr_text.find("virtual time budget exhausted"), std::string::npos) << r.stderr_text;
  EXPECT_EQ(r.trace.back(), "exit 4");
}

struct BadSetting {
  const char* variable;
  const char* value;
};

class UnusableSetting : public ::testing::TestWithParam<BadSetting> {};

TEST_P(UnusableSetting, EndsAtOnceNamingTheVariable) {
  RunRequest req{"dungeon", {token}, "quit\n"};
  req.env[GetParam().variable] = GetParam().value;
  auto r = run(req);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.stderr_text.find(GetParam().variable), std::string::npos) << r.stderr_text;
}

INSTANTIATE_TEST_SUITE_P(Settings, UnusableSetting,
                         ::testing::Values(BadSetting{"KAVOST_BACKEND", "vga"}, BadSetting{"KAVOST_CPU_CLASS", "5"},
                                           BadSetting{"KAVOST_CPU_CLASS", "nine"},
                                           BadSetting{"KAVOST_BUDGET_MS", "-1"}, BadSetting{"KAVOST_SEED", "x"},
                                           BadSetting{"KAVOST_EMS", "broken"}, BadSetting{"KAVOST_SB", "220"},
                                           BadSetting{"KAVOST_SB", "300:5"}, BadSetting{"KAVOST_SB", "220:4"},
                                           BadSetting{"KAVOST_FULLSCREEN", "2"},
                                           BadSetting{"KAVOST_SCRIPT", "/nonexistent/script.txt"}));

TEST(GameRun, SameScriptSameTrace) {
  auto a = run({"dungeon", {token}, "frames 20\nclick 100 100\nframes 3\nquit\n"});
  auto b = run({"dungeon", {token}, "frames 20\nclick 100 100\nframes 3\nquit\n"});
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.trace, b.trace);
  EXPECT_EQ(a.trace_ms, b.trace_ms);
}

}  // namespace

namespace {

TEST(GameRun, QuitInTheOptionsBoxEndsWithZero) {
  // The options button at the bottom right, then the quit button of the box. The game takes a
  // click where it last read the pointer, so the pointer gets there a frame before the press.
  auto r = e2e::run({"dungeon", {token},
                     "frames 3\nmove 300 190\nwait 50\nclick 300 190\nwait 200\n"
                     "move 150 100\nwait 50\nclick 150 100\nframes 1\n"});
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  int graphics = e2e::find_line(r, "mode 13h");
  ASSERT_GE(graphics, 0);
  EXPECT_NE(e2e::find_line(r, "mode 3", graphics), -1);
  EXPECT_EQ(r.trace.back(), "exit 0");
}

TEST(GameRun, OneClickLineAPlaceReachesTheOptionsBoxAndItsQuit) {
  // A click moves there and lets the program read the position before it presses.
  auto r = e2e::run({"dungeon", {token}, "frames 3\nclick 300 190\nwait 200\nclick 150 100\nframes 1\n"});
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_NE(e2e::find_line(r, "mode 3"), -1);
  EXPECT_EQ(r.trace.back(), "exit 0");
}

}  // namespace
