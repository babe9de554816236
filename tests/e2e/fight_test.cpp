// Fights, headless, on a ground floor and monster file of the tests' own: a
// monster walks up to the party on the schedule and strikes; a monster four
// cells ahead shoots, its missile flies cell by cell and hits the party;
// and the monsters of the ground floor's sheet at each depth, a missile in
// flight and the splash of its hit, compared with reviewed pictures.
//
// The floor's inside is of the type that monsters do not enter (the party
// and missiles pass it), with plain floor only where a monster is meant to
// walk, so every monster moves exactly as the test intends.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/game_files.h"
#include "e2e/reference_pictures.h"
#include "e2e/run_program.h"
#include "e2e/test_maps.h"

namespace {

namespace fs = std::filesystem;
using e2e::find_line;

constexpr uint8_t monster_barrier = 99;
constexpr int frame_ms_x1000 = 14268;  // one frame at the 70.086 Hz retrace, in microseconds
constexpr int cycle_frames = 141;      // the schedule's cycle on the fastest processor class

// Sixteen walled floors; the ground floor's inside is barrier but for the
// cells of plain floor given.
void write_map(const fs::path& dir, const std::vector<int>& walkways) {
  std::vector<uint8_t> bytes(16 * 900, 0);
  for (int f = 0; f < 16; ++f)
    for (int c = 0; c < 900; ++c) {
      const int row = c / 30, col = c % 30;
      const bool border = row == 0 || row == 29 || col == 0 || col == 29;
      bytes[size_t(f * 900 + c)] = border ? 150 : f == 5 ? monster_barrier : 0;
    }
  for (int c : walkways) bytes[size_t(5 * 900 + c)] = 0;
  e2e::write_map_file(dir, bytes);
}

void write_monsters(const fs::path& dir, const std::vector<e2e::PlacedMonster>& placed) {
  e2e::write_monster_file(dir, 5, placed);
}

e2e::RunResult run_in(const fs::path& dir, const std::string& script, const fs::path& shots = {}) {
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, script};
  req.cwd = dir;
  req.env = {{"KAVOST_SEED", "1"}};
  if (!shots.empty()) req.env["KAVOST_SHOTS"] = shots.string();
  return e2e::run(req);
}

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

long long ms_at(const e2e::RunResult& r, int line) { return r.trace_ms[size_t(line)]; }

// A melee monster two cells ahead and one to the right: two steps of the
// right inner approach bring it beside the party or in front of it.
TEST(Fight, AMonsterApproachesOnTheScheduleAndStrikes) {
  auto dir = e2e::fresh_data_dir("fight-approach");
  write_map(dir, {766, 796, 795, 826});
  write_monsters(dir, {{766, 40, 0, 1, 0}});
  e2e::sound_on(dir);
  auto r = run_in(dir, "wait 12000\nquit\n");
  ASSERT_EQ(r.status, 0) << r.stderr_text;

  const int start = find_line(r, "floor 5 825 2");
  const int first = find_line(r, "monster move 1 766 796", start);
  const int second = find_line(r, "monster move 1 796 ", first);
  const int strike = find_line(r, "monster strike ", second);
  ASSERT_GE(start, 0);
  ASSERT_GT(first, start) << "the first step: toward the party's right";
  ASSERT_GT(second, first) << "the second step: ahead of the party or beside it";
  ASSERT_GT(strike, second) << "then the blow";
  const std::string to = r.trace[size_t(second)].substr(std::string("monster move 1 796 ").size());
  EXPECT_TRUE(to == "795" || to == "826") << to;

  // On the schedule: the right inner approach fires on the 100th frame of
  // each 141-frame cycle.
  const long long cycle_ms = cycle_frames * frame_ms_x1000 / 1000;
  const long long after_start = ms_at(r, first) - ms_at(r, start);
  EXPECT_NEAR(double(after_start % cycle_ms), 100.0 * frame_ms_x1000 / 1000, 60.0) << after_start;
  const long long between = ms_at(r, second) - ms_at(r, first);
  EXPECT_NEAR(double(between % cycle_ms), 0.0, 60.0) << between;
  EXPECT_GE(between, cycle_ms - 60);

  // The blow goes through damage_hero: the hurt hero cries out at once.
  ASSERT_LT(size_t(strike + 1), r.trace.size());
  const std::string& cry = r.trace[size_t(strike + 1)];
  EXPECT_TRUE(starts_with(cry, "sound 26 ") || starts_with(cry, "sound 27 ")) << cry;
  EXPECT_EQ(r.trace.back(), "exit 0");
}

struct ShotTimes {
  long long launch = -1, hit = -1;
};

// A shooter four cells ahead, never drawn, behind a line of barrier cells.
fs::path shooter_floor(const std::string& name) {
  auto dir = e2e::fresh_data_dir(name);
  write_map(dir, {});
  write_monsters(dir, {{705, 50, 1, 3, 1}});
  e2e::sound_on(dir);
  return dir;
}

