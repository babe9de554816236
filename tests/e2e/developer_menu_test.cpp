// The developer menu, headless, with KAVOST_DEV_PASSCODE: the passcode
// refused when wrong, empty or not set, right once for the whole run also
// after a new game, never traced and shown only masked; the teleport's
// clamps; the modes; the ending from the menu, after which the game goes
// on; and the clicks that do not open it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "e2e/ground_floor.h"
#include "e2e/reference_pictures.h"

namespace {

namespace fs = std::filesystem;
using e2e::find_line;

constexpr int start_cell = 825;
constexpr uint8_t wall = 150, leaving = 10;
constexpr uint8_t EVENT_SPECIAL = 16;
const std::string code = "4711";

fs::path test_floor(const std::string& name, const std::vector<std::pair<int, uint8_t>>& cells = {},
                    const std::vector<e2e::EventRecord>& records = {}) {
  return e2e::ground_floor_dir(name, cells, records);
}

e2e::RunResult run_in(const fs::path& dir, const std::string& script, bool with_code = true,
                      const fs::path& shots = {}) {
  std::map<std::string, std::string> env = {{"KAVOST_SEED", "7"}};
  if (with_code) env["KAVOST_DEV_PASSCODE"] = code;
  return e2e::run_game(dir, script, env, shots);
}

// The menu's texts, each typed and ended with Enter, after the click that opens it.
e2e::Script& menu(e2e::Script& s, const std::vector<std::string>& texts) {
  s.click(209, 0);
  for (const auto& t : texts) {
    if (!t.empty()) s.line("type \"" + t + "\"").wait((long long)t.size() * 20 + 100);
    s.key("enter", 200);
  }
  return s.wait(300);
}

// Facing west (the menu's side), unlocked.
e2e::Script unlocked_west() {
  e2e::Script s;
  s.wait(1500).key("left");
  menu(s, {code, ""});
  return s;
}

std::vector<std::string> lines_starting(const e2e::RunResult& r, const std::vector<std::string>& prefixes) {
  std::vector<std::string> out;
  for (const auto& l : r.trace)
    for (const auto& p : prefixes)
      if (l.rfind(p, 0) == 0) out.push_back(l);
  return out;
}

const std::vector<std::string> menu_words = {"screen developer", "line ", "developer "};

// --- The passcode -----------------------------------------------------------------------

TEST(DeveloperMenu, WrongAndEmptyCodesAreRefusedTheRightOneHoldsForTheRunAlsoAfterANewGame) {
  e2e::Script s;
  s.wait(1500).key("left");
  menu(s, {"4712"});
  menu(s, {""});
  menu(s, {code, "1"});
  s.click(295, 185).click(50, 20).wait(1500);  // a new game from the options box
  s.key("left");
  menu(s, {"2"});
  auto r = run_in(test_floor("dev-code"), s.text());
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const std::vector<std::string> expected = {
      "screen developer", "line \"PASSCODE -\"", "developer refused",
      "screen developer", "line \"PASSCODE -\"", "developer refused",
      "screen developer", "line \"PASSCODE -\"", "developer unlocked", "line \"MODUS ??\"", "developer mode 1",
      "screen developer", "line \"MODUS ??\"", "developer mode 2",
  };
  EXPECT_EQ(lines_starting(r, menu_words), expected);
  for (const auto& l : r.trace) {
    EXPECT_EQ(l.find(code), std::string::npos) << l;
    EXPECT_EQ(l.find("4712"), std::string::npos) << l;
  }
}

TEST(DeveloperMenu, WithoutACodeSetEveryEntryIsRefused) {
  e2e::Script s;
  s.wait(1500).key("left");
  for (const char* typed : {"0", code.c_str(), ""}) menu(s, {typed, "1"});
  auto r = run_in(test_floor("dev-no-code"), s.text(), false);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_EQ(lines_starting(r, {"developer "}),
            (std::vector<std::string>{"developer refused", "developer refused", "developer refused"}));
}

TEST(DeveloperMenu, ACodeOfMoreThanSevenDigitsCannotBeSet) {
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, "quit\n"};
  req.cwd = test_floor("dev-long-code");
  req.env = {{"KAVOST_DEV_PASSCODE", "12345678"}};
  auto r = e2e::run(req);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.stderr_text.find("KAVOST_DEV_PASSCODE"), std::string::npos) << r.stderr_text;
  EXPECT_EQ(r.stderr_text.find("12345678"), std::string::npos) << "the code is not shown: " << r.stderr_text;
}

