// The first-person view: which pieces each slot draws for its cell type and
// the party's facing, in which order the slots and their steps run, the
// counters of the animations, and the pixels of the copies that are not
// view sprites (background, compass, panel strips, far stairs).
#include "game/view/dungeon_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/main_loop.h"
#include "game/view/view_drawing.h"
#include "game/view/view_slots.h"
#include "game/world/floor_map.h"
#include "game/world/position.h"
#include "lib/ems_store.h"
#include "lib/random.h"
#include "lib/video.h"
#include "platform/ems.h"
#include "platform/memory.h"
#include "support/test_backend.h"
#include "tools/datagen/picture_writers.h"

namespace {

using game::ViewDraw;
using game::ViewDrawKind;
using K = ViewDrawKind;

uint8_t* buffer(int n) { return lib::surface_base(lib::surface_segment(lib::ScreenBufferId(n))); }

class DungeonView : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    platform::ems::install(platform::ems::Config{});
    ASSERT_EQ(lib::ems_init(), 1);
    lib::seed_random(7);
    game::reset_view_state();
    game::floor_overlay_toggle = 0;
    game::floor_item_flags.fill(0);
    game::party_facing = game::facing_north;
    game::view_slots = {};
    // Each slot its own cell, so items can lie in one slot only.
    for (int k = 0; k < game::view_slot_count; ++k) game::view_slots.cells[size_t(k)] = int16_t(100 + k);
    game::view_draw_log = &log;
  }
  void TearDown() override {
    game::view_draw_log = nullptr;
    game::floor_item_flags.fill(0);
    game::floor_map.fill(0);
    game::view_slots = {};
    game::reset_view_state();
    game::floor_overlay_toggle = 0;
    game::party_cell = game::start_cell;
    game::party_facing = game::facing_north;
    MachineTest::TearDown();
  }

  static void set_slot(int slot, uint8_t type) { game::view_slots.types[size_t(slot)] = type; }
  static void put_items(int slot) { game::floor_item_flags[size_t(game::view_slots.cells[size_t(slot)])] = 1; }

  std::vector<ViewDraw> draw(int facing = game::facing_north) {
    log.clear();
    game::party_facing = int16_t(facing);
    game::draw_dungeon_view();
    return log;
  }

  static std::vector<int> entries(const std::vector<ViewDraw>& l) {
    std::vector<int> e;
    for (const auto& d : l)
      if (d.kind == K::entry) e.push_back(d.index);
    return e;
  }
  static std::vector<ViewDraw> of_kind(const std::vector<ViewDraw>& l, K kind) {
    std::vector<ViewDraw> r;
    std::copy_if(l.begin(), l.end(), std::back_inserter(r), [&](const ViewDraw& d) { return d.kind == kind; });
    return r;
  }
  // What the dungeon part of the view drew: everything but the monster and
  // missile steps and the panel's own pieces, which every call draws.
  static std::vector<ViewDraw> scenery(const std::vector<ViewDraw>& l) {
    std::vector<ViewDraw> r;
    for (const auto& d : l) {
      bool panel = d.kind == K::compass || (d.kind == K::bank_sprite && d.source == 13);
      bool step = d.kind == K::monster_step || d.kind == K::missile_step || d.kind == K::distant_shot;
      if (!panel && !step) r.push_back(d);
    }
    return r;
  }
  // Whether the monster or missile step of a slot ran.
  static bool has_step(const std::vector<ViewDraw>& l, K kind, int slot) {
    return std::any_of(l.begin(), l.end(), [&](const ViewDraw& d) { return d.kind == kind && d.index == slot; });
  }

  // Puts a sprite bank into an EMS slot the way a loaded file would lie there.
  static void put_bank(int slot, const datagen::Bytes& bytes) {
    ASSERT_LE(bytes.size(), size_t(lib::EMS_SLOT_BYTES));
    lib::ems_map_or_exit(slot, 0);
    std::memcpy(platform::mem::at(platform::ems::frame_segment, 0), bytes.data(), bytes.size());
  }

  std::vector<ViewDraw> log;
};

// Names a parameterised case by its label.
template <typename Case>
std::string case_label(const ::testing::TestParamInfo<Case>& c) {
  return c.param.label;
}

