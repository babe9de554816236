// The chest: which clicks its buttons answer, the item taken into the hand
// with the held item stowed in the backpack (or laid down when the backpack
// is full), the trap's blows and experience, the item taken at once, kinds
// it does not know, and what it leaves behind.
#include "game/screens/chest_scene.h"

#include <gtest/gtest.h>

#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/view/dungeon_view.h"
#include "game/world/floor_map.h"
#include "game/world/position.h"
#include "game/world/world_tick.h"
#include "lib/random.h"
#include "tests/game/screens/scene_fixture.h"

namespace {

using namespace scene_test;

using Chest = SceneTest;

constexpr Click take{60, 104}, leave{150, 104};

TEST_F(Chest, OnlyItsTwoButtonsAnswerAndEveryOtherClickWaitsAgain) {
  struct Case {
    const char* what;
    std::vector<Click> clicks;
    int result;
  };
  const std::vector<Case> cases = {
      {"take at its left end", {{44, 100}}, 1},
      {"take at its right end", {{94, 108}}, 1},
      {"leave at its left end", {{112, 100}}, 0},
      {"leave at its right end", {{196, 108}}, 0},
      {"left of take, then take", {{43, 104}, take}, 1},
      {"between the two, then leave", {{95, 104}, {111, 104}, leave}, 0},
      {"right of leave, then leave", {{197, 104}, leave}, 0},
      {"above the row, then take", {{60, 99}, take}, 1},
      {"below the row, then leave", {{150, 109}, leave}, 0},
      {"a right click on take takes", {{60, 104, 1}}, 1},
  };
  make_item(20, 9, "KELCH");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    *player = {};
    player->clicks = c.clicks;
    player->x = 0;  // past the list: a click that never answers
    game::hand_item = game::hand_item_icon = 0;
    EXPECT_EQ(game::reward_chest(game::chest_item, 20), c.result);
    EXPECT_EQ(player->presses, int(c.clicks.size())) << "the chest ended on the last click of the list";
    EXPECT_EQ(game::hand_item, c.result == 1 ? 20 : 0);
  }
}

TEST_F(Chest, ShowsItsPictureOverTheViewWhileItWaits) {
  std::vector<uint8_t> shown;
  player->before_first_input = [&] {
    const uint8_t* screen = lib::surface_base(lib::surface_segment(0));
    shown.assign(screen, screen + 64000);
  };
  player->clicks = {leave};
  lib::fill_buffer(9, 5);
  game::reward_chest(game::chest_trap, 0);
  ASSERT_EQ(shown.size(), 64000u);
  auto at = [&](int x, int y) { return shown[size_t(y * 320 + x)]; };
  EXPECT_EQ(at(32, 0), chest_colour);
  EXPECT_EQ(at(207, 119), chest_colour);
  EXPECT_NE(at(31, 0), chest_colour);
  EXPECT_NE(at(208, 60), chest_colour);
  EXPECT_NE(at(100, 120), chest_colour);
  EXPECT_EQ(traced("screen"), std::vector<std::string>{"chest 2 0"});
  EXPECT_EQ(traced("chest"), std::vector<std::string>{"2 0 0"});
}

TEST_F(Chest, AnItemTakenGoesIntoTheHandAndShowsItsName) {
  make_item(20, 9, "KELCH");
  player->clicks = {take};
  EXPECT_EQ(game::reward_chest(game::chest_item, 20), 1);
  EXPECT_EQ(game::hand_item, 20);
  EXPECT_EQ(game::hand_item_icon, 9);
  EXPECT_EQ(game::item_table[20].cell, 2000) << "carried";
  EXPECT_EQ(game::item_table[20].floor, 2) << "a carried item keeps its floor";
  EXPECT_EQ(status(), "KELCH");
  EXPECT_EQ(game::status_message.frames, 40);
  EXPECT_EQ(traced("chest"), std::vector<std::string>{"1 20 1"});
}

