// The fifty view slots: their cells for every facing, the row wrap past a
// side border, cells off the floor read as cell 0, and the five seen cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/view/view_slots.h"
#include "game/world/floor_map.h"
#include "game/world/position.h"

namespace {

using game::view_slots;

// Every cell tells by its monster index which cell was read: cell c holds
// monster c + 1000 and type c mod 251.
class ViewSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int c = 0; c < game::cells_per_floor; ++c) {
      game::floor_map[size_t(c)] = uint8_t(c % 251);
      game::monster_at[size_t(c)] = int16_t(c + 1000);
    }
    game::seen_flags.fill(0);
    view_slots = {};
  }
  void TearDown() override {
    game::floor_map.fill(0);
    game::monster_at.fill(0);
    game::seen_flags.fill(0);
    game::party_cell = game::start_cell;
    game::party_facing = game::facing_north;
  }

  static void compute_at(int cell, int facing) {
    game::party_cell = int16_t(cell);
    game::party_facing = int16_t(facing);
    game::compute_view_slots();
  }
};

struct SlotCase {
  const char* label;
  int cell, facing;
  std::array<int16_t, game::view_slot_count> cells;
};

const std::vector<SlotCase> slot_cases = {
    {"north_from_825", 825, game::facing_north,
     {703, 704, 705, 706, 707, 733, 734, 735, 736, 737, 763, 764, 765, 766, 767, 793, 794,
      795, 796, 797, 823, 824, 825, 826, 827, 853, 854, 855, 856, 857, 883, 884, 885, 886,
      887, 0,   0,   0,   0,   0,   702, 708, 675, 822, 828, 0,   0,   792, 798, 825}},
    {"west_from_465", 465, game::facing_west,
     {521, 491, 461, 431, 401, 522, 492, 462, 432, 402, 523, 493, 463, 433, 403, 524, 494,
      464, 434, 404, 525, 495, 465, 435, 405, 526, 496, 466, 436, 406, 527, 497, 467, 437,
      407, 528, 498, 468, 438, 408, 551, 371, 460, 555, 375, 469, 470, 554, 374, 465}},
    {"north_from_465", 465, game::facing_north,
     {343, 344, 345, 346, 347, 373, 374, 375, 376, 377, 403, 404, 405, 406, 407, 433, 434,
      435, 436, 437, 463, 464, 465, 466, 467, 493, 494, 495, 496, 497, 523, 524, 525, 526,
      527, 553, 554, 555, 556, 557, 342, 348, 315, 462, 468, 585, 615, 432, 438, 465}},
    {"east_from_465", 465, game::facing_east,
     {409, 439, 469, 499, 529, 408, 438, 468, 498, 528, 407, 437, 467, 497, 527, 406, 436,
      466, 496, 526, 405, 435, 465, 495, 525, 404, 434, 464, 494, 524, 403, 433, 463, 493,
      523, 402, 432, 462, 492, 522, 379, 559, 470, 375, 555, 461, 460, 376, 556, 465}},
    {"south_from_465", 465, game::facing_south,
     {587, 586, 585, 584, 583, 557, 556, 555, 554, 553, 527, 526, 525, 524, 523, 497, 496,
      495, 494, 493, 467, 466, 465, 464, 463, 437, 436, 435, 434, 433, 407, 406, 405, 404,
      403, 377, 376, 375, 374, 373, 588, 582, 615, 468, 462, 345, 315, 498, 492, 465}},
    // Row 1, column 1: the left of the view wraps into row 2, the right is off the floor.
    {"west_from_the_north_west_corner", 31, game::facing_west,
     {87, 57, 27, 0,   0,  88, 58, 28, 0,  0,  89, 59, 29, 0, 0,  90, 60, 30, 0,  0,  91, 61, 31, 1,   0,
      92, 62, 32, 2,   0,  93, 63, 33, 3,  0,  94, 64, 34, 4, 0,  117, 0, 26, 121, 0, 35, 36, 120, 0, 31}},
    // Row 1, column 28 facing east: the view runs past the east border into the next rows.
    {"east_from_the_north_east_corner", 58, game::facing_east,
     {2, 32, 62, 92, 122, 1,  31, 61, 91, 121, 0, 30, 60,  90, 120, 0,  29, 59, 89, 119, 0,  28, 58, 88, 118,
      0, 27, 57, 87, 117, 0,  26, 56, 86, 116, 0, 25, 55,  85, 115, 0,  152, 63, 0, 148, 54, 53, 0, 149, 58}},
    {"south_from_100", 100, game::facing_south,
     {222, 221, 220, 219, 218, 192, 191, 190, 189, 188, 162, 161, 160, 159, 158, 132, 131,
      130, 129, 128, 102, 101, 100, 99,  98,  72,  71,  70,  69,  68,  42,  41,  40,  39,
      38,  12,  11,  10,  9,   8,   223, 217, 250, 103, 97,  0,   0,   133, 127, 100}},
    // Row 28, column 28 facing south: everything ahead lies past the south edge.
    {"south_from_the_south_east_corner", 868, game::facing_south,
     {0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   899,
      898, 897, 896, 870, 869, 868, 867, 866, 840, 839, 838, 837, 836, 810, 809, 808, 807,
      806, 780, 779, 778, 777, 776, 0,   0,   0,   871, 865, 748, 718, 0,   895, 868}},
};

