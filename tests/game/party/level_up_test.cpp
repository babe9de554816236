// Levels: the thresholds, one level a test, the rolls and their order, and
// the kill cloud that the main loop plays after a kill, with the level tests
// at its end.
#include "game/party/level_up.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/timings.h"
#include "lib/ems_store.h"
#include "lib/random.h"
#include "platform/ems.h"
#include "platform/memory.h"
#include "tests/game/party/hero_fixture.h"

namespace {

using game::party;

TEST(LevelThresholds, RiseLevelByLevelAndEndAtTwoMillion) {
  const std::pair<int, int32_t> cases[] = {
      {0, 2000000},  {1, 4000},     {2, 8000},     {3, 16000},    {4, 28000},   {5, 44000},   {6, 64000},
      {7, 88000},    {8, 116000},   {9, 146000},   {10, 180000},  {11, 220000}, {12, 270000}, {13, 330000},
      {14, 400000},  {15, 480000},  {16, 570000},  {17, 670000},  {18, 2000000}, {19, 2000000}, {255, 2000000},
  };
  for (auto [level, threshold] : cases) EXPECT_EQ(game::level_threshold(level), threshold) << level;
}

class LevelUp : public test_support::HeroTest {
 protected:
  records::Hero& hero(uint8_t level, int32_t experience) {
    records::Hero& h = party[1];
    h.level = level;
    h.experience = experience;
    h.hit_points = 50;
    h.hit_points_max = 60;
    h.magic = 10;
    h.magic_max = 30;
    return h;
  }
};

TEST_F(LevelUp, NeedsMoreThanTheThresholdAndRisesOneLevelATest) {
  struct Case {
    const char* label;
    uint8_t level;
    int32_t experience;
    bool rises;
  };
  const Case cases[] = {
      {"at the threshold", 1, 4000, false},
      {"one past it", 1, 4001, true},
      {"far past several", 1, 1000000, true},
      {"level 17 at 670001", 17, 670001, true},
      {"level 18 below two million", 18, 1999999, false},
      {"level 18 at two million", 18, 2000000, false},
      {"level 18 past two million", 18, 2000001, true},
      {"level 0 counts as the top", 0, 10000, false},
      {"negative experience", 1, -5, false},
      {"the last level has nowhere to go", 255, INT32_MAX, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    records::Hero& h = hero(c.level, c.experience);
    EXPECT_EQ(game::check_level_up(1), c.rises);
    EXPECT_EQ(h.level, c.rises ? c.level + 1 : c.level);
    EXPECT_EQ(h.hit_points, 50) << "the current values stay";
    EXPECT_EQ(h.magic, 10);
    if (!c.rises) {
      EXPECT_EQ(h.hit_points_max, 60);
      EXPECT_EQ(h.magic_max, 30);
    }
  }
}

TEST_F(LevelUp, ExperienceFarBeyondRaisesOneLevelPerTest) {
  records::Hero& h = hero(1, 100000);  // past the thresholds of levels 1 to 7
  for (int expected = 2; expected <= 8; ++expected) {
    EXPECT_TRUE(game::check_level_up(1));
    EXPECT_EQ(h.level, expected);
  }
  EXPECT_FALSE(game::check_level_up(1)) << "level 8 needs more than 116000";
  EXPECT_EQ(h.level, 8);
}

TEST_F(LevelUp, RollsTheMagicMaximumBeforeTheHitPointMaximum) {
  for (uint32_t seed : {1u, 5u, 77u, 1234u}) {
    SCOPED_TRACE(seed);
    lib::seed_random(seed);
    const int magic_roll = lib::random_below(10);
    const int hit_point_roll = lib::random_below(10);
    records::Hero& h = hero(2, 8001);
    lib::seed_random(seed);
    ASSERT_TRUE(game::check_level_up(1));
    EXPECT_EQ(h.magic_max, 30 + 20 + magic_roll);
    EXPECT_EQ(h.hit_points_max, 60 + 15 + hit_point_roll);
  }
}

TEST_F(LevelUp, RecomputesAttackAndLevelsUpTheDeadToo) {
  records::Hero& h = hero(3, 16001);
  h.hit_points = 0;
  item(20) = game::Item{5, records::item_carried_cell, 1, 1, records::ITEM_WEAPON, 5};
  h.equipment[2] = 20;
  ASSERT_TRUE(game::check_level_up(1));
  EXPECT_EQ(h.attack, 4 + 6 + 5);
  EXPECT_EQ(h.hit_points, 0) << "no life from a level";
}

TEST_F(LevelUp, MaximaStayIn16Bits) {
  records::Hero& h = hero(1, 5000);
  h.hit_points_max = 32760;
  h.magic_max = 32767;
  ASSERT_TRUE(game::check_level_up(1));
  EXPECT_EQ(h.hit_points_max, 32767);
  EXPECT_EQ(h.magic_max, 32767);
}

TEST_F(LevelUp, TheAnnouncementTestsAllThreeHeroes) {
  for (auto& h : party) {
    h.level = 1;
    h.experience = 4001;
  }
  game::check_party_level_ups();
  for (const auto& h : party) EXPECT_EQ(h.level, 2) << "no hero is skipped once one rose";
  EXPECT_EQ(status_text(), "LEVELAUFSTIEG !");
  EXPECT_EQ(game::status_message.frames, 50);

  game::status_message = {};
  game::check_party_level_ups();
  EXPECT_EQ(game::status_message.frames, 0) << "nobody rose: nothing said";
}

class KillCloud : public LevelUp {
 protected:
  // Frame f of the cloud strip all colour 200 + f, transparent around it.
  static void paint_cloud_strip() {
    lib::ems_map_or_exit(19, 0);
    uint8_t* slot = platform::mem::at(platform::ems::frame_segment, 0);
    std::fill(slot, slot + lib::EMS_SLOT_BYTES, 0);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 7 * 32; ++x) slot[y * 320 + x] = uint8_t(200 + x / 32);
  }
  static uint8_t back_buffer_at(int x, int y) {
    return lib::surface_base(lib::surface_segment(5))[y * 320 + x];
  }
};

TEST_F(KillCloud, SevenFramesWhileTheWorldMovesThenTheLevelTests) {
  paint_cloud_strip();
  game::monster_killed = 1;
  party[0].level = 1;
  party[0].experience = 4001;
  const uint8_t tick_before = game::schedule_tick;
  const int frames_before = backend->frames;
  game::kill_cloud();
  EXPECT_EQ(game::monster_killed, 0);
  EXPECT_EQ(backend->frames - frames_before, 7);
  EXPECT_EQ(game::schedule_tick, uint8_t(tick_before + 7)) << "a world tick a frame";
  EXPECT_EQ(party[0].level, 2);
  EXPECT_EQ(status_text(), "LEVELAUFSTIEG !");
  // The last frame on show: the seventh cloud at (100, 40), the sixth at
  // (0, 35) and (200, 45), each corner exactly in place, and none of the
  // copies above and below the middle.
  struct Corner {
    int x, y;
    uint8_t colour;
  };
  const Corner inside[] = {{100, 40, 206}, {131, 87, 206}, {0, 35, 205}, {31, 82, 205}, {200, 45, 205}, {231, 92, 205}};
  for (const Corner& c : inside) EXPECT_EQ(back_buffer_at(c.x, c.y), c.colour) << c.x << "," << c.y;
  const std::pair<int, int> outside[] = {{99, 40}, {100, 39}, {132, 87}, {0, 34}, {32, 82}, {199, 45}, {231, 93}, {105, 22}};
  for (auto [x, y] : outside) EXPECT_LT(back_buffer_at(x, y), 200) << x << "," << y;
}

TEST_F(KillCloud, WaitsForTheRetraceOnlyOnTheFastestClass) {
  paint_cloud_strip();
  for (int cls : {8, 9}) {
    SCOPED_TRACE(cls);
    game::reset_timings();
    game::apply_processor_class(cls);
    const uint64_t start = backend->clock_ns;
    game::kill_cloud();
    const double ms = double(backend->clock_ns - start) / 1e6;
    if (cls == 9) EXPECT_GT(ms, 6 * 14.0) << "seven retraces";
    else EXPECT_LT(ms, 14.0);
  }
}

}  // namespace
