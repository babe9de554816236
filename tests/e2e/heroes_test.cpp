// The heroes at work, headless, on floors, monsters and a party of the
// tests' own: blows at a monster ahead until it dies and the commands after
// the kill cloud; rests on the two processor-class timings and each way
// a rest ends; the poison and illness traps; and pictures of a kill-cloud
// frame and of the resting faces, compared with reviewed ones.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "e2e/game_files.h"
#include "e2e/reference_pictures.h"
#include "e2e/run_program.h"
#include "e2e/test_maps.h"

namespace {

namespace fs = std::filesystem;
using e2e::find_line;

constexpr int start_cell = 825, ahead = 795;
constexpr int frame_ms = 14;  // one frame at the 70 Hz retrace, rounded down

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

e2e::RunResult run_in(const fs::path& dir, const std::string& script, std::map<std::string, std::string> env = {},
                      const fs::path& shots = {}) {
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, script};
  req.cwd = dir;
  req.env = std::move(env);
  req.env["KAVOST_SEED"] = "1";
  if (!shots.empty()) req.env["KAVOST_SHOTS"] = shots.string();
  return e2e::run(req);
}

// Open walled floors, the party's ground floor with the monsters given,
// sound on.
fs::path floor_with(const std::string& name, const std::vector<e2e::PlacedMonster>& monsters,
                    const std::vector<std::pair<int, uint8_t>>& cells = {}) {
  auto dir = e2e::fresh_data_dir(name);
  auto map = e2e::walled_floors_map();
  for (auto [cell, type] : cells) map[size_t(5 * 900 + cell)] = type;
  e2e::write_map_file(dir, map);
  e2e::write_monster_file(dir, 5, monsters);
  e2e::sound_on(dir);
  return dir;
}

// --- Blows and a kill ------------------------------------------------------

constexpr int attack_x[3] = {63, 138, 214};
constexpr int attack_y = 152;

// All three heroes strike the monster ahead, a round a second (past the
// cool-down), then the party steps back twice: the second step bumps the
// border wall.
e2e::Script blows_script(long long shot_ms = -1) {
  e2e::Script s;
  if (shot_ms >= 0) s.shot_at(shot_ms, "kill_cloud");
  s.wait(1000);
  for (int round = 0; round < 6; ++round) {
    for (int x : attack_x) s.click(x, attack_y, false, 100);
    s.wait(400);
  }
  return s.key("down", 300).key("down", 300).wait(500);
}

fs::path blows_floor(const std::string& name) { return floor_with(name, {{ahead, 20}}); }

TEST(Blows, HurtTheMonsterAheadUntilItDiesAndTheGameGoesOn) {
  auto r = run_in(blows_floor("blows"), blows_script().text());
  ASSERT_EQ(r.status, 0) << r.stderr_text;

  int left = 20, blows = 0, killed = -1;
  for (int i = 0; i < int(r.trace.size()); ++i) {
    const std::string& line = r.trace[size_t(i)];
    if (!starts_with(line, "monster hurt 1 ")) continue;
    ++blows;
    int damage = 0, after = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "monster hurt 1 %d %d", &damage, &after), 2) << line;
    EXPECT_GE(damage, 1) << line;
    EXPECT_LE(damage, 7) << "attack 7 at the first level: " << line;
    EXPECT_EQ(after, std::max(left - damage, 0)) << line;
    left = after;
    ASSERT_GT(i, 0);
    EXPECT_TRUE(starts_with(r.trace[size_t(i - 1)], "sound 24 ")) << "the blow's sound first";
    if (after == 0) {
      killed = i + 1;
      break;
    }
  }
  ASSERT_GT(killed, 0) << "the monster dies of the blows";
  EXPECT_GE(blows, 3);
  EXPECT_EQ(r.trace[size_t(killed)], "monster killed 1");
  EXPECT_EQ(find_line(r, "monster hurt", killed), -1) << "no blows at the empty cell";
  EXPECT_EQ(find_line(r, "sound 24 ", killed), find_line(r, "sound 24 ", find_line(r, "status \"Laufen")))
      << "after the kill only the bump sounds";

  // Commands again after the cloud: two steps back, the second into the border.
  EXPECT_GT(find_line(r, "status \"Laufen unmoeglich\" 20", killed), killed);
  EXPECT_EQ(r.trace.back(), "exit 0");
}

TEST(HeroesScreenReference, AFrameOfTheKillCloud) {
  auto first = run_in(blows_floor("cloud-times"), blows_script().text());
  const int killed = find_line(first, "monster killed 1");
  ASSERT_GE(killed, 0);
  const long long at = first.trace_ms[size_t(killed)];
  // The cloud's frame k shows about k + 1 frames after the kill: the third.
  const long long shot = at + 4 * frame_ms + frame_ms / 2;
  auto shots = e2e::fresh_dir("cloud-shots");
  auto r = run_in(blows_floor("cloud-again"), blows_script(shot).text(), {}, shots);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  ASSERT_EQ(r.trace_ms[size_t(find_line(r, "monster killed 1"))], at) << "the second run goes as the first";
  std::string problem = e2e::check_against_reference(
      shots / "kill_cloud.png", "kill_cloud", "the third frame of the kill cloud where the monster stood, puffs to the sides");
  EXPECT_TRUE(problem.empty()) << problem;
}