TEST_F(ViewSlots, CellsOfAllFiftySlots) {
  for (const auto& c : slot_cases) {
    compute_at(c.cell, c.facing);
    for (int k = 0; k < game::view_slot_count; ++k)
      EXPECT_EQ(view_slots.cells[size_t(k)], c.cells[size_t(k)]) << c.label << ", slot " << k;
  }
}

TEST_F(ViewSlots, TypeAndMonsterComeFromTheSlotsCellAndCellZeroOffTheFloor) {
  for (const auto& c : slot_cases) {
    compute_at(c.cell, c.facing);
    for (int k = 0; k < game::view_slot_count; ++k) {
      int cell = c.cells[size_t(k)];
      EXPECT_EQ(view_slots.monsters[size_t(k)], cell + 1000) << c.label << ", slot " << k;
      EXPECT_EQ(view_slots.types[size_t(k)], cell % 251) << c.label << ", slot " << k;
    }
    EXPECT_EQ(view_slots.cells[game::party_slot], view_slots.cells[game::party_slot_again]) << c.label;
  }
}

TEST_F(ViewSlots, NamedSlotsAroundTheParty) {
  compute_at(825, game::facing_north);
  EXPECT_EQ(view_slots.cells[game::ahead_slot], 795);
  EXPECT_EQ(view_slots.cells[game::second_ahead_slot], 765);
  EXPECT_EQ(view_slots.cells[game::third_ahead_slot], 735);
  EXPECT_EQ(view_slots.cells[game::fourth_ahead_slot], 705);
  EXPECT_EQ(view_slots.cells[game::left_slot], 824);
  EXPECT_EQ(view_slots.cells[game::right_slot], 826);
  EXPECT_EQ(view_slots.cells[game::behind_slot], 855);
  EXPECT_EQ(view_slots.cells[game::ahead_left_slot], 794);
  EXPECT_EQ(view_slots.cells[game::ahead_right_slot], 796);
}

TEST_F(ViewSlots, OnlyTheFiveCellsAroundThePartyAreSeen) {
  struct SeenCase {
    const char* label;
    int cell, facing;
    std::vector<int> seen;
  };
  const std::vector<SeenCase> cases = {
      {"north_from_825", 825, game::facing_north, {795, 824, 825, 826, 855}},
      {"east_from_465", 465, game::facing_east, {466, 435, 465, 495, 464}},
      // Behind the party lies off the floor: cell 0 is marked in its place.
      {"south_from_row_0", 15, game::facing_south, {45, 16, 15, 14, 0}},
  };
  for (const auto& c : cases) {
    game::seen_flags.fill(0);
    compute_at(c.cell, c.facing);
    std::vector<int> seen;
    for (int cell = 0; cell < game::cells_per_floor; ++cell)
      if (game::seen_flags[size_t(cell)] != 0) seen.push_back(cell);
    std::vector<int> expected = c.seen;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected) << c.label;
  }
}

TEST_F(ViewSlots, SeenFlagsAddUpOverSeveralComputations) {
  compute_at(825, game::facing_north);
  compute_at(795, game::facing_north);
  for (int cell : {855, 825, 824, 826, 795, 794, 796, 765}) EXPECT_EQ(game::seen_flags[size_t(cell)], 1) << cell;
}

TEST_F(ViewSlots, AFacingOutsideOneToFourLooksNorth) {
  compute_at(465, game::facing_north);
  const auto north = view_slots;
  for (int facing : {0, 5, 7, -1, 255}) {
    view_slots = {};
    compute_at(465, facing);
    EXPECT_EQ(view_slots.cells, north.cells) << "facing " << facing;
  }
}

TEST_F(ViewSlots, APartyCellOffTheFloorNeverIndexesOutsideIt) {
  for (int cell : {-1, 900, 2000, -32768, 32767}) {
    compute_at(cell, game::facing_north);
    for (int k = 0; k < game::view_slot_count; ++k) {
      EXPECT_GE(view_slots.cells[size_t(k)], 0) << cell;
      EXPECT_LT(view_slots.cells[size_t(k)], game::cells_per_floor) << cell;
    }
  }
  // One row below the floor, the rows ahead of the party come back on it.
  compute_at(915, game::facing_north);
  EXPECT_EQ(view_slots.cells[game::party_slot], 0);
  EXPECT_EQ(view_slots.cells[game::ahead_slot], 885);
}

}  // namespace
