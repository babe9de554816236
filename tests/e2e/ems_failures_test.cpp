// The game on a PC whose expanded memory fails: at start-up, while a page is
// mapped, and when the pages are released at the end.
#include <gtest/gtest.h>

#include "e2e/run_program.h"

namespace {

using e2e::find_line;
using e2e::run;
using e2e::RunRequest;

// The program's only argument in these runs, with or without a fault.
const std::string token = KAVOST_LAUNCH_TOKEN;
// The key comes no earlier than 500 ms into the run, so a time of 500 or more in the trace shows
// that the program held still until it arrived.
const std::string key_after_half_a_second = "wait 500\nkey enter\n";

// The fault travels to the game through its environment, so each run has its own and no state
// carries over between tests.
RunRequest with_ems(const std::string& fault, const std::string& script) {
  RunRequest req{"dungeon", {token}, script};
  req.env["KAVOST_EMS"] = fault;
  return req;
}

// The label ends up in the test's name, where GoogleTest takes only letters, digits and
// underscores; the fault strings contain hyphens and cannot serve for that.
struct StartFailure {
  const char* label;
  const char* fault;
  const char* line;
};

class EmsStartFailure : public ::testing::TestWithParam<StartFailure> {};

TEST_P(EmsStartFailure, ShowsItsMessageWaitsForAKeyAndEndsWithZero) {
  auto r = run(with_ems(GetParam().fault, key_after_half_a_second));
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  ASSERT_GE(r.trace.size(), 3u);
  EXPECT_EQ(r.trace[0], "program dungeon");
  EXPECT_EQ(r.trace[1], std::string("text \"") + GetParam().line + "\"") << "nothing else comes before the message";
  EXPECT_EQ(find_line(r, "open "), -1) << "neither the sound settings nor the font are read";
  EXPECT_EQ(find_line(r, "mode 13h"), -1);
  int text_mode = find_line(r, "mode 3");
  ASSERT_GT(text_mode, 1) << "the shut-down returns to text mode";
  EXPECT_GE(r.trace_ms[size_t(text_mode)], 500) << "the shut-down waited for the key";
  EXPECT_EQ(r.trace.back(), "exit 0");
  EXPECT_EQ(find_line(r, "text \"FEHLER BEIM FREIGEBEN"), -1) << "nothing was allocated to release";
}

TEST_P(EmsStartFailure, WaitsUntilAKeyComes) {
  auto r = run(with_ems(GetParam().fault, "wait 200\n"));
  EXPECT_EQ(r.status, 3) << "the script ran out while the message waited";
  EXPECT_EQ(find_line(r, std::string("text \"") + GetParam().line), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, EmsStartFailure,
    ::testing::Values(StartFailure{"no_driver", "absent", "EMS-TREIBER NICHT GEFUNDEN"},
                      StartFailure{"too_few_pages", "few-pages", "EMS-SEITEN zuwenig    39 BENOETIGT WERDEN    40"},
                      StartFailure{"allocation_refused", "alloc-fails", "EMS-ALLOC-FEHLER"}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

// The two files bracket the failing map: the first must have been opened, the second must not.
struct MapFailure {
  const char* label;
  const char* fault;
  const char* last_file_read;   // nullptr: none of the resident files
  const char* first_file_left;  // the file whose slot could not be mapped
};

class EmsMapFailure : public ::testing::TestWithParam<MapFailure> {};

TEST_P(EmsMapFailure, ShowsTheMessageInGraphicsModeWaitsAndEndsWithOne) {
  const auto& c = GetParam();
  auto r = run(with_ems(c.fault, key_after_half_a_second));
  EXPECT_EQ(r.status, 1) << r.stderr_text;
  int graphics = find_line(r, "mode 13h");
  int message = find_line(r, "text \"EMS-MAP-FEHLER\"");
  ASSERT_GE(graphics, 0);
  // Also proves that the message was found, since the searches below start from its index.
  ASSERT_GT(message, graphics) << "the message comes over the game's screen";
  if (c.last_file_read) {
    EXPECT_GE(find_line(r, std::string("open ") + c.last_file_read), 0);
  }
  EXPECT_EQ(find_line(r, std::string("open ") + c.first_file_left), -1) << "the map comes before the file";
  // The normal shut-down does not run: no text mode, no release, straight to the exit.
  EXPECT_EQ(find_line(r, "mode 3", graphics), -1);
  EXPECT_EQ(find_line(r, "open ", message), -1) << "nothing more is loaded";
  EXPECT_EQ(r.trace.back(), "exit 1");
  // The last trace line is the exit, so its time is when the program ended.
  EXPECT_GE(r.trace_ms.back(), 500) << "the program waited for the key";
  EXPECT_NE(r.stderr_text.find("EMS page could not be mapped"), std::string::npos) << r.stderr_text;
}

// Unlike the start-up failures, the message need not be the first trace line, because the switch
// to graphics mode precedes it.
TEST_P(EmsMapFailure, WaitsUntilAKeyComes) {
  auto r = run(with_ems(GetParam().fault, "wait 200\n"));
  EXPECT_EQ(r.status, 3);
  EXPECT_GE(find_line(r, "text \"EMS-MAP-FEHLER\""), 0);
}

// The number counts the maps that succeed: with 3, the fourth fails, so NF1.PIC has been opened
// and NF2.PIC has not. With 0 the very first fails, and no earlier file can be checked.
INSTANTIATE_TEST_SUITE_P(
    Faults, EmsMapFailure,
    ::testing::Values(MapFailure{"first_map", "map-fails-after=0", nullptr, "NSC50.PEM"},
                      MapFailure{"fourth_map", "map-fails-after=3", "NF1.PIC", "NF2.PIC"}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

// The options button, then the quit button of the box; the pointer gets to
// each place a frame before the press.
const std::string quit_in_options_box =
    "frames 3\nmove 300 190\nwait 50\nclick 300 190\nwait 200\nmove 150 100\nwait 50\nclick 150 100\n";

TEST(EmsRelease, ARefusedReleaseAsksForAResetWaitsAndKeepsTheExitCode) {
  auto r = run(with_ems("free-fails", quit_in_options_box + key_after_half_a_second));
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  // The search starts at the switch to graphics mode, so only a return to text mode after play
  // counts.
  int text_mode = find_line(r, "mode 3", find_line(r, "mode 13h"));
  ASSERT_GT(text_mode, 0);
  int first = find_line(r, "text \"FEHLER BEIM FREIGEBEN DES EMS-SPEICHERS ....\"", text_mode);
  ASSERT_GT(first, text_mode);
  // The two lines of the message must be adjacent in the trace.
  EXPECT_EQ(r.trace[size_t(first) + 1], "text \"FÜHREN SIE AM BESTEN EINEN < RESET > DURCH !\"");
  EXPECT_EQ(r.trace.back(), "exit 0");
  // Measured from the message and not from the start, because the clicks alone already take 300 ms
  // of waits and three frames.
  EXPECT_GE(r.trace_ms.back() - r.trace_ms[size_t(first)], 500) << "the message waited for the key";
}

TEST(EmsRelease, AClosedWindowStillShowsTheRefusedRelease) {
  // The run is ending, so the key wait returns at once.
  auto r = run(with_ems("free-fails", "frames 3\nquit\n"));
  // No key is scripted here, yet the status is 0 and not the 3 of a script that runs out during a
  // wait.
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_GE(find_line(r, "text \"FEHLER BEIM FREIGEBEN DES EMS-SPEICHERS ....\""), 0);
  EXPECT_EQ(r.trace.back(), "exit 0");
}

// KAVOST_EMS is not set here, so this is the run without a fault, and no text line of any kind may
// appear.
TEST(EmsRelease, AGoodReleaseSaysNothing) {
  auto r = run({"dungeon", {token}, "frames 3\nquit\n"});
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_EQ(find_line(r, "text "), -1);
  EXPECT_EQ(r.trace.back(), "exit 0");
}

}  // namespace