TEST_F(Chest, AnItemWhoseNameIsPastTheNameTableShowsNoName) {
  for (int16_t index : {int16_t(100), int16_t(-1), int16_t(300)}) {
    SCOPED_TRACE(index);
    make_item(20, 9, "KELCH");
    game::item_table[20].name_index = index;
    game::status_message = {};
    game::hand_item = game::hand_item_icon = 0;
    EXPECT_EQ(game::reward_chest(game::chest_item_at_once, 20), 1);
    EXPECT_EQ(game::hand_item, 20);
    EXPECT_EQ(status(), "");
    EXPECT_EQ(game::status_message.frames, 40);
  }
}

TEST_F(Chest, AHeldItemGoesIntoTheFirstFreeEntryFromOneAndTheStripStartsThere) {
  struct Case {
    const char* what;
    std::vector<int> full;  // the entries that hold something
    int entry;              // where the held item goes; -1 on the party's cell
  };
  std::vector<int> one_to_279;
  for (int e = 1; e <= 279; ++e) one_to_279.push_back(e);
  const std::vector<Case> cases = {
      {"an empty backpack: entry 1, never 0", {}, 1},
      {"entries 1 to 4 full", {1, 2, 3, 4}, 5},
      {"a gap among the full ones", {1, 2, 4}, 3},
      {"1 to 279 full: laid down, though 0 and 280 are free", one_to_279, -1},
  };
  make_item(20, 9, "KELCH");
  make_item(30, 12, "BECHER");
  make_item(31, 13, "KRUG");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game::empty_backpack();
    for (int e : c.full) game::backpack[size_t(e)] = 31;
    game::backpack_scroll = 17;
    game::floor_item_flags.fill(0);
    make_item(30, 12, "BECHER");
    hold(30);
    *player = {};
    player->clicks = {take};
    EXPECT_EQ(game::reward_chest(game::chest_item, 20), 1);
    EXPECT_EQ(game::hand_item, 20);
    const game::Item& held = game::item_table[30];
    if (c.entry > 0) {
      EXPECT_EQ(game::backpack[size_t(c.entry)], 30);
      EXPECT_EQ(game::backpack_scroll, c.entry);
      EXPECT_EQ(held.cell, 2000);
    } else {
      EXPECT_EQ(std::count(game::backpack.begin(), game::backpack.end(), 30), 0);
      EXPECT_EQ(game::backpack_scroll, 17);
      EXPECT_EQ(held.floor, game::current_floor);
      EXPECT_EQ(held.cell, game::party_cell) << "not lost: it lies at the party's feet";
      EXPECT_EQ(game::floor_item_flags[size_t(game::party_cell)], 1);
    }
  }
}

TEST_F(Chest, AnItemTakenAtOnceShowsNoChestAndWaitsForNoClick) {
  make_item(20, 9, "KELCH");
  make_item(30, 12, "BECHER");
  hold(30);
  const uint8_t tick = game::schedule_tick;
  game::click_latch = 0;
  EXPECT_EQ(game::reward_chest(game::chest_item_at_once, 20), 1);
  EXPECT_EQ(player->presses, 0);
  EXPECT_EQ(game::schedule_tick, tick) << "no world tick";
  EXPECT_EQ(traced("screen"), std::vector<std::string>{});
  EXPECT_EQ(game::hand_item, 20);
  EXPECT_EQ(game::backpack[1], 30);
  EXPECT_EQ(status(), "KELCH");
  EXPECT_EQ(game::click_latch, 0) << "no click of its own to settle";
  EXPECT_EQ(pixel(1, 0, 0), kit_colour) << "the wall kit read into buffer 1 all the same";
  for (const auto& h : game::party) EXPECT_EQ(h.face_timer, 0) << "no faces";
}