ViewDraw entry(int n) { return {K::entry, 0, int16_t(n), 0, 0}; }
ViewDraw bank(int slot, int sprite, int x, int y) {
  return {K::bank_sprite, int16_t(slot), int16_t(sprite), int16_t(x), int16_t(y)};
}
ViewDraw strip(int x, int y, int w) { return {K::panel_strip, 4, int16_t(w), int16_t(x), int16_t(y)}; }
ViewDraw kit_copy(int buffer_id, int sx, int x, int y) {
  return {K::kit_copy, int16_t(buffer_id), int16_t(sx), int16_t(x), int16_t(y)};
}

// --- Walls and their decorations -------------------------------------------

struct WallCase {
  const char* label;
  int slot;
  int type;
  int facing;
  std::vector<int> entries;
};

const WallCase wall_cases[] = {
    {"switch_ahead_facing_its_way", 17, 152, game::facing_north, {1, 86}},
    {"switch_ahead_seen_from_the_east", 17, 152, game::facing_east, {1}},
    {"switch_on_the_left_inner_face", 11, 151, game::facing_north, {7, 16, 99}},
    {"switch_family_154_ahead", 17, 156, game::facing_north, {1, 87}},
    // 154 is family 150 seen looking south, not a decoration of family 154.
    {"type_154_is_family_150_south", 11, 154, game::facing_west, {7, 16, 99}},
    {"left_facing_wraps_to_east", 16, 153, game::facing_south, {9, 3, 97}},
    {"right_facing_wraps_to_west", 18, 151, game::facing_south, {10, 2, 98}},
    {"plain_wall", 17, 150, game::facing_north, {1}},
    {"illusory_wall_looks_plain", 17, 200, game::facing_north, {1}},
    {"type_203_looks_plain", 12, 203, game::facing_north, {6}},
    {"type_209_looks_plain", 12, 209, game::facing_north, {6}},
    {"type_231_looks_plain", 7, 231, game::facing_north, {11}},
    {"type_239_looks_plain", 7, 239, game::facing_north, {11}},
    {"family_160_front_far_right", 8, 162, game::facing_north, {19, 13, 73}},
    {"family_160_side_near_right", 18, 163, game::facing_north, {10, 2, 77}},
    {"family_160_face_away_shows_nothing", 18, 164, game::facing_north, {10, 2}},
    {"family_180_side_near_left", 16, 181, game::facing_north, {9, 3, 74}},
    {"family_210_side_far_left", 6, 211, game::facing_north, {18, 12, 84}},
    {"family_210_side_near_left", 16, 211, game::facing_north, {9, 3, 169}},
    {"fountain_two_ahead", 12, 166, game::facing_north, {6, 208}},
    {"fountain_not_at_the_side", 11, 166, game::facing_north, {7, 16}},
    {"small_switch_168", 17, 170, game::facing_north, {1, 139}},
    {"small_switch_172", 17, 174, game::facing_north, {1, 140}},
    {"one_sided_west_on_the_left", 16, 215, game::facing_north, {9, 3, 201}},
    {"one_sided_west_ahead_facing_west", 17, 215, game::facing_west, {1, 171}},
    {"one_sided_kind_1_side_near_left", 16, 219, game::facing_north, {9, 3, 203}},
    {"one_sided_kind_3_side_near_right", 18, 229, game::facing_north, {10, 2, 200}},
    {"one_sided_side_middle_right", 13, 229, game::facing_north, {17, 8, 206}},
    {"one_sided_side_far_left_shows_nothing", 6, 215, game::facing_north, {18, 12}},
    {"one_sided_kind_2_two_ahead", 12, 224, game::facing_north, {6, 177}},
    {"one_sided_kind_1_ahead", 17, 220, game::facing_north, {1, 172}},
    {"one_sided_seen_from_behind", 17, 218, game::facing_north, {1}},
    {"stairs_up_two_ahead", 12, 201, game::facing_north, {6, 133}},
    {"stairs_down_ahead", 17, 202, game::facing_east, {1, 132}},
    {"stairs_down_middle_right", 13, 202, game::facing_north, {17, 8, 138}},
    {"no_stairs_near_left", 16, 201, game::facing_north, {9, 3}},
    {"wall_left_of_the_party", 21, 152, game::facing_north, {4}},
    {"wall_right_of_the_party", 23, 181, game::facing_north, {5}},
};

