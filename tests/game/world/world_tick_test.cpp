// The timed schedule and the world tick: which entries fire on which run for
// both schedules, the pose advances of a cycle, the blows of frames and
// ticks, the missile cadence of ticks on every processor class, and what a
// tick leaves to the main loop.
#include "game/world/world_tick.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/world/monsters.h"
#include "support/trace_capture.h"
#include "support/world_fixture.h"

namespace {

using game::ScheduleFiring;

class Schedule : public test_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    game::schedule_log = &log;
  }
  void TearDown() override {
    game::schedule_log = nullptr;
    WorldTest::TearDown();
  }
  std::vector<ScheduleFiring> run(int times) {
    log.clear();
    for (int i = 0; i < times; ++i) game::run_schedule(game::frame_blow_spread);
    return log;
  }
  std::vector<ScheduleFiring> log;
};

using E = game::ScheduleEntry;

// The timetable of one cycle: the counter as compared, and the entry.
const std::vector<ScheduleFiring> cycle_of_class_8 = {
    {10, E::schedule_left_outer}, {15, E::schedule_poses_again}, {20, E::schedule_right_outer},
    {30, E::schedule_centre},     {35, E::schedule_poses},       {40, E::schedule_left_inner},
    {45, E::schedule_melee},      {50, E::schedule_right_inner}, {60, E::schedule_rear},
    {71, E::schedule_cycle_end}};
const std::vector<ScheduleFiring> cycle_of_class_9 = {
    {20, E::schedule_left_outer}, {30, E::schedule_poses_again}, {40, E::schedule_right_outer},
    {60, E::schedule_centre},     {70, E::schedule_poses},       {80, E::schedule_left_inner},
    {90, E::schedule_melee},      {100, E::schedule_right_inner}, {120, E::schedule_rear},
    {141, E::schedule_cycle_end}};

struct ClassCase {
  int cpu_class;
  int cycle;
  const std::vector<ScheduleFiring>* table;
};

class Timetable : public Schedule, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(Timetable, FiresEveryEntryButTheFirstOnceACycle) {
  game::apply_processor_class(GetParam().cpu_class);
  EXPECT_EQ(run(GetParam().cycle - 1).size(), GetParam().table->size() - 1) << "no cycle end before its run";
  game::schedule_tick = 0;
  EXPECT_EQ(run(GetParam().cycle), *GetParam().table);
  EXPECT_EQ(game::schedule_tick, 0);
  EXPECT_EQ(run(GetParam().cycle), *GetParam().table) << "the next cycle repeats it";
}

INSTANTIATE_TEST_SUITE_P(Classes, Timetable,
                         ::testing::Values(ClassCase{8, 71, &cycle_of_class_8}, ClassCase{9, 141, &cycle_of_class_9},
                                           ClassCase{6, 71, &cycle_of_class_8}),
                         [](const auto& param_info) {
                           return "class_" + std::to_string(param_info.param.cpu_class);
                         });

TEST_F(Schedule, AdvancesThePosesThreeTimesACycle) {
  const std::vector<std::pair<int, int>> runs_and_pose = {{14, 0}, {1, 1}, {19, 1}, {1, 2}, {35, 2}, {1, 0}};
  for (auto [runs, pose] : runs_and_pose) {
    run(runs);
    EXPECT_EQ(game::monster_table[7].pose, pose) << "after " << int(game::schedule_tick);
  }
}

TEST_F(Schedule, TheMirroredCentreNeverRuns) {
  for (int cls : {8, 9}) {
    game::reset_timings();
    game::apply_processor_class(cls);
    game::schedule_tick = 0;
    for (const auto& f : run(5 * 141)) EXPECT_NE(f.entry, E::schedule_centre_mirrored);
  }
}

TEST_F(Schedule, TheCounterWrapsFromAnyValueAboveTheLastEntry) {
  game::schedule_tick = 200;
  auto fired = run(1);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].entry, E::schedule_cycle_end);
  EXPECT_EQ(game::schedule_tick, 0);
}

TEST_F(Schedule, BlowsOfTicksStayAtTenAndOfFramesAtSixteen) {
  put_monster(1, cell_of_slot(game::left_slot));
  for (auto [spread, highest] : {std::pair{game::tick_blow_spread, 10}, {game::frame_blow_spread, 16}}) {
    int top = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
      lib::seed_random(seed);
      game::compute_view_slots();
      game::party[0].hit_points = healthy;
      game::strike_pause = 0;
      game::schedule_tick = uint8_t(game::event_schedule[E::schedule_melee] - 1);
      game::run_schedule(spread);
      top = std::max(top, healthy - game::party[0].hit_points);
    }
    EXPECT_EQ(top, highest);
  }
}

