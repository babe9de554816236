// Doors opening and closing step by step: every type a door passes, the
// sound at the start only, a full table, two animations on one door, and
// the mended fault of a door whose cell is changed while it moves.
#include "game/world/doors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/world_fixture.h"

namespace {

using game::door_animations;
using game::floor_map;

constexpr int door_cell = 400;

class Doors : public test_support::WorldTest {
 protected:
  // The door's type after each update, until its record is free.
  static std::vector<int> steps() {
    std::vector<int> types;
    for (int i = 0; i < 10 && door_animations[0].cell != 0; ++i) {
      game::update_door_animations();
      types.push_back(floor_map[door_cell]);
    }
    return types;
  }
};

struct MotionCase {
  const char* label;
  uint8_t from;
  int motion, style;
  std::vector<int> types;
};

class DoorMotion : public Doors, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(DoorMotion, TakesFourStepsAndFreesItsRecordAtTheEnd) {
  const MotionCase& c = GetParam();
  floor_map[door_cell] = c.from;
  ASSERT_TRUE(game::start_door_animation(door_cell, c.motion, c.style));
  EXPECT_EQ(game::last_sound_request, 31);
  game::last_sound_request = -1;
  EXPECT_EQ(steps(), c.types);
  EXPECT_EQ(door_animations[0].cell, 0);
  EXPECT_EQ(game::last_sound_request, -1) << "the sound plays at the start only";
  game::update_door_animations();
  EXPECT_EQ(floor_map[door_cell], c.types.back()) << "a free record moves nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Motions, DoorMotion,
    ::testing::Values(MotionCase{"opening", 130, game::door_opening, 1, {131, 132, 133, 134}},
                      MotionCase{"closing", 134, game::door_closing, 1, {133, 132, 131, 130}},
                      MotionCase{"second_style_opening", 135, game::door_opening, 2, {136, 137, 138, 139}},
                      MotionCase{"second_style_closing", 139, game::door_closing, 2, {138, 137, 136, 135}}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

TEST_F(Doors, AFifthDoorWaitsForNobodyAndMakesNoSound) {
  for (int i = 0; i < game::door_animation_count; ++i) {
    floor_map[size_t(300 + i)] = 130;
    ASSERT_TRUE(game::start_door_animation(300 + i, game::door_opening, 1));
  }
  game::last_sound_request = -1;
  floor_map[door_cell] = 130;
  EXPECT_FALSE(game::start_door_animation(door_cell, game::door_opening, 1));
  EXPECT_EQ(game::last_sound_request, -1);
  for (int i = 0; i < 4; ++i) game::update_door_animations();
  EXPECT_EQ(floor_map[door_cell], 130);
  for (int i = 0; i < game::door_animation_count; ++i) EXPECT_EQ(floor_map[size_t(300 + i)], 134);
}

TEST_F(Doors, TwoAnimationsOnOneDoorOpenItTwiceAsFast) {
  floor_map[door_cell] = 130;
  game::start_door_animation(door_cell, game::door_opening, 1);
  game::start_door_animation(door_cell, game::door_opening, 1);
  game::update_door_animations();
  EXPECT_EQ(floor_map[door_cell], 132);
  game::update_door_animations();
  EXPECT_EQ(floor_map[door_cell], 134);
  EXPECT_EQ(door_animations[1].cell, 0);
  // The first finds the door open on its next step, and the clamp ends it.
  game::update_door_animations();
  EXPECT_EQ(floor_map[door_cell], 134);
  EXPECT_EQ(door_animations[0].cell, 0);
}

// Mended: a door whose cell an event turns into something else mid-way
// stops instead of walking the cell through every type up to the open door.
struct ChangedCase {
  const char* label;
  uint8_t changed_to;
  int style;
};

class ChangedWhileMoving : public Doors, public ::testing::WithParamInterface<ChangedCase> {};

TEST_P(ChangedWhileMoving, StopsAndLeavesTheCellAlone) {
  const auto& c = GetParam();
  floor_map[door_cell] = c.style == 1 ? 130 : 135;
  game::start_door_animation(door_cell, game::door_opening, c.style);
  game::update_door_animations();
  floor_map[door_cell] = c.changed_to;
  game::update_door_animations();
  EXPECT_EQ(floor_map[door_cell], c.changed_to);
  EXPECT_EQ(door_animations[0].cell, 0);
}

INSTANTIATE_TEST_SUITE_P(Types, ChangedWhileMoving,
                         ::testing::Values(ChangedCase{"to_floor", 0, 1}, ChangedCase{"to_a_wall", 150, 1},
                                           ChangedCase{"to_the_other_style", 136, 1},
                                           ChangedCase{"to_a_locked_door", 140, 1},
                                           ChangedCase{"second_style_to_the_first", 132, 2},
                                           ChangedCase{"second_style_to_floor", 0, 2}),
                         [](const auto& param_info) { return std::string(param_info.param.label); });

TEST_F(Doors, AnUnknownStyleOrMotionMovesNothing) {
  for (auto [motion, style] : {std::pair{1, 3}, {1, 0}, {0, 1}, {5, 2}}) {
    floor_map[door_cell] = 132;
    game::clear_door_animations();
    game::start_door_animation(door_cell, motion, style);
    game::update_door_animations();
    EXPECT_EQ(floor_map[door_cell], 132) << motion << " " << style;
    EXPECT_EQ(door_animations[0].cell, 0);
  }
}

TEST_F(Doors, CellsOffTheFloorAreRefused) {
  for (int cell : {0, -1, 900, 20000}) EXPECT_FALSE(game::start_door_animation(cell, game::door_opening, 1)) << cell;
  EXPECT_EQ(door_animations[0].cell, 0);
}

TEST_F(Doors, AFloorChangeLeavesADoorCaughtInMotionWhereItWas) {
  floor_map[door_cell] = 130;
  game::start_door_animation(door_cell, game::door_opening, 1);
  game::update_door_animations();
  game::clear_door_animations();
  game::update_door_animations();
  EXPECT_EQ(floor_map[door_cell], 131);
}

TEST_F(Doors, MoveWithTheMissilesInOneUpdate) {
  floor_map[door_cell] = 130;
  game::start_door_animation(door_cell, game::door_opening, 1);
  game::launch_missile(825, game::facing_north, 1, 5, 1, 0);
  game::update_missiles_and_doors();
  EXPECT_EQ(floor_map[door_cell], 131);
  EXPECT_EQ(game::missiles[0].cell, 795);
}

}  // namespace