TEST(DeveloperMenuPictures, TheCodeIsShownMasked) {
  // After the four keys, before Enter.
  auto typed = [&](e2e::Script& s) { return s.wait(1500).key("left").click(209, 0).line("type \"" + code + "\"").wait(300); };
  e2e::Script timing;
  const long long at = typed(timing).ms() - 100;
  e2e::Script with_shot;
  with_shot.shot_at(at, "developer_passcode");
  typed(with_shot).key("enter");
  auto folder = e2e::fresh_dir("dev-masked-shots");
  auto r = run_in(test_floor("dev-masked"), with_shot.text(), true, folder);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_EQ(e2e::check_against_reference(folder / "developer_passcode.png", "developer_passcode",
                                         "PASSCODE - on the menu's colour, four stars typed before the marker"),
            "");
}

// --- The teleport -----------------------------------------------------------------------

TEST(DeveloperMenu, TheTeleportClampsLevelAndCellAndAnEmptyCellKeepsThePartysOwn) {
  e2e::Script s = unlocked_west();
  menu(s, {"0", "20", "5"});
  menu(s, {"0", "0", "999"});
  menu(s, {"0", "7", ""});
  menu(s, {"0", "3", "0"});
  menu(s, {"0", "12", "400"});
  menu(s, {"0", ""});  // no level: nothing happens
  auto r = run_in(test_floor("dev-teleport"), s.text());
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const int unlocked = find_line(r, "developer unlocked");
  ASSERT_GT(unlocked, 0);
  std::vector<std::string> floors;
  for (size_t i = size_t(unlocked); i < r.trace.size(); ++i)
    if (r.trace[i].rfind("floor ", 0) == 0) floors.push_back(r.trace[i]);
  EXPECT_EQ(floors, (std::vector<std::string>{"floor 15 31 1", "floor 0 869 1", "floor 7 869 1", "floor 3 869 1",
                                              "floor 12 400 1"}));
}

// --- The modes --------------------------------------------------------------------------

int count_between(const e2e::RunResult& r, const std::string& prefix, int from, int to) {
  int n = 0;
  for (int i = from; i < to && i < int(r.trace.size()); ++i) n += r.trace[size_t(i)].rfind(prefix, 0) == 0;
  return n;
}

TEST(DeveloperModes, SixWalksThroughAWallForwardOnlyAndFourSwitchesItOff) {
  // Facing west from the start: a wall ahead, a wall behind, a wall two ahead.
  auto dir = test_floor("dev-walls", {{start_cell - 1, wall}, {start_cell + 1, wall}, {start_cell - 2, wall}});
  e2e::Script s = unlocked_west();
  menu(s, {"6"});
  s.key("down", 400).key("up", 400);  // back into the wall: stopped; forward into it: through
  menu(s, {"4"});
  s.key("up", 400);  // forward again, the mode off: stopped
  auto r = run_in(dir, s.text());
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const int six = find_line(r, "developer mode 6"), four = find_line(r, "developer mode 4");
  ASSERT_GT(six, 0);
  ASSERT_GT(four, six);
  const std::string blocked = "status \"Laufen unmoeglich\"";
  EXPECT_EQ(count_between(r, blocked, six, four), 1) << "only the step back stops";
  EXPECT_EQ(count_between(r, blocked, four, int(r.trace.size())), 1);
}

TEST(DeveloperModes, SevenMakesTheSquareThePartyStandsOnPlainFloor) {
  // The party stands on a square that acts as it is left.
  const std::vector<std::pair<int, uint8_t>> cells = {{start_cell, leaving}};
  const std::vector<e2e::EventRecord> records = {{start_cell, EVENT_SPECIAL, {8, 0}}};
  for (bool cleared : {false, true}) {
    SCOPED_TRACE(cleared ? "cleared" : "as it was");
    e2e::Script s = unlocked_west();
    if (cleared) menu(s, {"7"});
    s.key("up", 400);
    auto r = run_in(test_floor(cleared ? "dev-seven" : "dev-seven-control", cells, records), s.text());
    ASSERT_EQ(r.status, 0) << r.stderr_text;
    EXPECT_EQ(find_line(r, "special 8") >= 0, !cleared);
  }
}