class WallSlots : public DungeonView, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallSlots, DrawTheirPiecesThenAtMostOneDecoration) {
  const WallCase& c = GetParam();
  set_slot(c.slot, uint8_t(c.type));
  EXPECT_EQ(entries(draw(c.facing)), c.entries);
}

INSTANTIATE_TEST_SUITE_P(Cases, WallSlots, ::testing::ValuesIn(wall_cases),
                         case_label<WallCase>);

TEST_F(DungeonView, TheSlotsOfTheFloorAroundThePartyShowTheWallAhead) {
  game::floor_map.fill(0);
  game::floor_map[795] = 152;  // a switch whose face looks north
  game::party_cell = 825;
  game::party_facing = game::facing_north;
  game::compute_view_slots();
  EXPECT_EQ(entries(draw(game::facing_north)), (std::vector<int>{1, 86}));

  game::party_cell = 794;  // the same wall ahead, looking east
  game::party_facing = game::facing_east;
  game::compute_view_slots();
  EXPECT_EQ(entries(draw(game::facing_east)), (std::vector<int>{1}));
}

TEST_F(DungeonView, FarStairsAreCopiedWholeFromTheKits) {
  set_slot(7, 201);
  set_slot(6, 202);
  auto s = scenery(draw());
  std::vector<ViewDraw> expected = {entry(18), entry(12), kit_copy(1, 206, 57, 28), entry(11),
                                    kit_copy(2, 279, 105, 28)};
  EXPECT_EQ(s, expected);
}

TEST_F(DungeonView, WallSceneryComesFromTheBankWithPanelStrips) {
  set_slot(11, 241);  // family 240, face looking west
  set_slot(13, 247);  // family 244, face looking east
  EXPECT_EQ(scenery(draw(game::facing_north)),
            (std::vector<ViewDraw>{entry(7), entry(16), bank(1, 5, 80, 30), entry(17), entry(8), bank(1, 15, 152, 30)}));
  set_slot(13, 0);
  EXPECT_EQ(scenery(draw(game::facing_west)),
            (std::vector<ViewDraw>{entry(7), entry(16), bank(1, 1, 19, 31), strip(15, 24, 17)}));
  set_slot(11, 0);
  set_slot(13, 247);
  EXPECT_EQ(scenery(draw(game::facing_east)),
            (std::vector<ViewDraw>{entry(17), entry(8), bank(1, 10, 184, 31), strip(208, 24, 20)}));
}

TEST_F(DungeonView, FarSideWallsComeFirstAndShowNoDecoration) {
  for (int slot : {5, 9, 10, 14}) set_slot(slot, 152);
  set_slot(17, 150);
  EXPECT_EQ(entries(draw()), (std::vector<int>{22, 14, 20, 23, 15, 21, 1}));
}

// --- Open slots ------------------------------------------------------------

TEST_F(DungeonView, AClosedDoorEndsItsCentreSlotAfterTheItemsLyingThere) {
  set_slot(7, 130);
  put_items(7);
  auto l = draw();
  EXPECT_EQ(entries(l), (std::vector<int>{159, 28, 29, 38}));
  EXPECT_FALSE(has_step(l, K::monster_step, 7));
  EXPECT_FALSE(has_step(l, K::missile_step, 7));
  EXPECT_TRUE(has_step(l, K::monster_step, 12));
}

struct OpenCase {
  const char* label;
  int slot;
  int type;
  bool items;
  std::vector<int> entries;
  bool goes_on;  // the monster and missile steps of the slot run
};

const OpenCase open_cases[] = {
    {"moving_door_middle", 12, 132, false, {26, 27, 36}, false},
    {"locked_second_style_ahead", 17, 141, false, {24, 25, 209}, false},
    {"moving_second_style_far_right", 8, 137, true, {122, 239}, false},
    {"closed_door_middle_left", 11, 130, true, {42, 44}, false},
    {"door_near_left_has_no_frame", 16, 133, true, {126}, false},
    {"locked_first_style_near_right", 18, 140, false, {127}, false},
    {"open_door_middle_shows_what_lies_beyond", 12, 134, true, {156, 26, 27}, true},
    {"open_door_side_frame_before_items", 13, 139, true, {43, 158}, true},
    {"open_door_near_right", 18, 134, true, {155}, true},
    {"hole_ahead_shows_the_items", 17, 109, true, {101, 153}, true},
    {"real_hole_ahead_ends_the_slot", 17, 110, true, {101}, false},
    {"hole_middle_ends_the_slot", 12, 109, true, {103}, false},
    {"hole_far_ends_the_slot", 7, 110, true, {105}, false},
    {"hole_at_the_side_goes_on", 11, 110, true, {109, 157}, true},
    {"plate_far_with_items", 7, 111, true, {148, 159}, true},
    {"plate_near_left", 16, 111, false, {143}, true},
    {"items_far_left", 6, 0, true, {160}, true},
    {"hidden_hole_looks_like_floor", 17, 105, false, {}, true},
};

