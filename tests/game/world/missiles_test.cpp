// Missiles: the launch, the flight one cell an update, the cells that stop
// them, hits on monsters (damage, the number, the splash, experience for
// every hero, the kill) and on the party, and the items they carry dropping
// where they end; a full table, and records from damaged files.
#include "game/world/missiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/events/cell_events.h"
#include "game/party/items.h"
#include "game/world/floor_files.h"
#include "support/world_fixture.h"

namespace {

using game::floor_map;
using game::Missile;
using game::missiles;

constexpr int north = game::facing_north;
constexpr int south = game::facing_south;
constexpr int row = 30;

class Missiles : public test_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    game::item_table = {};
    game::item_table[12] = {5, records::item_carried_cell, 3, 3, 1, 0};  // in the hand, about to be thrown
    game::event_table.fill(game::encode_cell_event(game::unused_cell_event()));
  }
  void TearDown() override {
    game::item_table = {};
    game::event_table.fill(game::encode_cell_event(game::unused_cell_event()));
    WorldTest::TearDown();
  }

  // The cells the first missile takes, update by update, until it ends.
  static std::vector<int> flight() {
    std::vector<int> cells;
    for (int i = 0; i < 20 && missiles[0].cell != 0; ++i) {
      game::update_missiles();
      cells.push_back(missiles[0].cell);
    }
    return cells;
  }
  // Where the item lies now: its floor and cell.
  static std::pair<int, int> place_of(int item) {
    const auto& it = game::item_table[size_t(item)];
    return {it.floor, it.cell};
  }
};

TEST_F(Missiles, LaunchTakesTheFirstFreeRecordAndPlaysItsSound) {
  missiles[0].cell = 400;
  ASSERT_TRUE(game::launch_missile(825, 0x102, 0x1FF, 0x205, 3, 0));
  const Missile& m = missiles[1];
  EXPECT_EQ(m.cell, 825);
  EXPECT_EQ(m.direction, 2) << "low bytes only";
  EXPECT_EQ(m.launch_flag, 0xFF);
  EXPECT_EQ(m.range, 5);
  EXPECT_EQ(m.missile_class, 3);
  EXPECT_EQ(m.steps, 0);
  EXPECT_EQ(game::last_sound_request, 30);
}

TEST_F(Missiles, ThrownItemsAndHighClassesFlySilently) {
  ASSERT_TRUE(game::launch_missile(825, north, 1, 7, game::thrown_item_class, 12));
  ASSERT_TRUE(game::launch_missile(825, north, 1, 7, 7, 0));
  EXPECT_EQ(game::last_sound_request, -1);
}

TEST_F(Missiles, AThirteenthLaunchIsDroppedWithoutASound) {
  for (int i = 0; i < game::missile_count; ++i) ASSERT_TRUE(game::launch_missile(400 + i, north, 1, 5, 1, 0));
  game::last_sound_request = -1;
  EXPECT_FALSE(game::launch_missile(825, north, 1, 5, 1, 0));
  EXPECT_EQ(game::last_sound_request, -1);
  for (int i = 0; i < game::missile_count; ++i) EXPECT_EQ(missiles[size_t(i)].cell, 400 + i);
}

TEST_F(Missiles, LaunchesOffTheFloorAreRefused) {
  for (int cell : {0, -30, 900, 5000}) EXPECT_FALSE(game::launch_missile(cell, north, 1, 5, 1, 0)) << cell;
  EXPECT_TRUE(std::all_of(missiles.begin(), missiles.end(), [](const Missile& m) { return m.cell == 0; }));
  EXPECT_TRUE(game::launch_missile(899, north, 1, 5, 1, 0));
}

TEST_F(Missiles, FlyOneCellAnUpdateUntilTheRangeRunsOut) {
  game::launch_missile(825, north, 1, 5, 1, 0);
  EXPECT_EQ(flight(), (std::vector<int>{795, 765, 735, 705, 0}));
}

TEST_F(Missiles, FlyInTheirOwnDirection) {
  const int from = 14 * row + 15;
  for (auto [direction, step] : {std::pair{1, -1}, {2, -row}, {3, 1}, {4, row}}) {
    game::free_all_missiles();
    game::launch_missile(from, direction, 1, 3, 1, 0);
    EXPECT_EQ(flight(), (std::vector<int>{from + step, from + 2 * step, 0})) << direction;
  }
}