TEST(DeveloperModes, NineShowsTheFreeMemoryAndWaitsForAClick) {
  e2e::Script s = unlocked_west();
  menu(s, {"9"});
  s.wait(2000).click(100, 60);
  auto r = run_in(test_floor("dev-memory"), s.text());
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const int text = find_line(r, "text \"MEMORY: ");
  ASSERT_GT(text, 0);
  const std::string& line = r.trace[size_t(text)];
  EXPECT_EQ(line.substr(line.size() - 9), " bytes\\n\"") << line;
  EXPECT_GT(std::stol(line.substr(14)), 0) << line;
  const int kit = find_line(r, "open NKITN1", text);
  ASSERT_GT(kit, text);
  EXPECT_GE(r.trace_ms[size_t(kit)] - r.trace_ms[size_t(text)], 2000) << "until the click";
}

TEST(DeveloperModes, TenTakesAnItemOfTheTableThenTheEnding) {
  struct Case {
    const char* typed;
    bool ending;
  };
  for (const Case& c : {Case{"300", false}, Case{"299", true}}) {
    SCOPED_TRACE(c.typed);
    e2e::Script s = unlocked_west();
    menu(s, {"10", c.typed});
    for (int i = 0; i < 60; ++i) s.click(100, 60, false, 1420);
    auto r = run_in(test_floor(std::string("dev-item-") + c.typed), s.text());
    ASSERT_EQ(r.status, 0) << r.stderr_text;
    EXPECT_TRUE(find_line(r, "line \"GEGENSTAND 1-299\"") > 0);
    EXPECT_EQ(find_line(r, "ending end") > 0, c.ending);
  }
}

TEST(DeveloperModes, ThePartyStaysAliveWhileAModeIsOn) {
  // Heroes of 1 hit point teleported between three monsters of floor 6:
  // the first blows end the game, unless the mode makes them whole again.
  for (bool mode_on : {false, true}) {
    SCOPED_TRACE(mode_on ? "mode 5" : "no mode");
    auto dir = test_floor(mode_on ? "dev-whole" : "dev-whole-control");
    std::vector<e2e::HeroField> fields;
    for (int h = 0; h < 3; ++h) {
      fields.push_back({h, e2e::hero_hit_points, 1});
      fields.push_back({h, e2e::hero_hit_points_max, 1});
    }
    e2e::change_party_file(dir, fields);
    e2e::write_monster_file(dir, 6, {{401, 100}, {430, 100}, {370, 100}});
    e2e::Script s = unlocked_west();
    if (mode_on) menu(s, {"5"});
    menu(s, {"0", "6", "400"});
    s.wait(20000);
    auto r = run_in(dir, s.text());
    const int arrived = find_line(r, "floor 6 400 1");
    ASSERT_GT(arrived, 0);
    EXPECT_GT(find_line(r, "monster strike", arrived), arrived) << "the monsters strike";
    EXPECT_EQ(find_line(r, "song NPG100.CMF", arrived) >= 0, !mode_on) << "the game-over song";
  }
}

TEST(DeveloperModes, TwentyPlaysTheEndingAndTheGameGoesOn) {
  e2e::Script s = unlocked_west();
  menu(s, {"20"});
  for (int i = 0; i < 60; ++i) s.click(100, 60, false, 1420);
  s.click(295, 185).click(150, 100);  // quit from the options box
  auto r = run_in(test_floor("dev-ending"), s.text());
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const int end = find_line(r, "ending end");
  ASSERT_GT(end, find_line(r, "ending start"));
  EXPECT_EQ(find_line(r, "mode 3"), find_line(r, "mode 3", end)) << "no shut-down before the ending is over";
  EXPECT_EQ(r.trace.back(), "exit 0");
}

// --- Clicks that open nothing -----------------------------------------------------------

TEST(DeveloperMenu, OnlyTheOnePixelFacingWestOpensIt) {
  e2e::Script s;
  s.wait(1500).click(209, 0);  // facing north
  s.key("left").click(208, 0).click(209, 1).click(210, 0);
  const long long before = s.ms();
  menu(s, {code, ""});
  auto r = run_in(test_floor("dev-pixel"), s.text());
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const int opened = find_line(r, "screen developer");
  ASSERT_GE(opened, 0);
  EXPECT_GE(r.trace_ms[size_t(opened)], before) << "only the last click opens it";
  EXPECT_EQ(find_line(r, "screen developer", opened + 1), -1);
}

}  // namespace
