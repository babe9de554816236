// Monsters and missiles in the view: the frame each slot cuts from the
// monster sheet and where it goes, the counters, the shots from the centre
// column and their line tests, the blow from straight ahead with its floor
// factors, the cool-down, and the missiles drawn by slot and class.
#include "game/view/monster_view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/world/missiles.h"
#include "game/world/monsters.h"
#include "platform/memory.h"
#include "support/world_fixture.h"

namespace {

using game::view_slots;

uint8_t* buffer(int n) { return lib::surface_base(lib::surface_segment(lib::ScreenBufferId(n))); }
uint8_t pixel(int n, int x, int y) { return buffer(n)[y * 320 + x]; }

// Sheet colours: band 0 to 2, pose 0 to 3, variant 0 or 1.
uint8_t sheet_colour(int band, int pose, int variant) { return uint8_t(100 + 10 * band + 4 * variant + pose); }
// Missile pictures: class slot k (2 to 7, 20), frame column x / 32.
uint8_t missile_colour(int slot, int column) { return uint8_t(slot == 20 ? 220 + column : 150 + 10 * slot + column); }

class MonsterView : public test_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    paint_sheet();
    for (int slot : {2, 3, 4, 5, 6, 7, 20}) paint_missile_picture(slot);
    std::memset(buffer(5), 0, lib::surface_bytes);
    game::party_cell = 14 * 30 + 15;
    game::compute_view_slots();
  }

  static void paint_sheet() {
    uint8_t* b3 = buffer(3);
    std::memset(b3, 0, lib::surface_bytes);
    for (int band = 0; band < 3; ++band) {
      const auto& bd = game::monster_bands[band];
      for (int variant = 0; variant < 2; ++variant)
        for (int pose = 0; pose < 4; ++pose) {
          int x0 = game::monster_pose_x[band][pose] + variant * bd.variant_offset;
          for (int y = 0; y < bd.height; ++y)
            for (int x = 0; x < bd.width; ++x)
              b3[(bd.top + y) * 320 + x0 + x] = sheet_colour(band, pose, variant);
        }
    }
  }
  static void paint_missile_picture(int slot) {
    std::vector<uint8_t> picture(lib::EMS_SLOT_BYTES, 0);
    const int pitch = slot == 20 ? 64 : 32;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 320; ++x)
        if (x % pitch < 32) picture[size_t(y * 320 + x)] = missile_colour(slot, x / pitch);
    lib::ems_map_or_exit(slot, 0);
    std::memcpy(platform::mem::at(platform::ems::frame_segment, 0), picture.data(), picture.size());
  }

  // A monster on the slot's cell, in the snapshot too.
  void monster_on(int slot, int index, int16_t shooter = 0, int16_t variant = 0) {
    put_monster(index, view_slots.cells[size_t(slot)], 100, shooter, 2, variant);
    game::compute_view_slots();
  }
  static void ready_to_attack() {
    game::attack_roll = 9999;
    game::monster_shot_cooldown = 0;
  }
  static int missiles_in_flight() {
    int n = 0;
    for (const auto& m : game::missiles) n += m.cell != 0 ? 1 : 0;
    return n;
  }
};

struct PlaceCase {
  int slot;
  int band;
  int dest_x, dest_y;
  int width;
};

class MonsterPlaces : public MonsterView, public ::testing::WithParamInterface<PlaceCase> {};

// Probes just inside each corner of the place the frame should cover, and
// just outside it left and right.
TEST_P(MonsterPlaces, CutTheBandsFrameToTheSlotsPlace) {
  const PlaceCase& c = GetParam();
  monster_on(c.slot, 5, 0, 1);
  game::monster_table[5].pose = 1;
  game::attack_roll = 0;  // no attack: the pose stays
  game::draw_slot_monster(uint8_t(c.slot));
  const auto& band = game::monster_bands[c.band];
  const uint8_t expected = sheet_colour(c.band, 1, 1);
  EXPECT_EQ(pixel(5, c.dest_x, c.dest_y), expected);
  EXPECT_EQ(pixel(5, c.dest_x + c.width - 1, c.dest_y + band.height - 1), expected);
  EXPECT_EQ(pixel(5, c.dest_x - 1, c.dest_y), 0);
  EXPECT_EQ(pixel(5, c.dest_x + c.width, c.dest_y), 0);
}

INSTANTIATE_TEST_SUITE_P(Slots, MonsterPlaces,
                         ::testing::Values(PlaceCase{6, 2, 47, 30, 18}, PlaceCase{7, 2, 110, 30, 18},
                                           PlaceCase{8, 2, 182, 30, 18}, PlaceCase{11, 1, 32, 22, 30},
                                           PlaceCase{12, 1, 100, 22, 30}, PlaceCase{13, 1, 178, 22, 30},
                                           PlaceCase{16, 0, 33, 19, 20}, PlaceCase{17, 0, 100, 19, 38},
                                           PlaceCase{18, 0, 188, 19, 20}),
                         [](const auto& param_info) { return "slot_" + std::to_string(param_info.param.slot); });