class OpenSlots : public DungeonView, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenSlots, DrawTheirStepsInOrder) {
  const OpenCase& c = GetParam();
  set_slot(c.slot, uint8_t(c.type));
  if (c.items) put_items(c.slot);
  auto l = draw();
  EXPECT_EQ(entries(l), c.entries);
  EXPECT_EQ(has_step(l, K::monster_step, c.slot), c.goes_on);
  EXPECT_EQ(has_step(l, K::missile_step, c.slot), c.goes_on);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenSlots, ::testing::ValuesIn(open_cases),
                         case_label<OpenCase>);

struct BankCase {
  const char* label;
  int slot;
  int type;
  std::vector<ViewDraw> drawn;
};

const BankCase bank_cases[] = {
    {"figure_near_right_with_its_strip", 18, 123, {bank(0, 0, 168, 19), strip(208, 19, 40)}},
    {"figure_near_left_with_its_strip", 16, 122, {bank(0, 0, 10, 19), strip(10, 19, 22)}},
    {"figure_middle_right_with_its_strip", 13, 124, {bank(0, 1, 168, 22), strip(208, 20, 20)}},
    {"figure_far_centre", 7, 122, {bank(0, 2, 103, 26)}},
    {"floor_object_middle", 12, 7, {bank(22, 1, 105, 22)}},
    {"floor_object_ahead", 17, 7, {bank(22, 0, 104, 19)}},
    {"floor_object_only_in_the_centre", 11, 7, {}},
    {"event_square_ahead", 17, 101, {bank(38, 0, 100, 19)}},
    {"event_square_far_left", 6, 101, {bank(38, 4, 48, 26)}},
    {"event_square_middle_right", 13, 101, {bank(38, 2, 168, 22)}},
    {"no_event_square_near_left", 16, 101, {}},
    {"no_event_square_near_right", 18, 101, {}},
};

class BankSprites : public DungeonView, public ::testing::WithParamInterface<BankCase> {};