TEST(Fight, AShotFliesCellByCellAndHitsTheParty) {
  auto r = run_in(shooter_floor("fight-shot"), "wait 30000\nquit\n");
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const int shot = find_line(r, "monster shot 705 3");
  ASSERT_GE(shot, 0) << "the monster four ahead shoots";
  const int launch = find_line(r, "missile launch 705 4 3", shot);
  EXPECT_EQ(launch, shot + 1) << "south, toward the party";
  EXPECT_TRUE(starts_with(r.trace[size_t(launch + 1)], "sound 30 ")) << "the launch sound";
  const int hit = find_line(r, "missile party ", launch);
  ASSERT_GT(hit, launch);
  EXPECT_EQ(find_line(r, "missile end", launch), -1) << "nothing stops it on the way";
  // Four cells at one cell every fourth frame.
  const long long flight = ms_at(r, hit) - ms_at(r, launch);
  EXPECT_GE(flight, 3 * 4 * frame_ms_x1000 / 1000);
  EXPECT_LE(flight, 4 * 4 * frame_ms_x1000 / 1000 + 20);
  // The hurt cry waits: it never cuts the launch sound that still plays.
  EXPECT_EQ(find_line(r, "sound 2", launch + 2), find_line(r, "sound 2", hit)) << "no cry before the hit";
}

// The times of the first shot of a run, for the shots of a second one: the
// virtual clock makes both runs alike up to there.
ShotTimes first_shot_times() {
  auto r = run_in(shooter_floor("fight-shot-times"), "wait 30000\nquit\n");
  ShotTimes t;
  int launch = find_line(r, "missile launch 705 ");
  if (launch < 0) return t;
  t.launch = ms_at(r, launch);
  int hit = find_line(r, "missile party ", launch);
  if (hit >= 0) t.hit = ms_at(r, hit);
  return t;
}

TEST(FightScreenReference, AMissileInFlightAndTheSplashOfItsHit) {
  const ShotTimes t = first_shot_times();
  ASSERT_GE(t.launch, 0);
  ASSERT_GT(t.hit, t.launch);
  // A frame shows a frame's time after it was composed: two cells on, and
  // the third frame of the splash.
  const long long in_flight = t.launch + 2 * 4 * frame_ms_x1000 / 1000;
  const long long splash = t.hit + 45;
  const std::string script = "wait " + std::to_string(in_flight) + "\nshot missile_in_flight\nwait " +
                             std::to_string(splash - in_flight) + "\nshot party_hit_splash\nquit\n";
  auto shots = e2e::fresh_dir("fight-shot-pictures");
  auto r = run_in(shooter_floor("fight-shot-again"), script, shots);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  ASSERT_EQ(ms_at(r, find_line(r, "missile launch 705 ")), t.launch) << "the second run goes as the first";
  for (auto [name, shows] : {std::pair{"missile_in_flight", "a fireball two cells ahead, flying at the party"},
                             {"party_hit_splash", "the splash of the fireball's hit over the view; the struck hero fallen"}}) {
    std::string problem = e2e::check_against_reference(shots / (std::string(name) + ".png"), name, shows);
    EXPECT_TRUE(problem.empty()) << problem;
  }
}

struct DepthShot {
  const char* name;
  std::array<int, 3> cells;  // left, middle, right of the row
  const char* shows;
};

class MonsterScreenReference : public ::testing::TestWithParam<DepthShot> {};

// Left and right show the sheet's first look, the middle its second.
TEST_P(MonsterScreenReference, ShowsTheSheetsFramesAtTheirDepth) {
  const DepthShot& d = GetParam();
  auto dir = e2e::fresh_data_dir(std::string("depth-") + d.name);
  write_map(dir, {});
  write_monsters(dir, {{d.cells[0], 50, 0, 1, 0}, {d.cells[1], 50, 0, 1, 1}, {d.cells[2], 50, 0, 1, 0}});
  auto shots = e2e::fresh_dir(std::string("depth-shots-") + d.name);
  auto r = run_in(dir, std::string("wait 1500\nshot ") + d.name + "\nquit\n", shots);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  std::string problem = e2e::check_against_reference(shots / (std::string(d.name) + ".png"), d.name, d.shows);
  EXPECT_TRUE(problem.empty()) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Depths, MonsterScreenReference,
    ::testing::Values(DepthShot{"monsters_near", {794, 795, 796}, "three goblins one cell ahead, the middle a shaman"},
                      DepthShot{"monsters_middle", {764, 765, 766}, "three goblins two cells ahead, the middle a shaman"},
                      DepthShot{"monsters_far", {734, 735, 736}, "three goblins three cells ahead, the middle a shaman"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