TEST_F(MonsterView, TheNearSideSlotsShowTheHalfTowardTheMiddle) {
  // A sheet whose near frame is dark on its left 18 columns.
  uint8_t* b3 = buffer(3);
  for (int y = 1; y < 80; ++y)
    for (int x = 1; x < 19; ++x) b3[y * 320 + x] = 9;
  monster_on(16, 5);
  monster_on(18, 6);
  game::attack_roll = 0;
  game::draw_slot_monster(16);
  game::draw_slot_monster(18);
  EXPECT_EQ(pixel(5, 33, 40), sheet_colour(0, 0, 0)) << "the left slot starts at column 18";
  EXPECT_EQ(pixel(5, 188, 40), 9) << "the right slot starts at column 0";
  EXPECT_EQ(pixel(5, 207, 40), sheet_colour(0, 0, 0));
}

TEST_F(MonsterView, TheCentreColumnSways) {
  monster_on(7, 5);
  monster_on(12, 6);
  game::monster_sway_far = 3;
  game::monster_sway_near = 2;
  game::attack_roll = 0;
  game::draw_slot_monster(7);
  EXPECT_EQ(pixel(5, 112, 30), 0);
  EXPECT_EQ(pixel(5, 113, 30), sheet_colour(2, 0, 0));
  game::draw_slot_monster(12);
  EXPECT_EQ(pixel(5, 101, 22), 0);
  EXPECT_EQ(pixel(5, 102, 22), sheet_colour(1, 0, 0));
}

TEST_F(MonsterView, APoseFromADamagedFileShowsTheFirstFrame) {
  monster_on(11, 5);
  for (int16_t pose : {int16_t(-4), int16_t(4), int16_t(300)}) {
    game::monster_table[5].pose = pose;
    game::draw_slot_monster(11);
    EXPECT_EQ(pixel(5, 40, 40), sheet_colour(1, 0, 0)) << pose;
  }
}

TEST_F(MonsterView, SlotsWithoutAPlaceDrawNoMonster) {
  for (int slot : {2, 21, 22, 23, 27}) monster_on(slot, slot);
  ready_to_attack();
  for (int slot : {2, 21, 22, 23, 27}) game::draw_slot_monster(uint8_t(slot));
  for (uint32_t i = 0; i < lib::surface_bytes; ++i) ASSERT_EQ(buffer(5)[i], 0) << i;
  EXPECT_EQ(missiles_in_flight(), 0);
}

TEST_F(MonsterView, AShooterTwoAheadShootsTowardThePartyAndTakesItsAttackPose) {
  monster_on(12, 5, 1, 1);
  ready_to_attack();
  game::draw_slot_monster(12);
  const game::Missile& m = game::missiles[0];
  EXPECT_EQ(m.cell, view_slots.cells[12]);
  EXPECT_EQ(m.direction, game::facing_south);
  EXPECT_EQ(m.range, 6);
  EXPECT_EQ(m.missile_class, 2);
  EXPECT_EQ(m.launch_flag, 1);
  EXPECT_EQ(game::monster_shot_cooldown, 40);
  EXPECT_EQ(game::monster_table[5].pose, 3);
  EXPECT_EQ(pixel(5, 110, 40), sheet_colour(1, 3, 1)) << "drawn from x 94 + 124";
}

struct LineCase {
  const char* label;
  int shooter_slot;
  std::vector<int> monsters_in;
  std::vector<int> walls_in;
  bool shoots;
};

