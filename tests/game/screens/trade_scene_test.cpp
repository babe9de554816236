// The trade: the character and the panel over the view and the faces, the
// talk page by page, which clicks offer, refuse or leave, the rewards, the
// strip clicked from the trade, and what the trade leaves behind.
#include "game/screens/trade_scene.h"

#include <gtest/gtest.h>

#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/world/floor_map.h"
#include "game/world/world_tick.h"
#include "tests/game/screens/scene_fixture.h"

namespace {

using namespace scene_test;

using Trade = SceneTest;

constexpr int wanted = 11;
constexpr Click right_click{160, 100, 1};
const std::string refusal = "DAS WILL ICH NUN GANZ BESTIMMT NICHT!";
const std::string thanks = "DANKE FUER EURE MUEHE UND FUER DIESEN GEGENSTAND!";

// A trade with the talk of N61.MES record 0 and an item reward.
int trade_for_item(int wanted_icon, int reward = 40) {
  return game::trade_scene(wanted_icon, 3, 61, 0, game::reward_item, reward, 0);
}

TEST_F(Trade, TalksInPagesOfSixLinesAndFollowsTheBarToItsLastRecord) {
  struct Case {
    const char* what;
    std::vector<std::string> records;
    uint8_t first;
    std::vector<std::string> lines;
    int clicks;  // before the trade waits
  };
  const std::vector<Case> cases = {
      {"eight lines and two records: two screens, then the next record",
       {"A0*A1*A2*A3*A4*A5*A6*A7|#", "B0*B1#"},
       0,
       {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "B0", "B1"},
       3},
      {"six lines are one screen", {"A0*A1*A2*A3*A4*A5#"}, 0, {"A0", "A1", "A2", "A3", "A4", "A5"}, 1},
      {"the bar on the last record ends the talk", {"A0#", "B0|#"}, 1, {"B0"}, 1},
      {"a record past the last shows the last once", {"A0#", "B0|#"}, 7, {"B0"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder->put("N61.MES", message_file(c.records));
    forget_trace();
    *player = {};
    player->x = 300;  // past the picture: the loop does nothing
    for (int i = 0; i < c.clicks; ++i) player->clicks.push_back({160, 100});
    player->clicks.push_back(right_click);
    EXPECT_EQ(game::trade_scene(wanted, 3, 61, c.first, game::reward_item, 40, 0), 0);
    EXPECT_EQ(lines(), c.lines);
    EXPECT_EQ(player->presses, c.clicks + 1) << "one click after each screenful, then the one that leaves";
    EXPECT_EQ(traced("screen"), std::vector<std::string>{"trade 11 3 61 " + std::to_string(c.first)});
  }
}

TEST_F(Trade, TheCharacterAndThePanelComeOverTheViewAndTheFacesWhileItTalks) {
  folder->put("N61.MES", message_file({"Hallo!#"}));
  std::vector<uint8_t> shown;
  player->before_first_input = [&] {
    const uint8_t* screen = lib::surface_base(lib::surface_segment(0));
    shown.assign(screen, screen + 64000);
  };
  player->clicks = {{160, 100}, right_click};
  lib::fill_buffer(9, 4);
  trade_for_item(wanted);
  ASSERT_EQ(shown.size(), 64000u);
  auto at = [&](int x, int y) { return shown[size_t(y * 320 + x)]; };
  EXPECT_EQ(at(32, 0), trader_colour);
  EXPECT_EQ(at(207, 119), trader_colour);
  EXPECT_EQ(at(31, 0), 9);
  EXPECT_EQ(at(208, 0), 9);
  EXPECT_EQ(at(0, 121), panel_colour) << "over the faces";
  EXPECT_EQ(at(319, 178), panel_colour);
  EXPECT_EQ(at(0, 120), 9);
  EXPECT_EQ(at(0, 179), 9) << "58 rows of the panel";
  int typed = 0, typed_left = 320, typed_right = 0;
  for (int x = 0; x < 320; ++x)
    if (at(x, 126 + 3) == 31) {
      ++typed;
      typed_left = std::min(typed_left, x);
      typed_right = std::max(typed_right, x);
    }
  EXPECT_GT(typed, 0) << "the line typed in colour 31";
  EXPECT_NEAR((typed_left + typed_right) / 2, 161, 4) << "centred between 6 and 316";
}

TEST_F(Trade, ClicksOfferRefuseOrDoNothingByWhereTheyAreAndWhatTheHandHolds) {
  struct Case {
    const char* what;
    int held;  // item in the hand, 0 none
    int wanted_icon;
    Click offer;
    int result;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"the wanted item high in the picture", 30, wanted, {120, 100}, 1, false},
      {"the wanted item low in the picture", 30, wanted, {120, 180}, 1, false},
      {"another item with the wanted icon", 31, wanted, {120, 150}, 1, false},
      {"the wanted item at the picture's left edge", 30, wanted, {33, 60}, 1, false},
      {"the wanted item at the picture's right edge", 30, wanted, {207, 60}, 1, false},
      {"a wrong item high: refused", 32, wanted, {120, 119}, 0, true},
      {"a wrong item low: nothing", 32, wanted, {120, 120}, 0, false},
      {"an empty hand high: refused", 0, wanted, {120, 100}, 0, true},
      {"an empty hand where icon 0 is wanted: nothing", 0, 0, {120, 100}, 0, false},
      {"left of the picture: nothing", 30, wanted, {32, 60}, 0, false},
      {"right of the picture: nothing", 30, wanted, {208, 60}, 0, false},
  };
  folder->put("N61.MES", message_file({"Bringt mir etwas!#"}));
  make_item(40, 20, "HELM");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    make_item(30, wanted, "FLASCHE");
    make_item(31, wanted, "LEERE FLASCHE");
    make_item(32, 12, "BROT");
    make_item(40, 20, "HELM");
    game::hand_item = game::hand_item_icon = 0;
    if (c.held != 0) hold(c.held);
    forget_trace();
    *player = {};
    player->clicks = {{160, 100}, c.offer, right_click};
    EXPECT_EQ(trade_for_item(c.wanted_icon), c.result);
    const auto all = lines();
    ASSERT_FALSE(all.empty());
    const std::vector<std::string> answers(all.begin() + 1, all.end());
    if (c.result == 1) {
      EXPECT_EQ(answers, std::vector<std::string>{thanks});
      EXPECT_EQ(player->presses, 2) << "the trade ended the scene";
      EXPECT_EQ(game::hand_item, 40) << "the reward in the hand";
    } else {
      EXPECT_EQ(answers, c.refused ? std::vector<std::string>{refusal} : std::vector<std::string>{});
      EXPECT_EQ(player->presses, 3) << "the right button left";
      EXPECT_EQ(game::hand_item, c.held) << "the hand kept";
    }
    EXPECT_EQ(traced("trade"), std::vector<std::string>{std::to_string(c.result)});
  }
}

TEST_F(Trade, TheRightButtonLeavesAtOnceWhateverTheHandHolds) {
  folder->put("N61.MES", message_file({"Nun?#"}));
  make_item(30, wanted, "FLASCHE");
  hold(30);
  player->clicks = {{160, 100}, right_click};
  EXPECT_EQ(trade_for_item(wanted), 0);
  EXPECT_EQ(game::hand_item, 30);
  EXPECT_EQ(lines(), std::vector<std::string>{"Nun?"});
}

TEST_F(Trade, TheRewards) {
  struct Case {
    const char* what;
    int kind;
    int target, value;
    int result;
    int hand_after;
    game::CellType cell_after;
  };
  constexpr int cell = 400;
  const std::vector<Case> cases = {
      {"an item into the hand", game::reward_item, 40, 0, 1, 40, 150},
      {"a cell changed, the trader goes", game::reward_cell, cell, 0, 1, 0, 0},
      {"a cell changed, the trader stays", game::reward_cell_trader_stays, cell, 7, 0, 0, 7},
      {"a cell's type is its value's low byte", game::reward_cell, cell, 256 + 9, 1, 0, 9},
      {"a reward of no kind: the item given for nothing", 4, cell, 0, 1, 0, 150},
  };
  folder->put("N61.MES", message_file({"Danke.#"}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    make_item(30, wanted, "FLASCHE");
    make_item(40, 20, "HELM");
    game::item_table[40].cell = 117;  // the reward's record said it lay on a cell of floor 2
    hold(30);
    game::floor_map[cell] = 150;
    *player = {};
    player->clicks = {{160, 100}, {120, 100}};
    EXPECT_EQ(game::trade_scene(wanted, 3, 61, 0, c.kind, c.target, c.value), c.result);
    EXPECT_EQ(game::hand_item, c.hand_after);
    EXPECT_EQ(game::hand_item_icon, c.hand_after == 0 ? 0 : 20);
    EXPECT_EQ(game::floor_map[cell], c.cell_after);
    EXPECT_EQ(game::item_table[30].cell, 2000) << "the given item leaves the game still carried";
    EXPECT_EQ(std::count(game::backpack.begin(), game::backpack.end(), 30), 0);
    EXPECT_EQ(game::item_table[40].cell, c.kind == game::reward_item ? 2000 : 117)
        << "a reward in the hand lies on no cell";
  }
}

TEST_F(Trade, TheStripIsClickedWithThePressOfTheTradeNotThatOfTheTalk) {
  folder->put("N61.MES", message_file({"Zeigt her!#"}));
  make_item(30, wanted, "FLASCHE");
  for (int e = 5; e <= 9; ++e) game::backpack[size_t(e)] = 30;
  game::backpack[3] = 30;
  game::backpack_scroll = 5;
  // The talk ends on a right click; the strip's right arrow gets a left one.
  player->clicks = {{160, 100, 1}, {220, 190}, right_click};
  trade_for_item(wanted);
  EXPECT_EQ(game::backpack_scroll, 6) << "a left click moves the strip by one (a right one would go to 11)";
}

TEST_F(Trade, TheStripTakesAnItemThatTheTraderWants) {
  folder->put("N61.MES", message_file({"Zeigt her!#"}));
  make_item(30, wanted, "FLASCHE");
  make_item(40, 20, "HELM");
  game::backpack[2] = 30;
  player->clicks = {{160, 100}, {24 + 2 * 21, 190}, {120, 150}};
  EXPECT_EQ(trade_for_item(wanted), 1);
  EXPECT_EQ(game::backpack[2], 0);
  EXPECT_EQ(game::hand_item, 40);
}

TEST_F(Trade, EndsWithTheFloorsBackgroundAndTheDeadShowingTheirFaces) {
  folder->put("N61.MES", message_file({"Lebt wohl.#"}));
  game::party[1].hit_points = 0;
  game::party[1].face_timer = 9;
  game::party[2].hit_points = -3;
  game::party[2].face_x = game::face_hurt * game::face_column_width;
  const uint8_t tick = game::schedule_tick;
  player->clicks = {{160, 100}, right_click};
  trade_for_item(wanted);
  EXPECT_EQ(game::schedule_tick, uint8_t(tick + 1)) << "one world tick, at the start";
  EXPECT_EQ(pixel(4, 100, 60), background_colour) << "the floor's background back in buffer 4";
  EXPECT_EQ(game::party[0].face_x, game::face_pleased * game::face_column_width);
  EXPECT_EQ(game::party[0].face_timer, 1);
  for (int h : {1, 2}) {
    EXPECT_EQ(game::party[size_t(h)].face_x, game::face_dead * game::face_column_width) << h;
    EXPECT_EQ(game::party[size_t(h)].face_timer, 0) << h;
  }
}

TEST_F(Trade, LeavesNoClickForTheFrameAfterIt) {
  folder->put("N61.MES", message_file({"Lebt wohl.#"}));
  make_item(30, wanted, "FLASCHE");
  for (Click last : {right_click, Click{120, 100}}) {
    hold(30);
    *player = {};
    player->clicks = {{160, 100}, last};
    game::click_latch = 0;
    trade_for_item(wanted);
    EXPECT_EQ(game::click_latch, 1);
    backend->on_service = nullptr;
    EXPECT_EQ(platform::mouse::press_info(0).count, 0);
    backend->on_service = [p = player](platform::PollKind k) { p->on_poll(k); };
  }
}

}  // namespace
