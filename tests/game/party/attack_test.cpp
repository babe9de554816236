// A hero's attack: which hand shoots, what a shot uses up, the blow's
// damage and experience, the kill, and the attacks that do nothing.
#include "game/party/attack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/view/dungeon_view.h"
#include "game/world/missiles.h"
#include "lib/random.h"
#include "tests/game/party/hero_fixture.h"

namespace {

using game::missiles;
using game::party;

class Attack : public test_support::HeroTest {
 protected:
  static constexpr int ahead = 795;  // one cell north of the party

  static void in_hand(int entry, int number, int16_t kind, int16_t value) {
    item(number) = game::Item{5, records::item_carried_cell, 1, 1, kind, value};
    party[0].equipment[size_t(entry)] = uint8_t(number);
  }
  static int missiles_in_flight() {
    return int(std::count_if(missiles.begin(), missiles.end(), [](const game::Missile& m) { return m.cell != 0; }));
  }
};

struct ShotCase {
  const char* label;
  int16_t first_kind, first_shots, second_kind, second_shots;
  int shooter;  // 2 or 3: the entry that shoots; 0: a blow instead
};

TEST_F(Attack, TheFirstHandWithShotsLeftShoots) {
  const ShotCase cases[] = {
      {"the first hand", 103, 4, 105, 9, 2},
      {"the second when the first has none", 103, 0, 105, 5, 3},
      {"the second when the first holds a sword", records::ITEM_WEAPON, 8, 102, 1, 3},
      {"kind 100 is no ranged weapon", 100, 5, records::ITEM_WEAPON, 3, 0},
      {"neither has shots", 103, 0, 104, -2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    game::free_all_missiles();
    in_hand(2, 30, c.first_kind, c.first_shots);
    in_hand(3, 31, c.second_kind, c.second_shots);
    game::hero_attack(0);
    if (c.shooter == 0) {
      EXPECT_EQ(missiles_in_flight(), 0);
      EXPECT_EQ(item(30).value, c.first_shots);
      EXPECT_EQ(item(31).value, c.second_shots);
      continue;
    }
    const int number = c.shooter == 2 ? 30 : 31;
    const int16_t kind = c.shooter == 2 ? c.first_kind : c.second_kind;
    const int16_t shots = c.shooter == 2 ? c.first_shots : c.second_shots;
    ASSERT_EQ(missiles_in_flight(), 1);
    const game::Missile& m = missiles[0];
    EXPECT_EQ(m.cell, game::start_cell);
    EXPECT_EQ(m.direction, game::facing_north);
    EXPECT_EQ(m.range, game::shot_range);
    EXPECT_EQ(m.missile_class, kind - 100);
    EXPECT_EQ(m.carried_item, 0);
    EXPECT_EQ(item(number).value, shots - 1) << "one shot used";
    EXPECT_EQ(item(number == 30 ? 31 : 30).value, number == 30 ? c.second_shots : c.first_shots);
  }
}

TEST_F(Attack, AShotTheMissileTableRefusesIsNotUsedUp) {
  for (int i = 0; i < game::missile_count; ++i) ASSERT_TRUE(game::launch_missile(100 + i, 2, 1, 5, 1, 0));
  in_hand(2, 30, 103, 4);
  put_monster(1, ahead, 50);
  game::hero_attack(0);
  EXPECT_EQ(item(30).value, 4);
  EXPECT_EQ(game::monster_table[1].hit_points, 50) << "a shooter does not strike instead";
}

TEST_F(Attack, ARangedWeaponFiresWithNoMonsterAhead) {
  in_hand(2, 30, 101, 2);
  game::hero_attack(0);
  EXPECT_EQ(missiles_in_flight(), 1);
}

TEST_F(Attack, ABlowDealsOneToTheAttackAndTeachesAsMuch) {
  struct Case {
    int16_t attack;
    int lo, hi;  // the draw of random_below(attack), then + 1
  };
  // Attack 7: the draw's extremes give 1 and 7.
  const Case cases[] = {{7, 0, 0}, {7, 6, 6}, {7, 2, 4}, {1, 0, 0}, {250, 200, 249}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.attack << " " << c.lo << ".." << c.hi);
    put_monster(1, ahead, 1000);
    game::compute_view_slots();
    party[0].attack = c.attack;
    party[0].experience = 100;
    game::last_sound_request = -1;
    seed_for_next_draw(c.attack, c.lo, c.hi);
    game::hero_attack(0);
    const int damage = 1000 - game::monster_table[1].hit_points;
    EXPECT_GE(damage, c.lo + 1);
    EXPECT_LE(damage, c.hi + 1);
    EXPECT_EQ(party[0].experience, 100 + damage);
    EXPECT_EQ(party[1].experience, 0) << "only the attacker learns";
    EXPECT_EQ(game::damage_number, damage);
    EXPECT_EQ(game::damage_number_timer, 1);
    EXPECT_EQ(game::last_sound_request, 24);
    EXPECT_EQ(game::monster_at[ahead], 1);
    EXPECT_EQ(game::monster_killed, 0);
  }
}

TEST_F(Attack, AnAttackOfNothingOrLessHitsForOne) {
  for (int16_t attack : {int16_t(0), int16_t(-5), int16_t(-32768)}) {
    SCOPED_TRACE(attack);
    put_monster(1, ahead, 40);
    game::compute_view_slots();
    party[0].attack = attack;
    party[0].experience = 0;
    game::hero_attack(0);
    EXPECT_EQ(game::monster_table[1].hit_points, 39) << "never heals the monster";
    EXPECT_EQ(party[0].experience, 1);
  }
}

TEST_F(Attack, ABlowToExactlyNothingKillsThroughTheMonstersRule) {
  put_monster(4, ahead, 5);
  game::compute_view_slots();
  party[2].attack = 5;
  seed_for_next_draw(5, 4, 4);
  game::hero_attack(2);
  EXPECT_EQ(game::monster_table[4].hit_points, 0);
  EXPECT_EQ(game::monster_at[ahead], 0);
  EXPECT_EQ(game::monster_killed, 1) << "the kill cloud follows";
  EXPECT_EQ(traced("monster"), (std::vector<std::string>{"hurt 4 5 0", "killed 4"}));
}

TEST_F(Attack, NoLiveMonsterAheadMeansNoBlow) {
  struct Case {
    const char* label;
    int16_t index, hit_points;
  };
  const Case cases[] = {{"nobody", 0, 0}, {"a dead record still indexed", 3, 0}, {"an index past the table", 700, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    game::monster_table = {};
    if (c.index > 0 && c.index < 500) game::monster_table[size_t(c.index)].hit_points = c.hit_points;
    game::monster_at[ahead] = c.index;
    game::compute_view_slots();
    party[0].attack = 9;
    party[0].experience = 7;
    game::last_sound_request = -1;
    game::damage_number_timer = 0;
    game::hero_attack(0);
    EXPECT_EQ(game::last_sound_request, -1) << "no sound";
    EXPECT_EQ(party[0].experience, 7);
    EXPECT_EQ(game::damage_number_timer, 0);
    EXPECT_EQ(game::monster_killed, 0);
    EXPECT_TRUE(traced("monster").empty());
  }
}

}  // namespace
