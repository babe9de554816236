// The roll of the maxima: its rule over fixed draws, the order of the draws
// from the generator, and its ranges over many seeds.
#include "companions/creation/hero_roll.h"

#include <gtest/gtest.h>

#include "companions/creation/edited_party.h"
#include "lib/random.h"

namespace {

TEST(HeroRoll, TheRuleOverFixedDraws) {
  struct Case {
    int a, b, hit_points_max, magic_max;
  };
  const Case cases[] = {
      {5, 55, 25, 95},   // 35 hit points give 10 more magic, 95 magic take 10 hit points
      {15, 5, 60, 35},   // 35 magic give 15 more hit points
      {10, 20, 40, 50},  // 40 and 50: no rule applies
      {9, 9, 54, 49},    // 39 hit points: 49 magic, still below 50
      {9, 10, 39, 50},   // 39 hit points: 50 magic, not below 50
      {19, 51, 39, 81},  // 49 hit points stay 49 until 81 magic take 10
      {19, 50, 49, 80},
      {0, 0, 45, 40},    // the lowest draws
      {19, 59, 39, 89},  // the highest draws
      {0, 59, 20, 99},   // the fewest hit points, the most magic
      {19, 0, 64, 30},   // the most hit points, the least magic
  };
  for (const Case& c : cases) {
    auto v = creation::rolled_values(c.a, c.b);
    EXPECT_EQ(v.hit_points_max, c.hit_points_max) << c.a << " " << c.b;
    EXPECT_EQ(v.magic_max, c.magic_max) << c.a << " " << c.b;
  }
}

class HeroRollOnTheParty : public ::testing::Test {
 protected:
  void SetUp() override {
    creation::party = {};
    creation::selected_hero = 1;
    creation::party[1].hit_points = 7;
    creation::party[1].magic = 8;
  }
  void TearDown() override {
    creation::party = {};
    creation::selected_hero = 0;
  }
};

TEST_F(HeroRollOnTheParty, DrawsTheHitPointsFirstAndLeavesTheCurrentValues) {
  for (uint32_t seed : {1u, 2u, 77u, 4096u}) {
    lib::seed_random(seed);
    const int a = lib::random_below(20);
    const int b = lib::random_below(60);
    lib::seed_random(seed);
    creation::roll_hero_values();
    const auto expected = creation::rolled_values(a, b);
    EXPECT_EQ(creation::party[1].hit_points_max, expected.hit_points_max) << seed;
    EXPECT_EQ(creation::party[1].magic_max, expected.magic_max) << seed;
    EXPECT_EQ(creation::party[1].hit_points, 7);
    EXPECT_EQ(creation::party[1].magic, 8);
    EXPECT_EQ(creation::party[0].hit_points_max, 0);
  }
}

TEST_F(HeroRollOnTheParty, StaysInItsRangesOverManySeedsAndReachesTheirEnds) {
  int low_hp = 1000, high_hp = 0, low_mp = 1000, high_mp = 0;
  for (uint32_t seed = 0; seed < 20000; ++seed) {
    lib::seed_random(seed);
    creation::roll_hero_values();
    const auto& h = creation::party[1];
    ASSERT_GE(h.hit_points_max, 20) << seed;
    ASSERT_LE(h.hit_points_max, 64) << seed;
    ASSERT_GE(h.magic_max, 30) << seed;
    ASSERT_LE(h.magic_max, 99) << seed;
    low_hp = std::min<int>(low_hp, h.hit_points_max);
    high_hp = std::max<int>(high_hp, h.hit_points_max);
    low_mp = std::min<int>(low_mp, h.magic_max);
    high_mp = std::max<int>(high_mp, h.magic_max);
  }
  EXPECT_EQ(low_hp, 20);
  EXPECT_EQ(high_hp, 64);
  EXPECT_EQ(low_mp, 30);
  EXPECT_EQ(high_mp, 99);
}

}  // namespace