TEST_P(BankSprites, ComeFromTheirBankAtTheirPlace) {
  const BankCase& c = GetParam();
  set_slot(c.slot, uint8_t(c.type));
  EXPECT_EQ(scenery(draw()), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Cases, BankSprites, ::testing::ValuesIn(bank_cases),
                         case_label<BankCase>);

TEST_F(DungeonView, ThePartysCell) {
  set_slot(22, 111);
  put_items(22);
  EXPECT_EQ(entries(draw()), (std::vector<int>{141, 152}));

  set_slot(22, 134);
  game::floor_item_flags.fill(0);
  EXPECT_EQ(entries(draw()), (std::vector<int>{})) << "an open doorway with floor ahead";
  set_slot(17, 150);
  EXPECT_EQ(entries(draw()), (std::vector<int>{1, 151})) << "an open doorway with a wall ahead";
  set_slot(22, 139);
  set_slot(17, 202);
  EXPECT_EQ(entries(draw()), (std::vector<int>{1, 132, 151}));
}

// --- Order of the slots ----------------------------------------------------

std::vector<std::pair<K, int>> steps_of(const std::vector<ViewDraw>& l) {
  std::vector<std::pair<K, int>> s;
  for (const auto& d : l)
    if (d.kind == K::monster_step || d.kind == K::missile_step || d.kind == K::distant_shot)
      s.emplace_back(d.kind, d.index);
  return s;
}

TEST_F(DungeonView, ColumnsLeftRightThenCentreThenTheParty) {
  using P = std::pair<K, int>;
  const K m = K::monster_step, f = K::missile_step;
  std::vector<P> expected = {
      {m, 6},  {f, 6},  {m, 11}, {f, 11}, {m, 16}, {f, 16}, {f, 21},                 // left
      {m, 8},  {f, 8},  {m, 13}, {f, 13}, {m, 18}, {f, 18}, {f, 23},                 // right
      {K::distant_shot, 2},    {f, 2},                                               // four ahead
      {m, 7},  {f, 7},  {m, 12}, {f, 12}, {m, 17}, {f, 17}, {f, 22},                 // centre, party
  };
  EXPECT_EQ(steps_of(draw()), expected);

  // A wall three ahead hides the fourth cell: no shot from there, no missiles.
  set_slot(7, 150);
  auto l = draw();
  EXPECT_FALSE(has_step(l, K::distant_shot, 2));
  EXPECT_FALSE(has_step(l, K::missile_step, 2));
  EXPECT_FALSE(has_step(l, K::monster_step, 7));
}

TEST_F(DungeonView, WallsBesideThePartyHideTheirMissiles) {
  set_slot(21, 150);
  set_slot(23, 150);
  auto l = draw();
  EXPECT_FALSE(has_step(l, K::missile_step, 21));
  EXPECT_FALSE(has_step(l, K::missile_step, 23));
  EXPECT_FALSE(has_step(l, K::monster_step, 21)) << "beside the party no monster is drawn";
}

// --- Counters --------------------------------------------------------------

TEST_F(DungeonView, EventSquaresShowTheFirstFrameOnFiveCallsOfEleven) {
  set_slot(12, 101);
  std::vector<int> frames;
  for (int call = 0; call < 22; ++call)
    for (const auto& d : of_kind(draw(), K::bank_sprite))
      if (d.source == 38) frames.push_back(d.index);
  ASSERT_EQ(frames.size(), 22u);
  // The counter moves before drawing: the first call shows value 1.
  std::vector<int> one_round(frames.begin() + 10, frames.begin() + 21);
  EXPECT_EQ(std::count(one_round.begin(), one_round.end(), 2), 5);
  EXPECT_EQ(std::count(one_round.begin(), one_round.end(), 3), 6);
  EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 4), (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(frames[4], 3);
}

TEST_F(DungeonView, TheDamageNumberShowsOnEightCalls) {
  game::show_damage_number(37);
  int shown = 0;
  for (int call = 0; call < 12; ++call) {
    auto n = of_kind(draw(), K::number);
    if (!n.empty()) {
      ++shown;
      EXPECT_EQ(n[0], (ViewDraw{K::number, 0, 37, 135, 12}));
      EXPECT_EQ(call, shown - 1) << "the eight calls follow one another from the first";
    }
  }
  EXPECT_EQ(shown, 8);
  EXPECT_EQ(game::damage_number_timer, 0);

  // Set again while it shows: eight calls from there.
  game::show_damage_number(5);
  draw();
  draw();
  game::show_damage_number(12);
  shown = 0;
  for (int call = 0; call < 12; ++call) shown += int(of_kind(draw(), K::number).size());
  EXPECT_EQ(shown, 8);
}

TEST_F(DungeonView, TheFloorOverlayShowsOnlyAtToggleOne) {
  for (int toggle : {0, 1, 2, 3}) {
    game::floor_overlay_toggle = uint8_t(toggle);
    auto l = draw();
    bool overlay = !l.empty() && l[0] == bank(23, 0, 32, 60);
    EXPECT_EQ(overlay, toggle == 1) << toggle;
  }
}

TEST_F(DungeonView, TheOrnamentChangesEveryNinthCallAndNeverRepeats) {
  std::vector<int> frames;
  for (int call = 0; call < 90; ++call) {
    auto l = draw();
    auto ornament = std::find_if(l.begin(), l.end(), [](const ViewDraw& d) {
      return d.kind == K::bank_sprite && d.source == 13;
    });
    ASSERT_NE(ornament, l.end());
    EXPECT_EQ(ornament->x, 2);
    EXPECT_EQ(ornament->y, 62);
    frames.push_back(ornament->index);
  }
  for (size_t i = 1; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(frames[i], 0);
    EXPECT_LE(frames[i], 4);
    // Calls 9, 18, ... (counting from 1) bring a new frame.
    if ((i + 1) % 9 == 0) EXPECT_NE(frames[i], frames[i - 1]);
    else EXPECT_EQ(frames[i], frames[i - 1]);
  }
}

TEST_F(DungeonView, SplashesRunTheirFramesThenStop) {
  auto splashes = [&] {
    std::vector<ViewDraw> s;
    for (const auto& d : of_kind(draw(), K::bank_sprite))
      if (d.source == 21) s.push_back(d);
    return s;
  };
  game::party_hit_splash = 1;
  std::vector<ViewDraw> seen;
  for (int call = 0; call < 7; ++call) {
    auto s = splashes();
    seen.insert(seen.end(), s.begin(), s.end());
  }
  ViewDraw small = bank(21, 1, 90, 30), large = bank(21, 0, 60, 10);
  EXPECT_EQ(seen, (std::vector<ViewDraw>{small, small, large, large, small, small}));
  EXPECT_EQ(game::party_hit_splash, 0);

  game::impact_splash = 1;
  seen.clear();
  for (int call = 0; call < 4; ++call) {
    auto s = splashes();
    seen.insert(seen.end(), s.begin(), s.end());
  }
  EXPECT_EQ(seen, (std::vector<ViewDraw>{bank(21, 2, 105, 20), bank(21, 3, 105, 20), bank(21, 2, 105, 20)}));
  EXPECT_EQ(game::impact_splash, 0);
}

TEST_F(DungeonView, TheStrikePauseCountsToTenAndEnds) {
  game::strike_pause = 1;
  for (int call = 1; call <= 9; ++call) draw();
  EXPECT_EQ(game::strike_pause, 10);
  draw();
  EXPECT_EQ(game::strike_pause, 0);
  draw();
  EXPECT_EQ(game::strike_pause, 0) << "idle stays idle";
}

// --- Pixels ----------------------------------------------------------------

TEST_F(DungeonView, TheBackgroundAndTheCompass) {
  for (uint32_t i = 0; i < lib::surface_bytes; ++i) buffer(4)[i] = uint8_t(1 + i % 97);
  // The compass needles in kit 2: facing f at x 19 (f - 1), with holes of colour 0.
  for (int f = 1; f <= 4; ++f)
    for (int y = 0; y < 19; ++y)
      for (int x = 0; x < 19; ++x)
        buffer(2)[(170 + y) * 320 + (f - 1) * 19 + x] = uint8_t((x + y) % 3 == 0 ? 0 : 200 + f);
  draw(game::facing_north);
  for (int y = 0; y < 19; ++y)
    for (int x = 0; x < 19; ++x) {
      int at = (22 + y) * 320 + 5 + x;
      uint8_t expected = (x + y) % 3 == 0 ? buffer(4)[at] : uint8_t(202);
      ASSERT_EQ(buffer(5)[at], expected) << x << "," << y;
    }
  // Away from the compass and the ornament the picture is the background.
  EXPECT_TRUE(std::equal(buffer(5) + 120 * 320, buffer(5) + 64000, buffer(4) + 120 * 320));

  // A facing the compass has no needle for draws none.
  auto l = draw(7);
  EXPECT_TRUE(of_kind(l, K::compass).empty());
  EXPECT_EQ(buffer(5)[22 * 320 + 6], buffer(4)[22 * 320 + 6]);
}

TEST_F(DungeonView, ASpriteReachingPastTheWindowLeavesThePanelWhole) {
  for (uint32_t i = 0; i < lib::surface_bytes; ++i) buffer(4)[i] = uint8_t(1 + i % 89);
  datagen::Canvas near(60, 70, 250), middle(4, 4, 251), far(4, 4, 252);
  std::vector<datagen::Canvas> sprites = {near, middle, far};
  put_bank(0, datagen::sprite_bank_file(sprites));
  set_slot(16, 123);
  draw();
  for (int y = 19; y < 89; ++y)
    for (int x = 10; x < 70; ++x) {
      int at = y * 320 + x;
      uint8_t expected = x < 32 ? buffer(4)[at] : uint8_t(250);
      ASSERT_EQ(buffer(5)[at], expected) << x << "," << y;
    }
}

TEST_F(DungeonView, FarStairsCopyTheirPixelsOpaque) {
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 30; ++x) buffer(2)[(132 + y) * 320 + 279 + x] = uint8_t((x * y) % 5 == 0 ? 0 : 40 + x);
  for (uint32_t i = 0; i < lib::surface_bytes; ++i) buffer(4)[i] = 9;
  set_slot(7, 201);
  draw();
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 30; ++x)
      ASSERT_EQ(buffer(5)[(28 + y) * 320 + 105 + x], buffer(2)[(132 + y) * 320 + 279 + x]) << x << "," << y;
}

}  // namespace