class ShotLines : public MonsterView, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ShotLines, LookForMonstersOnTheWayButAtTheNextCellsTypeOnly) {
  const LineCase& c = GetParam();
  for (int slot : c.walls_in) game::floor_map[size_t(view_slots.cells[size_t(slot)])] = 150;
  int index = 20;
  for (int slot : c.monsters_in) monster_on(slot, index++);
  monster_on(c.shooter_slot, 5, 1);
  ready_to_attack();
  if (c.shooter_slot == 2) game::decide_distant_shot();
  else game::draw_slot_monster(uint8_t(c.shooter_slot));
  bool shot = false;
  for (const auto& m : game::missiles) shot |= m.cell == view_slots.cells[size_t(c.shooter_slot)];
  EXPECT_EQ(shot, c.shoots);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ShotLines,
    ::testing::Values(LineCase{"four_ahead_clear", 2, {}, {}, true},
                      LineCase{"four_ahead_wall_two_ahead", 2, {}, {12, 17}, true},
                      LineCase{"four_ahead_monster_between", 2, {12}, {}, false},
                      LineCase{"three_ahead_clear", 7, {}, {}, true},
                      LineCase{"three_ahead_wall_next", 7, {}, {12}, false},
                      LineCase{"three_ahead_wall_ahead", 7, {}, {17}, true},
                      LineCase{"three_ahead_monster_ahead", 7, {17}, {}, false},
                      LineCase{"two_ahead_clear", 12, {}, {}, true},
                      LineCase{"two_ahead_wall_next", 12, {}, {17}, false},
                      LineCase{"two_ahead_monster_ahead", 12, {17}, {}, false},
                      LineCase{"ahead_always", 17, {}, {}, true}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

TEST_F(MonsterView, AShooterThatMayNotShootKeepsItsPose) {
  monster_on(12, 5, 1);
  monster_on(17, 6, 1);
  ready_to_attack();
  game::draw_slot_monster(12);
  EXPECT_EQ(game::monster_table[5].pose, 0);
  EXPECT_EQ(missiles_in_flight(), 0);
  game::draw_slot_monster(17);
  EXPECT_EQ(game::monster_table[6].pose, 3);
  EXPECT_EQ(missiles_in_flight(), 1) << "the one ahead shoots instead";
}

TEST_F(MonsterView, NoAttackWithoutAHighRollOrWhileTheCooldownRuns) {
  monster_on(17, 5);
  game::attack_roll = game::monster_shot_threshold;
  game::draw_slot_monster(17);
  game::attack_roll = 9999;
  game::monster_shot_cooldown = 1;
  game::draw_slot_monster(17);
  EXPECT_EQ(hit_points_lost(), 0);
  EXPECT_EQ(game::monster_table[5].pose, 0);
  game::monster_shot_cooldown = 0;
  game::attack_roll = int16_t(game::monster_shot_threshold + 1);
  game::draw_slot_monster(17);
  EXPECT_GT(hit_points_lost(), 0);
}

struct FloorCase {
  int floor;
  int low, high;
};

class BlowsFromAhead : public MonsterView, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(BlowsFromAhead, GrowWithTheFloorAndNeverSetTheCooldown) {
  game::current_floor = int16_t(GetParam().floor);
  monster_on(17, 5);
  int low = 1000, high = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    lib::seed_random(seed);
    for (auto& hero : game::party) hero.hit_points = healthy;
    ready_to_attack();
    game::draw_slot_monster(17);
    EXPECT_EQ(game::monster_shot_cooldown, 0);
    EXPECT_EQ(game::strike_pause, 1);
    low = std::min(low, hit_points_lost());
    high = std::max(high, hit_points_lost());
  }
  EXPECT_EQ(low, GetParam().low);
  EXPECT_EQ(high, GetParam().high);
  EXPECT_EQ(game::monster_table[5].pose, 3);
}

INSTANTIATE_TEST_SUITE_P(Floors, BlowsFromAhead,
                         ::testing::Values(FloorCase{5, 10, 24}, FloorCase{4, 10, 24}, FloorCase{7, 10, 24},
                                           FloorCase{2, 20, 48}, FloorCase{9, 20, 48}, FloorCase{11, 20, 48},
                                           FloorCase{13, 40, 96}, FloorCase{0, 20, 48}),
                         [](const auto& param_info) { return "floor_" + std::to_string(param_info.param.floor); });

TEST_F(MonsterView, AfterAShotThirtyNineViewsPassWithoutAnAttack) {
  monster_on(12, 5, 1);
  std::vector<int> shots_on;
  for (int call = 0; call < 81; ++call) {
    game::advance_monster_counters();
    game::attack_roll = 9999;
    const int before = missiles_in_flight();
    game::draw_slot_monster(12);
    if (missiles_in_flight() > before) shots_on.push_back(call);
  }
  EXPECT_EQ(shots_on, (std::vector<int>{0, 40, 80}));
}

TEST_F(MonsterView, TheSwaysChangeOnceInSeventeenCalls) {
  std::vector<int> counters;
  for (int call = 0; call < 18; ++call) {
    game::advance_monster_counters();
    counters.push_back(game::sway_counter);
  }
  EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0, 1}));
  // Which draws a call makes: the roll always, a sway at 6 and at 11.
  game::sway_counter = 4;
  lib::seed_random(3);
  game::advance_monster_counters();
  const int after_one = lib::random15();
  lib::seed_random(3);
  lib::random15();
  EXPECT_EQ(lib::random15(), after_one) << "only the roll at count 5";
  game::sway_counter = 5;
  lib::seed_random(3);
  game::advance_monster_counters();
  const int after_two = lib::random15();
  lib::seed_random(3);
  lib::random15();
  lib::random15();
  EXPECT_EQ(lib::random15(), after_two) << "the roll and the far sway at count 6";
}

