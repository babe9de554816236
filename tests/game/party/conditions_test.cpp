// A hero's attack and armour from the level and the equipment, and the two
// traps: who they strike, what they leave on the map, the cry and the words.
#include "game/party/conditions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/world/floor_map.h"
#include "game/world/position.h"
#include "lib/random.h"
#include "support/screen_player.h"
#include "tests/game/party/hero_fixture.h"

namespace {

using game::party;

class HeroValues : public test_support::HeroTest {};

struct Equip {
  int entry;
  int16_t kind, value;
};

struct ValuesCase {
  const char* label;
  uint8_t level;
  std::vector<Equip> equipment;
  int16_t attack, armour;
};

TEST_F(HeroValues, FollowTheLevelAndWhatTheHeroWears) {
  using namespace records;
  const ValuesCase cases[] = {
      {"nothing: level + 6", 1, {}, 7, 0},
      {"weapon and shield in the hands", 1, {{2, ITEM_WEAPON, 5}, {3, ITEM_SHIELD, 3}}, 13, 3},
      {"and the four armour entries", 1,
       {{2, ITEM_WEAPON, 5}, {3, ITEM_SHIELD, 3}, {0, ITEM_ARMOUR_1, 2}, {1, ITEM_ARMOUR_2, 4}, {4, ITEM_ARMOUR_3, 1},
        {5, ITEM_ARMOUR_4, 6}},
       13, 16},
      {"a shield in the right hand too", 3, {{2, ITEM_SHIELD, 4}, {3, ITEM_SHIELD, 3}}, 11, 7},
      {"two weapons", 2, {{2, ITEM_WEAPON, 5}, {3, ITEM_WEAPON, 9}}, 22, 0},
      {"anything else in a hand adds 1", 1, {{2, ITEM_FOOD, 40}, {3, 101, 20}}, 9, 0},
      {"armour kinds are not looked at", 1, {{0, ITEM_WEAPON, 8}, {4, ITEM_FOOD, 2}}, 7, 10},
      {"a weapon of negative value", 1, {{2, ITEM_WEAPON, -20}}, -13, 0},
      {"entries past the six count for nothing", 1, {{6, ITEM_WEAPON, 9}, {9, ITEM_SHIELD, 9}}, 7, 0},
      {"wide sums stay in 16 bits", 255, {{2, ITEM_WEAPON, 32767}, {3, ITEM_WEAPON, 32767}}, 32767, 0},
      {"armour at the bottom", 1, {{0, ITEM_ARMOUR_1, -32768}, {1, ITEM_ARMOUR_2, -32768}}, 7, -32768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    game::item_table = {};
    records::Hero& h = party[1];
    h.equipment.fill(0);
    h.level = c.level;
    int number = 10;
    for (const Equip& e : c.equipment) {
      item(number) = game::Item{5, records::item_carried_cell, 1, 1, e.kind, e.value};
      h.equipment[size_t(e.entry)] = uint8_t(number++);
    }
    game::update_hero_values(1);
    EXPECT_EQ(h.attack, c.attack);
    EXPECT_EQ(h.armour, c.armour);
    EXPECT_EQ(party[0].attack, 0) << "only the hero named";
  }
}

// The words a strike makes a hero say are a screen: a player clicks it away.
class Traps : public test_support::HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    player_ = test_support::play_screens(*backend);
  }
  std::shared_ptr<test_support::ScreenPlayer> player_;
};

struct TrapCase {
  const char* label;
  int kind;
  uint16_t poison, illness;
  int16_t hit_points;
  bool strikes;
  uint16_t poison_after, illness_after;
  game::CellType cell_after;
};

TEST_F(Traps, StrikeOnlyAHeroWhoIsNotSufferingFromThemYet) {
  using game::cell_type::illness_trap;
  using game::cell_type::plain_floor;
  using game::cell_type::poison_trap;
  const TrapCase cases[] = {
      {"poison strikes", game::strike_poison, 0, 0, 2000, true, 1, 0, poison_trap},
      {"poison strikes the ill", game::strike_poison, 0, 4, 2000, true, 1, 4, poison_trap},
      {"poison passes the poisoned", game::strike_poison, 7, 0, 2000, false, 7, 0, poison_trap},
      {"poison strikes the dead", game::strike_poison, 0, 0, 0, true, 1, 0, poison_trap},
      {"illness strikes and is gone", game::strike_illness, 0, 0, 2000, true, 0, 1, plain_floor},
      {"illness strikes the poisoned", game::strike_illness, 3, 0, 2000, true, 3, 1, plain_floor},
      {"illness passes the ill and stays", game::strike_illness, 0, 2, 2000, false, 0, 2, illness_trap},
      {"illness strikes the dead", game::strike_illness, 0, 0, 0, true, 0, 1, plain_floor},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto cell = size_t(game::party_cell);
    game::floor_map[cell] = c.kind == game::strike_poison ? poison_trap : illness_trap;
    forget_trace();
    game::last_sound_request = -1;
    game::swap_sound_number = 0;
    records::Hero& h = party[2];
    h.poison = c.poison;
    h.illness = c.illness;
    h.hit_points = c.hit_points;
    h.face_timer = 0;
    game::strike_hero(c.kind, 2);
    EXPECT_EQ(h.poison, c.poison_after);
    EXPECT_EQ(h.illness, c.illness_after);
    EXPECT_EQ(game::floor_map[cell], c.cell_after);
    EXPECT_EQ(party[0].poison + party[0].illness + party[1].poison + party[1].illness, 0) << "only the hero named";
    if (c.strikes) {
      EXPECT_EQ(h.face_timer, 1) << "the sick face in the next frame";
      EXPECT_EQ(game::swap_sound_number, 14) << "N14.REV";
      EXPECT_EQ(game::last_sound_request, game::swap_sound_slot);
      ASSERT_EQ(traced("screen").size(), 1u);
      const std::string said = traced("screen")[0];
      if (c.kind == game::strike_poison) {
        EXPECT_EQ(said, "hero_says 4 38 2");
      } else {
        EXPECT_TRUE(said >= "hero_says 4 33 2" && said <= "hero_says 4 37 2" && said.size() == 16) << said;
      }
    } else {
      EXPECT_EQ(h.face_timer, 0);
      EXPECT_EQ(game::last_sound_request, -1) << "no cry";
      EXPECT_TRUE(traced("screen").empty()) << "no words";
    }
  }
}

TEST_F(Traps, IllnessWordsAreOneOfFiveByTheDraw) {
  for (int record = 33; record <= 37; ++record) {
    SCOPED_TRACE(record);
    party[0].illness = 0;
    forget_trace();
    seed_for_next_draw(5, record - 33, record - 33);
    game::strike_hero(game::strike_illness, 0);
    EXPECT_EQ(traced("screen"), std::vector<std::string>{"hero_says 4 " + std::to_string(record) + " 0"});
  }
}

TEST_F(Traps, AStrikeOffTheFloorLeavesTheMapAlone) {
  const game::FloorMap before = game::floor_map;
  for (int16_t cell : {int16_t(-1), int16_t(900), int16_t(2000)}) {
    SCOPED_TRACE(cell);
    party[1].illness = 0;
    game::party_cell = cell;
    game::strike_hero(game::strike_illness, 1);
    EXPECT_EQ(party[1].illness, 1) << "the hero is struck all the same";
    EXPECT_EQ(game::floor_map, before);
  }
}

}  // namespace
