// The monsters: how a step picks its cell, which cells a monster may enter,
// the actions' calls, the blows from beside and behind, the pose cycle,
// creation by events, and the death rule; and the mended faults (two
// monsters stepping into one cell, a dead monster stepped again, creation
// reusing a live record).
#include "game/world/monsters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/world_fixture.h"

namespace {

using game::monster_at;
using game::view_slots;

class Monsters : public test_support::WorldTest {
 protected:
  // The snapshot of the slots as the frame took it.
  static void snapshot() { game::compute_view_slots(); }
  static int monster_on_slot_now(int slot) { return monster_at[size_t(view_slots.cells[size_t(slot)])]; }
  static void wall_on_slot(int slot) { game::floor_map[size_t(cell_of_slot(slot))] = game::cell_type::plain_wall; }
};

// The call "15: 16, 20, 10" of the left outer approach.
struct StepCase {
  const char* label;
  int draw_lo, draw_hi;
  std::vector<int> blocked;
  int lands_on;  // -1: stays
};

class StepOrder : public Monsters, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepOrder, TriesTheCandidatesInTheOrderTheDrawGives) {
  const StepCase& c = GetParam();
  for (int slot : c.blocked) wall_on_slot(slot);
  put_monster(1, cell_of_slot(15));
  snapshot();
  seed_for_next_draw(1000, c.draw_lo, c.draw_hi);
  game::step_monster(15, 16, 20, 10);
  int expected = c.lands_on < 0 ? 15 : c.lands_on;
  EXPECT_EQ(monster_on_slot_now(expected), 1);
  if (c.lands_on >= 0) {
    EXPECT_EQ(monster_on_slot_now(15), 0);
  }
  EXPECT_EQ(std::count(monster_at.begin(), monster_at.end(), 1), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, StepOrder,
    ::testing::Values(StepCase{"low_draw_first", 0, 500, {}, 16}, StepCase{"middle_draw_first", 501, 920, {}, 16},
                      StepCase{"high_draw_never_first", 921, 999, {}, 20},
                      StepCase{"middle_draw_skips_second", 501, 920, {16}, 10},
                      StepCase{"low_draw_takes_second", 0, 500, {16}, 20},
                      StepCase{"away_from_the_party", 0, 500, {16, 20}, 10},
                      StepCase{"high_draw_away", 921, 999, {16, 20}, 10},
                      StepCase{"high_draw_only_first_free", 921, 999, {20, 10}, -1},
                      StepCase{"nothing_free", 0, 500, {16, 20, 10}, -1}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

struct EntryCase {
  const char* label;
  uint8_t type;
  bool enters;
};

class CellsMonstersEnter : public Monsters, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(CellsMonstersEnter, OnlyFloorTheTurnSquareThePlateAndOpenDoors) {
  game::floor_map[size_t(cell_of_slot(16))] = GetParam().type;
  put_monster(1, cell_of_slot(11));
  snapshot();
  seed_for_next_draw(1000, 0, 500);
  game::step_monster(11, 16, 16, 16);
  EXPECT_EQ(monster_on_slot_now(16) == 1, GetParam().enters);
}

INSTANTIATE_TEST_SUITE_P(
    Types, CellsMonstersEnter,
    ::testing::Values(EntryCase{"floor", 0, true}, EntryCase{"trap", 11, true}, EntryCase{"object", 7, true},
                      EntryCase{"last_below_barrier", 98, true}, EntryCase{"barrier", 99, false},
                      EntryCase{"event_square", 101, false}, EntryCase{"turn_around", 102, true},
                      EntryCase{"hidden_hole", 105, false}, EntryCase{"painted_hole", 109, false},
                      EntryCase{"hole", 110, false}, EntryCase{"plate", 111, true},
                      EntryCase{"closed_door", 130, false}, EntryCase{"moving_door", 131, false},
                      EntryCase{"open_door", 134, true}, EntryCase{"second_open_door", 139, true},
                      EntryCase{"locked_door", 140, false}, EntryCase{"wall", 150, false},
                      EntryCase{"illusory_wall", 200, false}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

TEST_F(Monsters, AnOccupiedSlotIsNotFree) {
  put_monster(1, cell_of_slot(11));
  put_monster(2, cell_of_slot(16));
  snapshot();
  seed_for_next_draw(1000, 0, 500);
  game::step_monster(11, 16, 16, 16);
  EXPECT_EQ(monster_on_slot_now(11), 1);
  EXPECT_EQ(monster_on_slot_now(16), 2);
}

TEST_F(Monsters, AStepDrawsAndSetsTheCooldownEvenWithoutAMonster) {
  lib::seed_random(5);
  lib::random_below(1000);
  const int second_value = lib::random15();
  lib::seed_random(5);
  snapshot();
  game::monster_shot_cooldown = 0;
  game::step_monster(15, 16, 20, 10);
  EXPECT_EQ(game::monster_shot_cooldown, 2);
  EXPECT_EQ(lib::random15(), second_value) << "exactly one draw";
  game::monster_shot_cooldown = 7;
  game::step_monster(15, 16, 20, 10);
  EXPECT_EQ(game::monster_shot_cooldown, 7) << "a running cool-down is left alone";
}

// The first call of every action: with a low draw its monster takes the
// first candidate.
struct ActionCase {
  const char* label;
  void (*action)();
  int from, to;
};

class Actions : public Monsters, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(Actions, StepTheirFirstSlotTowardTheFirstCandidate) {
  const ActionCase& c = GetParam();
  // Far from the walls, so every slot of the fifty lies inside the room.
  game::party_cell = 14 * 30 + 15;
  put_monster(1, cell_of_slot(c.from));
  snapshot();
  seed_for_next_draw(1000, 0, 500);
  c.action();
  EXPECT_EQ(monster_on_slot_now(c.to), 1);
}

INSTANTIATE_TEST_SUITE_P(
    FirstCalls, Actions,
    ::testing::Values(ActionCase{"left_outer", game::approach_left_outer, 15, 16},
                      ActionCase{"left_inner", game::approach_left_inner, 16, 17},
                      ActionCase{"centre", game::approach_centre, 12, 17},
                      ActionCase{"centre_mirrored", game::approach_centre_mirrored, 12, 17},
                      ActionCase{"right_outer", game::approach_right_outer, 19, 18},
                      ActionCase{"right_inner", game::approach_right_inner, 18, 17},
                      ActionCase{"rear_outer", game::approach_rear_outer, 35, 30},
                      ActionCase{"rear_inner", game::approach_rear_inner, 36, 31},
                      ActionCase{"rear_centre", game::approach_rear_centre, 37, 32}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

TEST_F(Monsters, NoActionEverStepsAMonsterOntoThePartysCell) {
  game::party_cell = 14 * 30 + 15;
  // A monster on every slot but the party's, with room to move everywhere.
  for (int slot = 0; slot < game::view_slot_count; ++slot) {
    if (slot == game::party_slot || slot == game::party_slot_again) continue;
    if (monster_at[size_t(cell_of_slot(slot))] == 0) put_monster(slot + 1, cell_of_slot(slot));
  }
  const std::vector<void (*)()> actions = {game::approach_left_outer,  game::approach_left_inner,
                                           game::approach_centre,      game::approach_centre_mirrored,
                                           game::approach_right_outer, game::approach_right_inner,
                                           game::approach_rear_outer,  game::approach_rear_inner,
                                           game::approach_rear_centre};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    lib::seed_random(seed);
    for (auto action : actions) {
      snapshot();
      action();
      EXPECT_EQ(monster_at[size_t(game::party_cell)], 0);
    }
  }
}

// Mended: slots 15 and 5 both name slot 10 in the left outer approach.
TEST_F(Monsters, TwoMonstersSteppingIntoOneCellBothStayOnTheFloor) {
  game::party_cell = 14 * 30 + 15;
  for (int slot : {16, 20, 6}) wall_on_slot(slot);
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    game::monster_at.fill(0);
    put_monster(1, cell_of_slot(15));
    put_monster(2, cell_of_slot(5));
    snapshot();
    lib::seed_random(seed);
    game::approach_left_outer();
    EXPECT_EQ(std::count(monster_at.begin(), monster_at.end(), 1), 1);
    EXPECT_EQ(std::count(monster_at.begin(), monster_at.end(), 2), 1);
  }
}

// Mended: the snapshot still shows a monster a missile killed this frame.
TEST_F(Monsters, AMonsterKilledInTheFrameIsNotSteppedBackOntoTheFloor) {
  const int cell = cell_of_slot(11);
  put_monster(1, cell, 10);
  snapshot();
  game::hurt_monster(cell, 50);
  ASSERT_EQ(monster_at[size_t(cell)], 0);
  seed_for_next_draw(1000, 0, 500);
  game::step_monster(11, 16, 12, 10);
  EXPECT_EQ(std::count(monster_at.begin(), monster_at.end(), 1), 0);
}

// The snapshot is not updated by a move: the cell a monster just left
// still counts as occupied within the action.
TEST_F(Monsters, ACellLeftInTheSameActionStillCountsAsOccupied) {
  wall_on_slot(21);
  put_monster(1, cell_of_slot(16));
  put_monster(2, cell_of_slot(11));
  snapshot();
  // 16 moves to 17; 11 would take 16 but finds it occupied and takes 12.
  seed_for_next_draws(1000, 0, 500, 2);
  game::step_monster(16, 17, 21, 15);
  game::step_monster(11, 16, 12, 10);
  EXPECT_EQ(monster_on_slot_now(17), 1);
  EXPECT_EQ(monster_on_slot_now(12), 2);
  EXPECT_EQ(monster_on_slot_now(16), 0);
}

struct StrikeCase {
  const char* label;
  std::vector<int> slots;
  int hero;  // -1: nobody
};

class SideBlows : public Monsters, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(SideBlows, StrikeTheLastHeroWhoseSideHoldsAMonster) {
  int index = 1;
  for (int slot : GetParam().slots) put_monster(index++, cell_of_slot(slot));
  snapshot();
  game::strike_from_sides_and_behind(game::frame_blow_spread);
  for (int h = 0; h < 3; ++h)
    EXPECT_EQ(game::party[size_t(h)].hit_points < healthy, h == GetParam().hero) << "hero " << h;
  EXPECT_EQ(game::strike_pause, GetParam().hero >= 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, SideBlows,
    ::testing::Values(StrikeCase{"left", {21}, 0}, StrikeCase{"behind", {27}, 1}, StrikeCase{"right", {23}, 2},
                      StrikeCase{"behind_and_right", {27, 23}, 2}, StrikeCase{"left_and_behind", {21, 27}, 1},
                      StrikeCase{"all_three", {21, 27, 23}, 2}, StrikeCase{"ahead_only", {17}, -1},
                      StrikeCase{"nobody", {}, -1}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

TEST_F(Monsters, NoSideBlowWhileTheStrikePauseRuns) {
  put_monster(1, cell_of_slot(27));
  put_monster(2, cell_of_slot(23));
  snapshot();
  game::strike_pause = 4;
  game::strike_from_sides_and_behind(game::frame_blow_spread);
  EXPECT_EQ(hit_points_lost(), 0);
  EXPECT_EQ(game::strike_pause, 4);
}

TEST_F(Monsters, SideBlowsDealThreeUpToTheSpread) {
  put_monster(1, cell_of_slot(21));
  snapshot();
  for (int spread : {game::frame_blow_spread, game::tick_blow_spread}) {
    int lowest = 1000, highest = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
      lib::seed_random(seed);
      game::party[0].hit_points = healthy;
      game::strike_pause = 0;
      game::strike_from_sides_and_behind(spread);
      int dealt = healthy - game::party[0].hit_points;
      lowest = std::min(lowest, dealt);
      highest = std::max(highest, dealt);
    }
    EXPECT_EQ(lowest, 3);
    EXPECT_EQ(highest, 2 + spread);
  }
}

TEST_F(Monsters, PosesCycleOnEveryRecordAndAnAttackPoseEndsTheCycle) {
  game::monster_table[1].pose = 0;
  game::monster_table[2].pose = 3;
  game::monster_table[499].pose = 2;
  const std::vector<std::vector<int>> expected = {{1, 0, 0}, {2, 1, 1}, {0, 2, 2}, {1, 0, 0}};
  for (const auto& poses : expected) {
    game::advance_monster_poses();
    EXPECT_EQ(game::monster_table[1].pose, poses[0]);
    EXPECT_EQ(game::monster_table[2].pose, poses[1]);
    EXPECT_EQ(game::monster_table[499].pose, poses[2]);
  }
  EXPECT_EQ(game::monster_table[0].pose, 1) << "record 0 cycles too";
}

TEST_F(Monsters, CreationTakesTheFirstFreeRecordAndIndexesItAtOnce) {
  for (int i = 1; i <= 3; ++i) game::monster_table[size_t(i)].floor = 7;  // in use elsewhere
  game::monster_table[4].pose = 2;
  int index = game::create_monster(400, 1, 1, 120, 3);
  ASSERT_EQ(index, 4);
  const game::Monster& m = game::monster_table[4];
  EXPECT_EQ(m.floor, 5);
  EXPECT_EQ(m.cell, 400);
  EXPECT_EQ(m.spawned, 1);
  EXPECT_EQ(m.hit_points, 120);
  EXPECT_EQ(m.missile_class, 3);
  EXPECT_EQ(m.picture_variant, 1);
  EXPECT_EQ(m.shooter, 1);
  EXPECT_EQ(m.pose, 2) << "the pose stays as it was";
  EXPECT_EQ(monster_at[400], 4);
  EXPECT_EQ(game::create_monster(401, 0, 0, 50, 1), 5);
}

// Mended: a live monster standing on floor 0 is not free.
TEST_F(Monsters, CreationPassesOverLiveMonstersOfTheDeepestFloor) {
  game::monster_table[1] = {0, 300, 0, 80, 1, 0, 0, 0};
  EXPECT_EQ(game::create_monster(400, 0, 0, 50, 1), 2);
  EXPECT_EQ(game::monster_table[1].cell, 300);
  EXPECT_EQ(game::monster_table[1].hit_points, 80);
}

TEST_F(Monsters, ADeadMonsterOfAnotherFloorFreesNothing) {
  for (int i = 1; i < game::monster_count; ++i) game::monster_table[size_t(i)].floor = 6;
  game::monster_table[9].hit_points = 0;
  EXPECT_EQ(game::create_monster(400, 0, 0, 50, 1), 0);
  EXPECT_EQ(monster_at[400], 0);
}

TEST_F(Monsters, CreationOffTheFloorIsRefused) {
  for (int cell : {-1, 900, 32000}) EXPECT_EQ(game::create_monster(cell, 0, 0, 50, 1), 0) << cell;
  EXPECT_EQ(game::monster_table[1].floor, 0);
}

TEST_F(Monsters, DamageKillsAtZeroAndTheRecordKeepsItsPlace) {
  put_monster(3, 500, 30);
  game::hurt_monster(500, 29);
  EXPECT_EQ(game::monster_table[3].hit_points, 1);
  EXPECT_EQ(monster_at[500], 3);
  EXPECT_EQ(game::monster_killed, 0);
  game::hurt_monster(500, 40);
  EXPECT_EQ(game::monster_table[3].hit_points, 0);
  EXPECT_EQ(monster_at[500], 0);
  EXPECT_EQ(game::monster_killed, 1);
  EXPECT_EQ(game::monster_table[3].floor, 5);
  EXPECT_EQ(game::monster_table[3].cell, 500);
  game::build_monster_index(5);
  EXPECT_EQ(monster_at[500], 0) << "a dead record is never indexed again";
}

TEST_F(Monsters, BadIndicesAreNoMonsters) {
  monster_at[500] = 700;  // from a damaged save
  game::hurt_monster(500, 10);
  game::hurt_monster(-3, 10);
  game::hurt_monster(900, 10);
  EXPECT_EQ(game::monster_killed, 0);
  monster_at[game::party_cell - 1] = 600;
  snapshot();
  game::strike_from_sides_and_behind(game::frame_blow_spread);
  EXPECT_EQ(hit_points_lost(), 0);
}

}  // namespace