TEST_F(Missiles, AnUnknownDirectionEndsWhereItWasLaunched) {
  game::launch_missile(600, 9, 1, 5, 1, 0);
  EXPECT_EQ(flight(), (std::vector<int>{0}));
}

// The wall at `distance` cells ahead of the launch cell.
struct WallCase {
  const char* label;
  int distance;
  std::vector<int> cells;
  uint8_t splash;
};

class WallAhead : public Missiles, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallAhead, EndsOnTheCellBeforeItWithAnImpactOnlyWhenNear) {
  floor_map[size_t(825 - GetParam().distance * row)] = game::cell_type::plain_wall;
  game::launch_missile(825, north, 1, 7, 1, 0);
  EXPECT_EQ(flight(), GetParam().cells);
  EXPECT_EQ(game::impact_splash, GetParam().splash);
}

INSTANTIATE_TEST_SUITE_P(Distances, WallAhead,
                         ::testing::Values(WallCase{"straight_ahead", 1, {0}, 3},
                                           WallCase{"three_ahead", 3, {795, 765, 0}, 3},
                                           WallCase{"four_ahead", 4, {795, 765, 735, 0}, 0}),
                         [](const auto& param_info) { return std::string(param_info.param.label); });

struct PassCase {
  const char* label;
  uint8_t type;
  bool passes;
};

class CellsMissilesPass : public Missiles, public ::testing::WithParamInterface<PassCase> {};

TEST_P(CellsMissilesPass, HalfOpenDoorsAndIllusionsButNotClosedDoorsOrFigures) {
  floor_map[765] = GetParam().type;
  game::launch_missile(825, north, 1, 3, 1, 0);
  auto cells = flight();
  EXPECT_EQ(cells.size() == 3, GetParam().passes) << cells.size();
}

