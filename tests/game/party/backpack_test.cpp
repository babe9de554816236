// The hand, the floor under the party and the backpack strip.
#include <gtest/gtest.h>

#include <string>

#include "game/main_loop.h"
#include "game/party/backpack.h"
#include "game/party/items.h"
#include "game/world/floor_map.h"
#include "game/world/position.h"
#include "lib/pointer.h"

namespace {

using records::Item;

class Hand : public ::testing::Test {
 protected:
  void SetUp() override {
    game::item_table = {};
    game::item_names = {};
    game::empty_backpack();
    game::hand_item = 0;
    game::hand_item_icon = 0;
    game::floor_item_flags.fill(0);
    game::status_message = {};
    game::current_floor = 5;
    game::party_cell = 400;
    name(1, "APFEL");
    name(2, "SCHWERT");
  }
  void TearDown() override {
    SetUp();
    game::current_floor = 0;
    lib::pointer_x = 0;
    lib::pointer_button_state = 0;
  }
  static void name(int k, const char* text) { game::item_names[size_t(k)] = records::make_item_name(text); }
  static void item(int n, int floor, int cell, int icon, int name_index) {
    game::item_table[size_t(n)] = Item{int16_t(floor), int16_t(cell), int16_t(icon), int16_t(name_index), 2, 10};
  }
  static std::string status() { return game::status_message.text.data(); }
  static void click(int x, int buttons = 1) {
    lib::pointer_x = int16_t(x);
    lib::pointer_button_state = int16_t(buttons);
    game::backpack_click();
  }
};

TEST_F(Hand, TakesTheLowestItemThenPutsTheHeldOneBack) {
  item(9, 5, 400, 21, 2);
  item(4, 5, 400, 20, 1);
  item(3, 6, 400, 30, 2);  // the same cell of another floor
  game::floor_item_flags[400] = 1;
  game::take_or_put_floor_item();
  EXPECT_EQ(game::hand_item, 4);
  EXPECT_EQ(game::hand_item_icon, 20);
  EXPECT_EQ(game::item_table[4].cell, records::item_carried_cell);
  EXPECT_EQ(game::floor_item_flags[400], 1) << "item 9 still lies there";
  EXPECT_EQ(status(), "APFEL");
  EXPECT_EQ(game::status_message.frames, 40);

  game::take_or_put_floor_item();  // a full hand puts down, never swaps
  EXPECT_EQ(game::hand_item, 0);
  EXPECT_EQ(game::hand_item_icon, 0);
  EXPECT_EQ(game::item_table[4], (Item{5, 400, 20, 1, 2, 10}));
  EXPECT_EQ(game::status_message.frames, 0) << "putting down clears the status line";

  game::take_or_put_floor_item();
  game::take_or_put_floor_item();
  game::item_table[4].cell = 401;  // moved off: only 9 is left
  game::take_or_put_floor_item();
  EXPECT_EQ(game::hand_item, 9);
  EXPECT_EQ(game::floor_item_flags[400], 0) << "the last item has gone from the cell";
}

TEST_F(Hand, AnEmptyCellAndAnEmptyHandClearTheFlag) {
  game::floor_item_flags[400] = 1;  // stale
  game::take_or_put_floor_item();
  EXPECT_EQ(game::hand_item, 0);
  EXPECT_EQ(game::floor_item_flags[400], 0);
  EXPECT_EQ(game::status_message.frames, 0);
}

TEST_F(Hand, AHeldItemStaysInTheHandWhereNoItemCanLie) {
  item(7, 5, 2000, 20, 1);
  for (int cell : {0, 899, -5, 2000}) {
    game::hand_item = 7;
    game::hand_item_icon = 20;
    game::party_cell = int16_t(cell);
    game::take_or_put_floor_item();
    EXPECT_EQ(game::hand_item, 7) << "cell " << cell;
    game::drop_hand_item();
    EXPECT_EQ(game::hand_item, 7) << "cell " << cell;
    EXPECT_EQ(game::item_table[7].cell, 2000) << "cell " << cell;
  }
  item(8, 5, 0, 21, 2);  // waiting in limbo at cell 0: never taken
  game::hand_item = 0;
  game::party_cell = 0;
  game::take_or_put_floor_item();
  EXPECT_EQ(game::hand_item, 0);
}

TEST_F(Hand, DropPutsTheItemAtThePartysFeetAndKeepsTheStatusLine) {
  item(12, 3, 2000, 20, 1);
  game::hand_item = 12;
  game::hand_item_icon = 20;
  game::set_status_message("X", 30);
  game::drop_hand_item();
  EXPECT_EQ(game::hand_item, 0);
  EXPECT_EQ(game::hand_item_icon, 0);
  EXPECT_EQ(game::item_table[12].floor, 5) << "it lies on the current floor now";
  EXPECT_EQ(game::item_table[12].cell, 400);
  EXPECT_EQ(game::floor_item_flags[400], 1);
  EXPECT_EQ(game::status_message.frames, 30);
}

TEST_F(Hand, ArrowsScrollTheStrip) {
  struct Case {
    int scroll, x, buttons, first_free, after;
  } cases[] = {
      {0, 3, 1, -1, 0},       {5, 21, 1, -1, 4},     {17, 12, 2, -1, 0},    {0, 12, 2, -1, 0},
      {280, 214, 1, -1, 280}, {279, 231, 1, -1, 280}, {5, 220, 2, 12, 13},  {5, 220, 2, 5, 6},
      {5, 220, 2, -1, 6},     {20, 220, 2, 285, 21},  {9, 2, 1, -1, 9},     {9, 22, 1, -1, 9},
      {9, 212, 2, -1, 9},     {279, 220, 2, 279, 280},
  };
  for (auto c : cases) {
    game::backpack.fill(1);
    if (c.first_free >= 0) game::backpack[size_t(c.first_free)] = 0;
    game::backpack_scroll = int16_t(c.scroll);
    click(c.x, c.buttons);
    EXPECT_EQ(game::backpack_scroll, c.after) << "from " << c.scroll << " at x " << c.x << " button " << c.buttons;
  }
}

TEST_F(Hand, EntriesTakePutAndSwapWithTheHand) {
  item(4, 5, 2000, 20, 1);
  item(9, 5, 2000, 21, 2);
  game::backpack_scroll = 10;
  game::backpack[12] = 9;
  click(24 + 21 * 2 + 20);  // the gap after entry 2 still selects it
  EXPECT_EQ(game::backpack[12], 0);
  EXPECT_EQ(game::hand_item, 9);
  EXPECT_EQ(game::hand_item_icon, 21);
  EXPECT_EQ(status(), "SCHWERT");
  EXPECT_EQ(game::status_message.frames, 60);

  game::backpack[18] = 4;
  click(209);  // x 209: entry 8
  EXPECT_EQ(game::backpack[18], 9) << "swapped";
  EXPECT_EQ(game::hand_item, 4);
  EXPECT_EQ(status(), "APFEL");

  click(24);  // entry 0 (10) is empty: put
  EXPECT_EQ(game::backpack[10], 4);
  EXPECT_EQ(game::hand_item, 0);
  EXPECT_EQ(game::hand_item_icon, 0);
  EXPECT_EQ(game::status_message.frames, 0);

  auto before = game::backpack;
  click(24 + 21 * 5);  // both empty
  click(211);          // the gap before the right arrow
  EXPECT_EQ(game::backpack, before);
  EXPECT_EQ(game::hand_item, 0);
}

TEST_F(Hand, HeldItemWithIconZeroIsStillHeld) {
  item(4, 5, 2000, 0, 1);
  item(9, 5, 2000, 21, 2);
  game::hand_item = 4;
  game::hand_item_icon = 0;
  game::backpack[3] = 9;
  click(24 + 21 * 3);
  EXPECT_EQ(game::backpack[3], 4) << "the number decides, not the icon: nothing is lost";
  EXPECT_EQ(game::hand_item, 9);
}

TEST_F(Hand, EmptyBackpackClearsEveryEntryAndTheScroll) {
  game::backpack.fill(5);
  game::backpack_scroll = 100;
  game::empty_backpack();
  for (int16_t e : game::backpack) ASSERT_EQ(e, 0);
  EXPECT_EQ(game::backpack_scroll, 0);
}

}  // namespace
