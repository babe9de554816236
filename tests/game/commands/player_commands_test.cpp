#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/commands/player_commands.h"
#include "game/main_loop.h"
#include "game/party/backpack.h"
#include "game/party/item_use.h"
#include "game/party/party.h"
#include "game/timings.h"
#include "game/view/view_slots.h"
#include "game/world/missiles.h"
#include "game/world/position.h"
#include "lib/ems_store.h"
#include "lib/pointer.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "support/mouse_script.h"
#include "support/test_backend.h"
#include "support/trace_capture.h"

namespace {

using namespace game;

TEST(MoveKeys, GiveTheirCommands) {
  struct Case {
    int first, second, move;
  };
  const Case cases[] = {
      {'x', 0, MOVE_RIGHT}, {'y', 0, MOVE_LEFT},       {'X', 0, 0},          {'Y', 0, 0},
      {0, 72, MOVE_FORWARD}, {0, 75, MOVE_TURN_LEFT},  {0, 77, MOVE_TURN_RIGHT}, {0, 79, MOVE_LEFT},
      {0, 80, MOVE_BACK},    {0, 81, MOVE_RIGHT},      {0, 73, 0},           {0, 76, 0},
      {0, 71, 0},            {0, 82, 0},               {'a', 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(move_for_key(c.first, c.second), c.move) << c.first << " " << c.second;
}

TEST(ArrowPad, MapsClicksToMoves) {
  struct Case {
    int x, y, move;
  };
  const Case cases[] = {
      {241, 130, MOVE_TURN_LEFT}, {264, 150, MOVE_TURN_LEFT}, {265, 130, MOVE_FORWARD}, {289, 140, MOVE_FORWARD},
      {290, 130, MOVE_TURN_RIGHT}, {314, 150, MOVE_TURN_RIGHT}, {241, 151, MOVE_LEFT},  {270, 171, MOVE_BACK},
      {300, 160, MOVE_RIGHT},    {240, 140, 0},               {315, 140, 0},          {260, 129, 0},
      {260, 172, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(move_for_arrow_pad(c.x, c.y), c.move) << c.x << "," << c.y;
}

class CommandTest : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    lib::ems_init();  // floor changes reach the maps in expanded memory
    reset_main_loop_state();
    reset_player_commands();
    platform::keyboard::clear();
    platform::mouse::clear();
    party_cell = 825;
    party_facing = facing_north;
    view_slots.cells[ahead_slot] = 795;
    view_slots.cells[27] = 855;
    view_slots.cells[21] = 824;
    view_slots.cells[23] = 826;
  }
};

TEST_F(CommandTest, TurnsWrapAround) {
  party_facing = facing_west;
  step_party(MOVE_TURN_LEFT);
  EXPECT_EQ(party_facing, facing_south);
  step_party(MOVE_TURN_RIGHT);
  EXPECT_EQ(party_facing, facing_west);
  party_facing = facing_south;
  step_party(MOVE_TURN_RIGHT);
  EXPECT_EQ(party_facing, facing_west);
  EXPECT_EQ(floor_overlay_toggle, 3);
  EXPECT_EQ(arrival_flag, arrival_idle) << "turning is no arrival";
}

TEST_F(CommandTest, AStepGoesWhereTheCellLetsIt) {
  struct Case {
    const char* label;
    int move, slot;
    uint8_t type;
    int16_t monster;
    uint8_t dev_mode;
    bool moves;
  };
  const Case cases[] = {
      {"floor", MOVE_FORWARD, 17, 0, 0, 0, true},
      {"just_below_walls", MOVE_FORWARD, 17, 119, 0, 0, true},
      {"wall", MOVE_FORWARD, 17, 150, 0, 0, false},
      {"blocker", MOVE_FORWARD, 17, 120, 0, 0, false},
      {"open_door", MOVE_FORWARD, 17, 134, 0, 0, true},
      {"open_door_style_2", MOVE_FORWARD, 17, 139, 0, 0, true},
      {"closed_door", MOVE_FORWARD, 17, 130, 0, 0, false},
      {"monster_on_open_door", MOVE_FORWARD, 17, 134, 5, 0, false},
      {"monster_on_floor", MOVE_FORWARD, 17, 0, 5, 0, false},
      {"illusory_wall", MOVE_BACK, 27, 200, 0, 0, true},
      {"developer_walks_through_walls", MOVE_FORWARD, 17, 150, 0, 6, true},
      {"developer_mode_only_forward", MOVE_LEFT, 21, 150, 0, 6, false},
      {"stairs_behind_are_walls", MOVE_BACK, 27, 201, 0, 0, false},
      {"stairs_to_the_side_are_walls", MOVE_RIGHT, 23, 202, 0, 0, false},
      {"side_step", MOVE_LEFT, 21, 3, 0, 0, true},
  };
  for (const auto& c : cases) {
    SetUp();
    view_slots.types[size_t(c.slot)] = c.type;
    view_slots.monsters[size_t(c.slot)] = c.monster;
    developer_mode = c.dev_mode;
    step_party(c.move);
    if (c.moves) {
      EXPECT_EQ(party_cell, view_slots.cells[size_t(c.slot)]) << c.label;
      EXPECT_EQ(arrival_flag, arrival_due) << c.label;
      EXPECT_EQ(status_message.frames, 0) << c.label;
    } else {
      EXPECT_EQ(party_cell, 825) << c.label;
      EXPECT_EQ(std::string(status_message.text.data()), "Laufen unmoeglich") << c.label;
      EXPECT_EQ(status_message.frames, 20) << c.label;
    }
  }
}

TEST_F(CommandTest, StairsAheadAreTakenEvenWithAMonsterOnThem) {
  view_slots.types[ahead_slot] = 202;
  view_slots.monsters[ahead_slot] = 3;
  step_party(MOVE_FORWARD);
  EXPECT_EQ(party_cell, 795);
  EXPECT_EQ(arrival_flag, arrival_due);
}

TEST_F(CommandTest, AHeldKeyStepsOnceUntilAFrameFindsNoKey) {
  view_slots.types[ahead_slot] = 0;
  platform::keyboard::push({0, 72});
  platform::keyboard::push({0, 72});
  take_command();
  EXPECT_EQ(party_cell, 795);
  party_cell = 825;
  take_command();
  EXPECT_EQ(party_cell, 825) << "the repeated key is dropped";
  take_command();  // no key waiting: the latch opens
  platform::keyboard::push({0, 72});
  take_command();
  EXPECT_EQ(party_cell, 795);
}

TEST_F(CommandTest, AClickMadeBetweenTwoFramesIsTakenOnce) {
  view_slots.types[ahead_slot] = 0;
  lib::pointer_x = 270;  // forward on the arrow pad, as the frame read it
  lib::pointer_y = 140;
  platform::mouse::button(0, true);
  platform::mouse::button(0, false);
  take_command();
  EXPECT_EQ(party_cell, 795);
  party_cell = 825;
  take_command();
  EXPECT_EQ(party_cell, 825) << "one click, one command";
}

TEST_F(CommandTest, AnAttackByADeadHeroDoesNothing) {
  party = {};
  party[1].hit_points = 0;
  lib::pointer_x = 130;
  lib::pointer_y = 150;
  platform::mouse::button(0, true);
  take_command();
  EXPECT_EQ(party[1].action_cooldown, 0);
  party[1].hit_points = 5;
  platform::mouse::button(0, false);
  take_command();  // no button down: the latch opens
  platform::mouse::button(0, true);
  take_command();
  EXPECT_GT(party[1].action_cooldown, 0) << "a living hero attacks and cools down";
}

// The trace's lines of one word, each without its time and the word.
std::vector<std::string> traced(const test_support::TraceFile& trace, const std::string& word) {
  std::vector<std::string> out;
  for (const std::string& line : trace.lines()) {
    const std::string event = line.substr(line.find(' ') + 1);
    if (event.rfind(word + " ", 0) == 0) out.push_back(event.substr(word.size() + 1));
  }
  return out;
}

TEST_F(CommandTest, OnlyAForwardBumpWipesTheScreen) {
  test_support::TraceFile trace;
  for (int move : {MOVE_FORWARD, MOVE_BACK, MOVE_LEFT, MOVE_RIGHT}) {
    for (int slot : {17, 27, 21, 23}) view_slots.types[size_t(slot)] = 150;
    step_party(move);
  }
  EXPECT_EQ(traced(trace, "wipe"), std::vector<std::string>{"2"});
  EXPECT_EQ(traced(trace, "status").size(), 4u) << "every bump says so";
}

TEST_F(CommandTest, ASpellButtonCastsAndCoolsTheHeroDown) {
  test_support::TraceFile trace;
  party = {};
  party[2].spells[1] = 1;  // GIFTBALL
  party[2].selected_spell = 1;
  party[2].magic = 25;
  party[0].hit_points = 0;  // a dead hero's click casts too: there is no magic to cast with
  auto click_at = [](int x, int y) {
    lib::pointer_x = int16_t(x);
    lib::pointer_y = int16_t(y);
    platform::mouse::button(0, true);
    take_command();
    platform::mouse::button(0, false);
    take_command();
  };
  click_at(210, 165);
  EXPECT_EQ(party[2].magic, 5);
  EXPECT_EQ(party[2].action_cooldown, spell_cooldown);
  EXPECT_EQ(traced(trace, "status"), std::vector<std::string>{"\" ZAUBERT GIFTBALL\" 40"});
  click_at(210, 165);
  EXPECT_EQ(party[2].magic, 5) << "still cooling down: no second cast";
  click_at(60, 170);
  EXPECT_EQ(party[0].action_cooldown, spell_cooldown);
  EXPECT_EQ(traced(trace, "status").back(), "\"KEIN ZAUBER PARAT\" 40");
}

TEST_F(CommandTest, ALeftClickOnAPortraitOpensTheSheet) {
  test_support::TraceFile trace;
  lib::pointer_x = 20;  // as the frame read it
  lib::pointer_y = 160;
  test_support::MouseScript mouse(*backend);
  mouse.move(20, 160).press(0).idle(3).release(0).idle(2).click(300, 190, 1);
  for (int frame = 0; frame < 3 && !mouse.pressed_all(); ++frame) take_command();
  EXPECT_TRUE(mouse.pressed_all()) << "the sheet took the closing click";
  EXPECT_EQ(traced(trace, "open").front(), "NBOX3.MCB missing");
  EXPECT_EQ(in_hero_sheet, 0);
}

}  // namespace

namespace {

using namespace game;

class ThrowTest : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    reset_player_commands();
    platform::mouse::clear();
    party_cell = 825;
    party_facing = facing_north;
    free_all_missiles();
    hand_item = 5;
    hand_item_icon = 9;
    lib::pointer_x = 100;  // in the view, above the floor strip
    lib::pointer_y = 50;
  }
};

TEST_F(ThrowTest, AThrownItemFliesAsAMissileAndLeavesTheHand) {
  platform::mouse::button(0, true);
  take_command();
  EXPECT_EQ(hand_item, 0);
  auto flying = std::find_if(missiles.begin(), missiles.end(), [](const Missile& m) { return m.cell != 0; });
  ASSERT_NE(flying, missiles.end());
  EXPECT_EQ(flying->carried_item, 5);
  EXPECT_EQ(flying->missile_class, thrown_item_class);
}

TEST_F(ThrowTest, WithEveryMissileRecordTakenTheItemStaysInTheHand) {
  for (auto& m : missiles) m.cell = 400;
  platform::mouse::button(0, true);
  take_command();
  EXPECT_EQ(hand_item, 5);
  EXPECT_EQ(hand_item_icon, 9);
}

}  // namespace