// --- Rests -------------------------------------------------------------------

struct RestCase {
  const char* name;
  int cpu_class;
  std::vector<e2e::HeroField> party;
  std::vector<e2e::PlacedMonster> monsters;
  bool click_during;
  std::string rest_line;
  bool whole_sound;       // "N15.REV" just before it
};

class Rests : public ::testing::TestWithParam<RestCase> {};

constexpr int rest_x = 250, rest_y = 190;

TEST_P(Rests, EndAsTheTraceSays) {
  const RestCase& c = GetParam();
  auto dir = floor_with(std::string("rest-") + c.name, c.monsters);
  e2e::change_party_file(dir, c.party);
  e2e::Script s;
  s.wait(1000).line("move 250 190").wait(50).line("press left").wait(30).line("release left");
  auto shots = e2e::fresh_dir(std::string("rest-shots-") + c.name);
  if (c.click_during) s.line("frames 10").line("shot resting_faces").line("frames 10").line("press left").wait(30).line("release left");
  s.wait(3000);
  auto r = run_in(dir, s.text(), {{"KAVOST_CPU_CLASS", std::to_string(c.cpu_class)}}, shots);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const int rest = find_line(r, "rest ");
  ASSERT_GE(rest, 0);
  EXPECT_EQ(r.trace[size_t(rest)], c.rest_line);
  EXPECT_EQ(find_line(r, "rest ", rest + 1), -1) << "one rest for one click";
  if (c.whole_sound) {
    EXPECT_TRUE(starts_with(r.trace[size_t(rest - 1)], "sound N15.REV ")) << r.trace[size_t(rest - 1)];
  } else {
    EXPECT_EQ(find_line(r, "sound N15.REV"), -1);
  }
  if (c.rest_line == "rest fit 0") {
    EXPECT_EQ(r.trace[size_t(rest - 1)], "status \"WIR SIND FIT\" 20");
  }
  if (c.click_during) {
    std::string problem = e2e::check_against_reference(shots / "resting_faces.png", "resting_faces",
                                                       "the three heroes resting with closed eyes on the panel");
    EXPECT_TRUE(problem.empty()) << problem;
  }
  EXPECT_EQ(r.trace.back(), "exit 0");
}

using e2e::hero_hit_points;
using e2e::hero_hit_points_max;

// Hero 0 has 42 hit points at most: 32 needs five steps of 2, every 23rd
// tick on the fastest class and every 5th on the others. The click comes
// after twenty ticks of a rest that would take 874.
INSTANTIATE_TEST_SUITE_P(
    Endings, Rests,
    ::testing::Values(RestCase{"not_needed", 9, {}, {}, false, "rest fit 0", false},
                      RestCase{"needed_class_9", 9, {{0, hero_hit_points, 32}}, {}, false, "rest pleased 115", true},
                      RestCase{"needed_class_8", 8, {{0, hero_hit_points, 32}}, {}, false, "rest pleased 25", true},
                      RestCase{"a_dead_hero", 9, {{2, hero_hit_points, 0}}, {}, false, "rest pleased 1", true},
                      RestCase{"a_dead_hero_class_8", 8, {{2, hero_hit_points, 0}}, {}, false, "rest pleased 1", true},
                      RestCase{"a_monster_ahead", 9, {{0, hero_hit_points, 32}}, {{ahead, 50}}, false,
                               "rest interrupted 1", false},
                      RestCase{"a_click", 9, {{0, hero_hit_points, 1}, {0, hero_hit_points_max, 39}}, {}, true,
                               "rest click 20", false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// --- Traps -------------------------------------------------------------------

struct TrapCase {
  const char* name;
  uint8_t trap;
  int fewest_strikes, most_strikes;
};

class Traps : public ::testing::TestWithParam<TrapCase> {};

// Six times onto the trap and back. Each strike cries "N14.REV" and has the
// hero speak; a click after each entry would end the hero's words.
TEST_P(Traps, StrikeEachHeroOnceAndThePoisonTrapStays) {
  const TrapCase& c = GetParam();
  auto dir = floor_with(std::string("trap-") + c.name, {}, {{ahead, c.trap}});
  e2e::Script s;
  s.wait(1000);
  for (int i = 0; i < 6; ++i) s.key("up", 3000).click(310, 10).key("down", 300);
  auto r = run_in(dir, s.text());
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  int strikes = 0;
  for (const std::string& line : r.trace) strikes += starts_with(line, "sound N14.REV ");
  EXPECT_GE(strikes, c.fewest_strikes);
  EXPECT_LE(strikes, c.most_strikes) << "a hero who suffers already is not struck again";
  EXPECT_EQ(find_line(r, "status \"Laufen unmoeglich\""), -1) << "every step went";
  EXPECT_EQ(r.trace.back(), "exit 0");
}

INSTANTIATE_TEST_SUITE_P(Kinds, Traps,
                         ::testing::Values(TrapCase{"poison", 11, 2, 3}, TrapCase{"illness", 14, 1, 1}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