INSTANTIATE_TEST_SUITE_P(
    Types, CellsMissilesPass,
    ::testing::Values(PassCase{"floor", 0, true}, PassCase{"barrier", 99, true}, PassCase{"hole", 110, true},
                      PassCase{"block_for_walkers", 120, true}, PassCase{"figure", 122, false},
                      PassCase{"object", 124, false}, PassCase{"blocker", 125, false},
                      PassCase{"grating", 127, true}, PassCase{"closed_door", 130, false},
                      PassCase{"opening_door", 131, true}, PassCase{"nearly_open", 133, true},
                      PassCase{"open_door", 134, true}, PassCase{"second_closed", 135, false},
                      PassCase{"second_half_open", 137, true}, PassCase{"locked", 140, false},
                      PassCase{"second_locked", 141, false}, PassCase{"block_149", 149, true},
                      PassCase{"wall", 150, false}, PassCase{"illusory_wall", 200, true},
                      PassCase{"stairs", 201, false}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

TEST_F(Missiles, TheBorderRowsNeverTakeAMissile) {
  game::floor_map.fill(0);  // no walls, only the rule
  game::launch_missile(65, north, 1, 9, 1, 0);
  EXPECT_EQ(flight(), (std::vector<int>{35, 0})) << "cell 5 is 30 or less";
  game::launch_missile(865, south, 1, 9, 1, 0);
  EXPECT_EQ(flight(), (std::vector<int>{895, 0})) << "cell 925 is past 898";
}

TEST_F(Missiles, AHitOnAMonsterEndsOneCellShortAndShowsTheDamage) {
  put_monster(4, 735, 1000);
  game::launch_missile(825, north, 1, 5, 1, 0);
  EXPECT_EQ(flight(), (std::vector<int>{795, 765, 0}));
  const int damage = 1000 - game::monster_table[4].hit_points;
  EXPECT_GE(damage, 20);
  EXPECT_LE(damage, 39);
  EXPECT_EQ(game::damage_number, damage);
  EXPECT_EQ(game::damage_number_timer, 1);
  EXPECT_EQ(game::impact_splash, 1);
  EXPECT_EQ(game::monster_at[735], 4);
  EXPECT_EQ(game::monster_killed, 0);
}

TEST_F(Missiles, EveryHeroLearnsFromEveryHitTheDeadToo) {
  game::party[2].hit_points = 0;
  game::party[1].experience = 1000;
  put_monster(4, 795, 10);
  game::launch_missile(825, north, 1, 5, 2, 0);
  game::update_missiles();
  const int damage = game::damage_number;
  ASSERT_GE(damage, 40);
  const std::array<int32_t, 3> before = {0, 1000, 0};
  for (size_t h = 0; h < 3; ++h) {
    const int32_t gained = game::party[h].experience - before[h];
    EXPECT_GE(gained, damage / 2) << h;
    EXPECT_LE(gained, damage / 2 + 49) << h;
  }
  EXPECT_EQ(game::monster_table[4].hit_points, 0);
  EXPECT_EQ(game::monster_at[795], 0);
  EXPECT_EQ(game::monster_killed, 1);
}

TEST_F(Missiles, ARangeOfOneStillHitsTheMonsterAhead) {
  put_monster(4, 795, 500);
  game::launch_missile(825, north, 1, 1, 1, 0);
  game::update_missiles();
  EXPECT_LT(game::monster_table[4].hit_points, 500);
}

struct DamageCase {
  const char* label;
  int missile_class;
  int monster_low, monster_high;
  int hero_low, hero_high;
};

class DamageByClass : public Missiles, public ::testing::WithParamInterface<DamageCase> {};

// Many hits on a monster one cell ahead and by a missile arriving from one
// cell ahead, each from a seed of its own.
TEST_P(DamageByClass, LiesInItsRange) {
  const DamageCase& c = GetParam();
  int mlow = 100000, mhigh = 0, hlow = 100000, hhigh = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    lib::seed_random(seed);
    put_monster(4, 795, 30000);
    game::launch_missile(825, north, 1, 5, c.missile_class, 0);
    game::update_missiles();
    mlow = std::min(mlow, int(game::damage_number));
    mhigh = std::max(mhigh, int(game::damage_number));
    game::monster_at[795] = 0;
    for (auto& hero : game::party) hero.hit_points = healthy;
    game::launch_missile(795, south, 1, 5, c.missile_class, 0);
    game::update_missiles();
    int lost = hit_points_lost();
    hlow = std::min(hlow, lost);
    hhigh = std::max(hhigh, lost);
    for (auto& hero : game::party) hero.hit_points = healthy;
  }
  EXPECT_GE(mlow, c.monster_low);
  EXPECT_LE(mhigh, c.monster_high);
  EXPECT_LE(mlow, c.monster_low + (c.monster_high - c.monster_low) / 8) << "the low end is reached";
  EXPECT_GE(mhigh, c.monster_high - (c.monster_high - c.monster_low) / 8) << "the high end is reached";
  EXPECT_GE(hlow, c.hero_low);
  EXPECT_LE(hhigh, c.hero_high);
}

INSTANTIATE_TEST_SUITE_P(Classes, DamageByClass,
                         ::testing::Values(DamageCase{"fire", 1, 20, 39, 10, 29},
                                           DamageCase{"class_3", 3, 60, 119, 40, 99},
                                           DamageCase{"class_6", 6, 500, 799, 150, 449},
                                           DamageCase{"thrown_item", 10, 5, 19, 0, 14},
                                           DamageCase{"class_8", 8, 5, 19, 0, 14}),
                         [](const auto& param_info) { return std::string(param_info.param.label); });

TEST_F(Missiles, AShotFromTheCellAheadHitsThePartyOnItsFirstUpdate) {
  game::launch_missile(795, south, 1, 6, 1, 0);
  game::update_missiles();
  EXPECT_EQ(missiles[0].cell, 0);
  EXPECT_EQ(game::strike_pause, 1);
  EXPECT_EQ(game::party_hit_splash, 1);
  const int lost = hit_points_lost();
  EXPECT_GE(lost, 10);
  EXPECT_LE(lost, 29);
  int struck = 0;
  for (const auto& hero : game::party) struck += hero.hit_points < healthy ? 1 : 0;
  EXPECT_EQ(struck, 1) << "one hero takes the hit";
}

TEST_F(Missiles, ReachingThePartyAtTheEndOfItsRangeIsNoHit) {
  game::launch_missile(765, south, 1, 2, 1, 0);
  game::update_missiles();
  game::update_missiles();
  EXPECT_EQ(hit_points_lost(), 0);
  EXPECT_EQ(missiles[0].cell, 0);
}

TEST_F(Missiles, AThrownItemLandsOneCellShortOfItsRange) {
  game::launch_missile(825, north, 1, 7, game::thrown_item_class, 12);
  auto cells = flight();
  ASSERT_EQ(cells.size(), 7u);
  EXPECT_EQ(cells[5], 825 - 6 * row);
  EXPECT_EQ(place_of(12), std::pair(5, 645));
  EXPECT_EQ(game::floor_item_flags[645], 1);
}

TEST_F(Missiles, AnItemThrownAtAWallDropsAtThePartysFeet) {
  floor_map[795] = game::cell_type::plain_wall;
  game::launch_missile(825, north, 1, 7, game::thrown_item_class, 12);
  game::update_missiles();
  EXPECT_EQ(place_of(12), std::pair(5, 825));
  EXPECT_EQ(game::floor_item_flags[825], 1);
  EXPECT_EQ(game::impact_splash, 0) << "a carried item shows no impact";
}

TEST_F(Missiles, AThrownItemThatHitsDropsOnTheCellBeforeTheMonster) {
  put_monster(4, 735, 500);
  game::launch_missile(825, north, 1, 7, game::thrown_item_class, 12);
  flight();
  const int damage = 500 - game::monster_table[4].hit_points;
  EXPECT_GE(damage, 5);
  EXPECT_LE(damage, 19);
  EXPECT_EQ(place_of(12), std::pair(5, 765));
  EXPECT_EQ(game::floor_item_flags[765], 1);
}

TEST_F(Missiles, AnItemEndingOverAHoleFallsToTheFloorBelow) {
  floor_map[765] = game::cell_type::hole;
  floor_map[735] = game::cell_type::plain_wall;
  game::launch_missile(825, north, 1, 7, game::thrown_item_class, 12);
  flight();
  EXPECT_EQ(place_of(12), std::pair(4, 765));
  EXPECT_EQ(game::floor_item_flags[765], 0);
}

// Mended: there is no floor below the deepest one.
TEST_F(Missiles, OnTheDeepestFloorAnItemStaysOnTheHole) {
  game::current_floor = 0;
  floor_map[765] = game::cell_type::hole;
  floor_map[735] = game::cell_type::plain_wall;
  game::launch_missile(825, north, 1, 7, game::thrown_item_class, 12);
  flight();
  EXPECT_EQ(place_of(12), std::pair(0, 765));
  EXPECT_EQ(game::floor_item_flags[765], 1);
}

TEST_F(Missiles, AnItemEndingOnAPlateRunsThePlatesEvent) {
  floor_map[765] = game::cell_type::pressure_plate;
  floor_map[735] = game::cell_type::plain_wall;
  // The plate's record swaps two far cells round.
  game::CellEvent e{5, 765, game::EVENT_ROTATE_CELLS, {100, 101, 102, 103, 0, 0, 0}};
  floor_map[100] = 7;
  game::event_table[0] = game::encode_cell_event(e);
  game::launch_missile(825, north, 1, 7, game::thrown_item_class, 12);
  flight();
  EXPECT_EQ(place_of(12), std::pair(5, 765));
  EXPECT_EQ(floor_map[101], 7) << "the event ran";
  EXPECT_EQ(missiles[0].cell, 0);
}

TEST_F(Missiles, ItemNumbersOutsideTheTableAreNotDropped) {
  floor_map[795] = game::cell_type::plain_wall;
  game::launch_missile(825, north, 1, 7, game::thrown_item_class, 300);
  game::update_missiles();
    EXPECT_EQ(game::floor_item_flags[825], 0);
}

TEST_F(Missiles, RecordsOffTheFloorAreFreedUnread) {
  missiles[3] = Missile{950, north, 1, 5, 1, 0, 0, 0};
  missiles[4] = Missile{-40, north, 1, 5, 1, 0, 0, 0};
  game::update_missiles();
  EXPECT_EQ(missiles[3].cell, 0);
  EXPECT_EQ(missiles[4].cell, 0) << "else it would hold its record for ever";
}

TEST_F(Missiles, AFloorChangeFreesEveryRecord) {
  for (int i = 0; i < 5; ++i) game::launch_missile(400 + i, north, 1, 5, 1, 0);
  game::free_all_missiles();
  EXPECT_TRUE(std::all_of(missiles.begin(), missiles.end(), [](const Missile& m) { return m.cell == 0; }));
}

}  // namespace