class WorldTick : public test_support::WorldTest {
 protected:
  static uint8_t* buffer(int n) { return lib::surface_base(lib::surface_segment(lib::ScreenBufferId(n))); }
};

TEST_F(WorldTick, MovesMissilesOnEveryThirdTickOnEveryClass) {
  for (int cls : {8, 9}) {
    game::reset_timings();
    game::apply_processor_class(cls);
    game::free_all_missiles();
    game::missile_tick = 0;
    game::launch_missile(825, game::facing_north, 1, 5, 1, 0);
    std::vector<int> moved_on;
    int last = 825;
    for (int tick = 1; tick <= 9; ++tick) {
      game::world_tick();
      if (game::missiles[0].cell != last) moved_on.push_back(tick);
      last = game::missiles[0].cell;
    }
    EXPECT_EQ(moved_on, (std::vector<int>{3, 6, 9})) << "class " << cls;
  }
}

TEST_F(WorldTick, RunsTheScheduleWithTheSmallBlows) {
  put_monster(1, cell_of_slot(game::right_slot));
  int top = 0;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    lib::seed_random(seed);
    game::party[2].hit_points = healthy;
    game::strike_pause = 0;
    game::schedule_tick = uint8_t(game::event_schedule[E::schedule_melee] - 1);
    game::world_tick();
    EXPECT_EQ(game::schedule_tick, game::event_schedule[E::schedule_melee]);
    top = std::max(top, healthy - game::party[2].hit_points);
  }
  EXPECT_GE(top, 3);
  EXPECT_LE(top, 10);
}

TEST_F(WorldTick, CountsCooldownsButNeitherFacesNorTheStatusLine) {
  game::party[0].action_cooldown = 5;
  game::party[1].face_timer = 7;
  game::set_status_message("HALLO", 9);
  std::memset(buffer(2), 0, lib::surface_bytes);
  for (int y = 59; y < 59 + 32; ++y)
    for (int x = 300; x < 320; ++x) buffer(2)[y * 320 + x] = 77;  // the wait marker
  const int frames_before = backend->frames;
  game::world_tick();
  EXPECT_EQ(game::party[0].action_cooldown, 4);
  EXPECT_EQ(buffer(5)[150 * 320 + 60], 77) << "the wait marker over hero 0's button";
  EXPECT_NE(buffer(5)[150 * 320 + 135], 77) << "hero 1 does not wait";
  EXPECT_EQ(game::party[1].face_timer, 7);
  EXPECT_EQ(game::status_message.frames, 9);
  EXPECT_EQ(backend->frames, frames_before) << "a tick shows nothing";
}

// A missile launched at a monster three cells ahead flies there in world
// ticks, hits and kills it.
TEST_F(WorldTick, AMissileLaunchedAtAMonsterFliesHitsAndKillsIt) {
  test_support::TraceFile trace;
  put_monster(8, 735, 30);
  ASSERT_TRUE(game::launch_missile(game::party_cell, game::party_facing, 1, 5, 3, 0));
  int ticks = 0;
  while (game::monster_killed == 0 && ticks < 30) {
    game::world_tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 9) << "two cells at one every third tick, then the hit";
  EXPECT_EQ(game::monster_table[8].hit_points, 0);
  EXPECT_EQ(game::monster_at[735], 0);
  EXPECT_EQ(game::missiles[0].cell, 0) << "the missile ends one cell short";
  EXPECT_GE(game::damage_number, 60);
  EXPECT_EQ(game::damage_number_timer, 2) << "the tick's own view shows the number once";
  std::vector<std::string> events;
  for (const auto& line : trace.lines()) {
    std::string event = line.substr(line.find(' ') + 1);
    if (event.rfind("missile", 0) == 0 || event.rfind("monster", 0) == 0) events.push_back(event);
  }
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0], "missile launch 825 2 3");
  EXPECT_EQ(events[1], "monster hurt 8 " + std::to_string(game::damage_number) + " 0");
  EXPECT_EQ(events[2], "monster killed 8");
  EXPECT_EQ(events[3], "missile end 765");
}

TEST_F(WorldTick, NeverEndsTheGameItself) {
  for (auto& hero : game::party) hero.hit_points = 1;
  put_monster(1, cell_of_slot(game::ahead_slot));
  for (int i = 0; i < 300; ++i) game::world_tick();
  EXPECT_FALSE(game::party_has_living_hero());
  EXPECT_EQ(backend->frames, 0);
}

}  // namespace