struct MissileDrawCase {
  const char* label;
  int slot;
  int missile_class;
  int ems_slot;
  int column;  // frame x / 32 (thrown items: / 64)
  int x, y;
};

class MissileDrawing : public MonsterView, public ::testing::WithParamInterface<MissileDrawCase> {};

TEST_P(MissileDrawing, CopiesTheDepthsFrameToTheSlotsPlace) {
  const auto& c = GetParam();
  game::missiles[0] = {view_slots.cells[size_t(c.slot)], 2, 1, 5, int16_t(c.missile_class), 0, 0, 0};
  game::draw_slot_missiles(uint8_t(c.slot));
  EXPECT_EQ(pixel(5, c.x, c.y), missile_colour(c.ems_slot, c.column));
  EXPECT_EQ(pixel(5, c.x + 31, c.y + 47), missile_colour(c.ems_slot, c.column));
  EXPECT_EQ(pixel(5, c.x - 1, c.y), 0);
  EXPECT_EQ(pixel(5, c.x + 32, c.y), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, MissileDrawing,
    ::testing::Values(MissileDrawCase{"party_cell_class_1", 22, 1, 2, 0, 110, 10},
                      MissileDrawCase{"party_cell_class_2", 22, 2, 3, 0, 102, 10},
                      MissileDrawCase{"left_class_6", 21, 6, 7, 0, 25, 14},
                      MissileDrawCase{"right_class_1", 23, 1, 2, 0, 176, 14},
                      MissileDrawCase{"ahead_thrown", 17, 10, 20, 1, 102, 14},
                      MissileDrawCase{"ahead_left_class_3", 16, 3, 4, 1, 44, 14},
                      MissileDrawCase{"two_ahead_class_1", 12, 1, 2, 2, 110, 18},
                      MissileDrawCase{"two_ahead_right_class_4", 13, 4, 5, 2, 156, 18},
                      MissileDrawCase{"three_ahead_left_class_1", 6, 1, 2, 3, 70, 20},
                      MissileDrawCase{"three_ahead_right_class_5", 8, 5, 6, 3, 146, 20},
                      MissileDrawCase{"four_ahead_class_1", 2, 1, 2, 4, 110, 21},
                      MissileDrawCase{"four_ahead_thrown", 2, 12, 20, 4, 102, 21}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

TEST_F(MonsterView, MissilesOfClassesSevenToNineAndBelowOneAreNeverDrawn) {
  for (int16_t c : {int16_t(7), int16_t(8), int16_t(9), int16_t(0), int16_t(-3)}) {
    game::missiles[0] = {view_slots.cells[17], 2, 1, 5, c, 0, 0, 0};
    game::draw_slot_missiles(17);
  }
  for (uint32_t i = 0; i < lib::surface_bytes; ++i) ASSERT_EQ(buffer(5)[i], 0) << i;
}

TEST_F(MonsterView, TwoMissilesInOneCellAreDrawnInRecordOrder) {
  game::missiles[3] = {view_slots.cells[22], 2, 1, 5, 1, 0, 0, 0};
  game::missiles[5] = {view_slots.cells[22], 2, 1, 5, 2, 0, 0, 0};
  game::draw_slot_missiles(22);
  EXPECT_EQ(pixel(5, 105, 20), missile_colour(3, 0)) << "class 2 only";
  EXPECT_EQ(pixel(5, 115, 20), missile_colour(3, 0)) << "the later record over the earlier";
  EXPECT_EQ(pixel(5, 137, 20), missile_colour(2, 0)) << "class 1 only";
}

TEST_F(MonsterView, OnlyTheThirteenSlotsAndCellsFromThirtyOnDrawMissiles) {
  for (int slot : {0, 1, 3, 4, 27, 42}) {
    game::missiles[0] = {view_slots.cells[size_t(slot)], 2, 1, 5, 1, 0, 0, 0};
    game::draw_slot_missiles(uint8_t(slot));
  }
  game::party_cell = 45;  // slot 2 lies off the floor: cell 0
  game::compute_view_slots();
  game::missiles[0] = {0, 2, 1, 5, 1, 0, 0, 0};
  game::missiles[1] = {view_slots.cells[17], 2, 1, 5, 1, 0, 0, 0};
  ASSERT_LT(view_slots.cells[17], 30);
  game::draw_slot_missiles(2);
  game::draw_slot_missiles(17);
  for (uint32_t i = 0; i < lib::surface_bytes; ++i) ASSERT_EQ(buffer(5)[i], 0) << i;
}

}  // namespace