TEST_F(Chest, TheChestSmilesTicksTheWorldOnceAndPutsTheWallKitBack) {
  player->clicks = {leave};
  const uint8_t tick = game::schedule_tick;
  game::party[1].hit_points = 0;
  std::vector<uint8_t> kit_while_shown;
  player->before_first_input = [&] { kit_while_shown.push_back(pixel(1, 0, 0)); };
  game::reward_chest(game::chest_item, 20);
  EXPECT_EQ(game::schedule_tick, uint8_t(tick + 1));
  EXPECT_EQ(game::party[0].face_x, game::face_pleased * game::face_column_width);
  EXPECT_EQ(game::party[0].face_timer, 1);
  EXPECT_EQ(game::party[1].face_timer, 0) << "the dead do not smile";
  ASSERT_EQ(kit_while_shown.size(), 1u);
  EXPECT_NE(kit_while_shown[0], kit_colour) << "buffer 1 held the packed chest";
  EXPECT_EQ(pixel(1, 0, 0), kit_colour);
  EXPECT_EQ(pixel(1, 319, 199), kit_colour);
}

TEST_F(Chest, TheTrapAimsARollOfItsOwnAtEachHeroInTurnAndGivesEveryoneExperience) {
  bool rolls_differ = false;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    lib::seed_random(seed);
    game::party[0].hit_points = 100;
    game::party[1].hit_points = 0;  // dead: the blow aimed at him finds hero 2
    game::party[2].hit_points = 100;
    for (int h = 0; h < 3; ++h) game::party[size_t(h)].experience = 1000 * h;
    game::party_hit_splash = 0;
    game::status_message = {};
    *player = {};
    player->clicks = {take};
    EXPECT_EQ(game::reward_chest(game::chest_trap, 0), 1);
    const int first = 100 - game::party[0].hit_points, two = 100 - game::party[2].hit_points;
    EXPECT_GE(first, 25);
    EXPECT_LE(first, 44);
    EXPECT_GE(two, 50) << "two blows, each of 25 to 44";
    EXPECT_LE(two, 88);
    rolls_differ = rolls_differ || two != 2 * first;
    EXPECT_EQ(game::party[1].hit_points, 0);
    EXPECT_EQ(game::party[0].experience, 150);
    EXPECT_EQ(game::party[1].experience, 1150) << "the dead too";
    EXPECT_EQ(game::party[2].experience, 2150);
    EXPECT_EQ(game::party_hit_splash, 1);
    EXPECT_EQ(status(), "150 PUNKTE ERFAHRUNG FUER ALLE");
    EXPECT_EQ(game::status_message.frames, 80);
    EXPECT_EQ(game::hand_item, 0);
  }
  EXPECT_TRUE(rolls_differ) << "every blow is rolled anew";
  EXPECT_EQ(traced("chest").back(), "2 0 1");
}

TEST_F(Chest, TheTrapStillStrikesThreeTimesWhenAllAreDead) {
  for (auto& h : game::party) h.hit_points = 0;
  player->clicks = {take};
  EXPECT_EQ(game::reward_chest(game::chest_trap, 0), 1);
  for (const auto& h : game::party) {
    EXPECT_EQ(h.hit_points, 0);
    EXPECT_EQ(h.experience, 150);
  }
}

TEST_F(Chest, AKindItDoesNotKnowHoldsNothing) {
  make_item(20, 9, "KELCH");
  for (int kind : {0, 4, -1}) {
    SCOPED_TRACE(kind);
    *player = {};
    player->clicks = {take};
    game::party[0].experience = 0;
    EXPECT_EQ(game::reward_chest(kind, 20), 0);
    EXPECT_EQ(game::hand_item, 0);
    EXPECT_EQ(game::item_table[20].cell, 0);
    EXPECT_EQ(game::party[0].experience, 0);
    EXPECT_EQ(status(), "");
    EXPECT_EQ(player->presses, 1) << "the chest showed and the take was clicked";
  }
}

TEST_F(Chest, LeavesNoClickForTheFrameAfterIt) {
  for (Click c : {take, leave}) {
    *player = {};
    player->clicks = {c};
    game::click_latch = 0;
    game::reward_chest(game::chest_trap, 0);
    EXPECT_EQ(game::click_latch, 1);
    backend->on_service = nullptr;
    EXPECT_EQ(platform::mouse::press_info(0).count, 0) << "the take button lies over the view";
    backend->on_service = [p = player](platform::PollKind k) { p->on_poll(k); };
  }
}

}  // namespace
