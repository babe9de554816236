// Special events, scripted outcomes and party effects, headless, from event
// records on a ground floor of the tests' own: the chase of the fleeing
// figure down row 2 ending on the finishing square with exit code 222; the
// pictures of the party's doom and the game over after them; the party
// sent back to the start, an outcome that runs the arrival rules on its
// cell, the glow over the portraits, the dark palette and the deadly
// strike. The pictures are compared with reviewed references.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e/ground_floor.h"
#include "e2e/reference_pictures.h"

namespace {

namespace fs = std::filesystem;
using e2e::find_line;


using Record = e2e::EventRecord;

fs::path test_floor(const std::string& name, const std::vector<std::pair<int, uint8_t>>& cells,
                    const std::vector<Record>& records) {
  return e2e::ground_floor_dir(name, cells, records);
}

e2e::RunResult run_in(const fs::path& dir, const std::string& script, const fs::path& shots = {}) {
  return e2e::run_game(dir, script, {{"KAVOST_SEED", "3"}}, shots);
}

// Script commands at their virtual times, in order.
using Timeline = std::vector<std::pair<long long, std::string>>;

std::string script_of(Timeline timeline) {
  std::stable_sort(timeline.begin(), timeline.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  long long now = 0;
  for (const auto& [at, command] : timeline) {
    if (at > now) out += "wait " + std::to_string(at - now) + "\n";
    now = std::max(now, at);
    out += command + "\n";
  }
  return out;
}

// One key every `every` ms from `first` on.
Timeline keys_from(long long first, const std::vector<std::string>& names, long long every) {
  Timeline t;
  for (size_t i = 0; i < names.size(); ++i) t.push_back({first + (long long)i * every, "key " + names[i]});
  return t;
}

Timeline joined(Timeline a, const Timeline& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

long long ms_at(const e2e::RunResult& r, int line) { return r.trace_ms[size_t(line)]; }

std::string event_at(int cell, int kind) {
  return "event 5 " + std::to_string(cell) + " " + std::to_string(kind);
}

constexpr uint8_t entering = 13;
constexpr uint8_t wall = 150;
constexpr uint8_t EVENT_TELEPORT = 3, EVENT_MESSAGE = 7, EVENT_SPECIAL = 16, EVENT_PARTY_EFFECT = 25;

// --- The chase and the end ------------------------------------------------------------

// Row 2 a corridor from column 1 to 13 between walls, the figure on 69, its
// square on 70 and the records the chase leaves behind on 67 and 64; below
// 61 the finishing square 91. A quiet teleport one step north of the start
// puts the party on 73 facing west.
fs::path chase_floor(const std::string& name) {
  std::vector<std::pair<int, uint8_t>> cells;
  for (int col = 1; col <= 14; ++col) {
    cells.push_back({30 + col, wall});
    if (col != 1) cells.push_back({90 + col, wall});
  }
  cells.push_back({74, wall});
  cells.push_back({69, 123});
  cells.push_back({70, entering});
  cells.push_back({91, entering});
  cells.push_back({795, entering});
  cells.push_back({121, wall});
  return test_floor(name, cells,
                    {{795, EVENT_TELEPORT, {73, 1, 1}},
                     {70, EVENT_SPECIAL, {20, 1}},
                     {67, EVENT_SPECIAL, {21, 1}},
                     {64, EVENT_SPECIAL, {22, 1}},
                     {91, EVENT_SPECIAL, {50, 0}}});
}

TEST(SpecialEvents, ThePartyFollowsTheFleeingFigureToTheEndOfTheGame) {
  // North onto the teleport, then west after the figure to 61, south onto 91.
  std::vector<std::string> walk(13, "up");
  walk.push_back("left");
  walk.push_back("up");
  auto r = run_in(chase_floor("chase"), script_of(joined(keys_from(1500, walk, 1800), {{30000, "quit"}})));
  ASSERT_EQ(r.status, 222) << r.stderr_text;
  const int set_off = find_line(r, event_at(70, EVENT_SPECIAL));
  ASSERT_GE(set_off, 0) << "two steps west of the teleport's target";
  EXPECT_EQ(r.trace[size_t(set_off) + 1], "special 20");
  EXPECT_EQ(r.trace[size_t(set_off) + 2], "status \"IHR WERDET MICH NIE ERREICHEN\" 50");
  const int sound = find_line(r, "sound N18.REV", set_off);
  EXPECT_GT(sound, set_off);
  EXPECT_LT(sound, find_line(r, "event ", set_off + 1)) << "the figure's cry as it flees";
  // The figure leaves 67 and 64 as event squares; the party, walking
  // after it, sets off the next run on each.
  const int second = find_line(r, event_at(67, EVENT_SPECIAL), set_off);
  const int third = find_line(r, event_at(64, EVENT_SPECIAL), second);
  ASSERT_GT(second, set_off);
  ASSERT_GT(third, second);
  EXPECT_EQ(r.trace[size_t(second) + 1], "special 21");
  EXPECT_EQ(r.trace[size_t(third) + 1], "special 22");
  EXPECT_GE(ms_at(r, second) - ms_at(r, set_off), 3 * 400) << "three steps of 400 ms before the party moves on";
  EXPECT_EQ(find_line(r, "status \"Laufen unmoeglich\""), -1) << "the figure never stood in the way";
  // From 61 the party turns south onto the finishing square: the frame ends
  // the game with the ending's exit code.
  const int finish = find_line(r, event_at(91, EVENT_SPECIAL), third);
  ASSERT_GT(finish, third);
  EXPECT_EQ(r.trace[size_t(finish) + 1], "special 50");
  const int text_mode = find_line(r, "mode 3", finish);
  EXPECT_GT(text_mode, finish);
  EXPECT_EQ(r.trace.back(), "exit 222");
  EXPECT_EQ(find_line(r, "event ", finish + 1), -1) << "nothing runs after the ending's square";
}

// --- The party's doom -------------------------------------------------------------------

fs::path doom_floor(const std::string& name) {
  return test_floor(name, {{795, entering}}, {{795, EVENT_SPECIAL, {7, 0}}});
}

std::vector<std::string> pictures_opened(const e2e::RunResult& r) {
  std::vector<std::string> out;
  for (const auto& line : r.trace)
    if (line.rfind("open NE", 0) == 0 && std::isdigit(static_cast<unsigned char>(line[7]))) out.push_back(line);
  return out;
}

const Timeline doom_script = {{1500, "key up"}, {7500, "quit"}};

TEST(SpecialEvents, TheDoomShowsItsPicturesInOrderThenTheGameIsOver) {
  auto r = run_in(doom_floor("doom"), script_of(doom_script));
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  std::vector<std::string> expected;
  for (int n : {0, 1, 2, 3, 4, 5, 6, 6, 5, 4}) expected.push_back("open NE" + std::to_string(n) + ".PIC found");
  EXPECT_EQ(pictures_opened(r), expected);
  const int doom = find_line(r, "special 7");
  const int last_picture = find_line(r, "open NE4.PIC", find_line(r, "open NE5.PIC", find_line(r, "open NE6.PIC", doom) + 1));
  const int game_over = find_line(r, "song NPG100.CMF", doom);
  ASSERT_GT(doom, 0);
  ASSERT_GT(last_picture, doom);
  EXPECT_GT(game_over, last_picture) << "the next frame finds the party dead";
  // Each hero's cry, heard to its end before the next blow.
  std::vector<std::string> sounds;
  for (int i = doom; i < game_over; ++i) {
    const std::string& line = r.trace[size_t(i)];
    if (line.rfind("sound 2", 0) == 0) sounds.push_back("cry");
    if (line.rfind("sound_end", 0) == 0) sounds.push_back(line);
  }
  EXPECT_EQ(sounds, (std::vector<std::string>{"cry", "sound_end done", "cry", "sound_end done", "cry",
                                              "sound_end done"}));
}

// --- Back to the start, an outcome with its arrival, the glow, the dark ---------------

// Onto 795 (special 5: back on 825, its square cleared), north again past
// it onto 765 (a dialog leading to outcome 11: onto 102 facing south, whose
// square turns the party west), then west onto the glow on 101, the dark on
// 100 and the deadly strike on 99.
fs::path journey_floor(const std::string& name) {
  return test_floor(name,
                    {{795, entering}, {765, entering}, {102, entering}, {101, entering}, {100, entering},
                     {99, entering}},
                    {{795, EVENT_SPECIAL, {5, 1}},
                     {765, EVENT_MESSAGE, {4, 30, 0, 11, 0, 0}},
                     {102, EVENT_SPECIAL, {8, 0}},
                     {101, EVENT_PARTY_EFFECT, {0}},
                     {100, EVENT_SPECIAL, {9, 0}},
                     {99, EVENT_PARTY_EFFECT, {10}}});
}

// The portrait and the dialog each wait for a click, the glow takes some
// 2.5 s, the others a frame or two.
const Timeline journey_script = {{1500, "key up"},  {2300, "click 160 100"}, {3100, "key up"},
                                 {3900, "key up"},  {4700, "click 160 100"}, {5500, "key up"},
                                 {9500, "key up"},  {10300, "key up"},       {14300, "quit"}};

TEST(SpecialEvents, BackToTheStartThenAnOutcomeWithItsArrivalTheGlowTheDarkAndDeath) {
  auto r = run_in(journey_floor("journey"), script_of(journey_script));
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const int lord = find_line(r, "special 5");
  ASSERT_GE(lord, 0);
  EXPECT_EQ(r.trace[size_t(lord) + 1], "screen portrait 2") << "the lord's portrait";
  // Two steps north of the start: the square it left behind is cleared.
  const int dialog = find_line(r, event_at(765, EVENT_MESSAGE), lord);
  ASSERT_GT(dialog, lord);
  EXPECT_EQ(find_line(r, event_at(795, EVENT_SPECIAL), lord), -1);
  EXPECT_EQ(r.trace[size_t(dialog) + 1], "screen dialog 30 0");
  const int outcome = find_line(r, "outcome ", dialog);
  ASSERT_GT(outcome, dialog);
  EXPECT_EQ(r.trace[size_t(outcome)], "outcome 11") << "after the dialog";
  EXPECT_EQ(find_line(r, "event ", dialog + 1), find_line(r, event_at(102, EVENT_SPECIAL), dialog)) << "no event between";
  // The arrival rules run for 102 in the next frame, which turns the party west.
  const int arrived = find_line(r, event_at(102, EVENT_SPECIAL), dialog);
  ASSERT_GT(arrived, dialog);
  EXPECT_EQ(r.trace[size_t(arrived) + 1], "special 8");
  EXPECT_LT(ms_at(r, arrived) - ms_at(r, outcome), 50) << "the very next frame";
  const int glow = find_line(r, "party_effect 0", arrived);
  ASSERT_GT(glow, arrived);
  const int glow_sound = find_line(r, "sound N44.REV", glow);
  EXPECT_GT(glow_sound, glow);
  EXPECT_LT(glow_sound, find_line(r, "event ", glow));
  EXPECT_EQ(r.trace[size_t(glow) - 1], event_at(101, EVENT_PARTY_EFFECT)) << "one step west of 102";
  const int dark = find_line(r, "special 9", glow);
  ASSERT_GT(dark, glow);
  EXPECT_GE(ms_at(r, dark) - ms_at(r, glow), 24 * 100) << "eight frames of 100 ms for each hero";
  EXPECT_EQ(r.trace[size_t(dark) + 1], "open NDPAL1.PAL found");
  const int strike = find_line(r, "party_effect 10", dark);
  const int game_over = find_line(r, "song NPG100.CMF", strike);
  ASSERT_GT(strike, dark);
  EXPECT_GT(game_over, strike) << "3500 on every hero: the game is over";
}

// --- Pictures ---------------------------------------------------------------------------

struct Shot {
  const char* name;
  const char* shows;
  long long at_ms;
};

// Runs the script again with the shots added at their times and compares
// each picture with its reference.
void check_shots(const fs::path& dir, const Timeline& script, const std::vector<Shot>& shots) {
  Timeline t = script;
  for (const Shot& s : shots) t.push_back({s.at_ms, std::string("shot ") + s.name});
  auto folder = e2e::fresh_dir(dir.filename().string() + "-shots");
  auto r = run_in(dir, script_of(t), folder);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(e2e::check_against_reference(folder / (std::string(s.name) + ".png"), s.name, s.shows), "");
  }
}

TEST(SpecialEventPictures, TheLastPictureOfTheDoom) {
  // Between the last picture and the game over: the picture the third
  // hero falls with, while his cry is heard.
  auto r = run_in(doom_floor("doom-times"), script_of(doom_script));
  const int last = find_line(r, "open NE4.PIC", find_line(r, "open NE5.PIC", find_line(r, "open NE6.PIC") + 1));
  const int over = find_line(r, "song NPG100.CMF", last);
  ASSERT_GT(last, 0);
  ASSERT_GT(over, last);
  check_shots(doom_floor("doom-pictures"), doom_script,
              {{"doom_picture", "the skull of the party's doom, large, eyes burning, red mist",
                (ms_at(r, last) + ms_at(r, over)) / 2}});
}

TEST(SpecialEventPictures, TheGlowOverThePortraitsAndTheDark) {
  auto r = run_in(journey_floor("journey-times"), script_of(journey_script));
  const int glow = find_line(r, "party_effect 0");
  const int dark = find_line(r, "special 9", glow);
  ASSERT_GT(glow, 0);
  ASSERT_GT(dark, glow);
  check_shots(journey_floor("journey-pictures"), journey_script,
              {{"party_glow", "the view west, the glow over the middle hero's portrait", ms_at(r, glow) + 1000},
               {"dark_palette", "the view one step on in the dark palette, the faces revived",
                ms_at(r, dark) + 300}});
}

}  // namespace
