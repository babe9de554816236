// The editor's click zones: where each click lands, bounds included, in the
// order they are tested, and what each does to the heroes.
#include "companions/creation/editor_zones.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "companions/creation/edited_party.h"
#include "lib/random.h"

namespace creation {
// Failures name the zone.
void PrintTo(EditorZone z, std::ostream* os) {
  static const char* const names[] = {"none",          "leave",     "hero_0",  "hero_1",
                                      "hero_2",        "previous_hero", "next_hero", "previous_portrait",
                                      "next_portrait", "female",    "male",    "roll",
                                      "rename"};
  *os << names[int(z)];
}
}  // namespace creation

namespace {

using creation::EditorZone;
using Z = EditorZone;

struct Click {
  int x, y;
  EditorZone zone;
};

TEST(EditorZones, EachClickLandsInTheFirstZoneThatHoldsIt) {
  const std::vector<Click> clicks = {
      // leave: the corner from (293, 175) on
      {293, 175, Z::leave}, {319, 199, Z::leave}, {292, 199, Z::none}, {319, 174, Z::none},
      // the band of the hero columns
      {51, 81, Z::hero_0}, {80, 129, Z::hero_0}, {149, 100, Z::hero_1}, {178, 100, Z::hero_1},
      {247, 100, Z::hero_2}, {276, 129, Z::hero_2}, {50, 100, Z::none}, {100, 100, Z::none},
      {200, 100, Z::none}, {277, 100, Z::none}, {40, 80, Z::next_hero}, {60, 130, Z::none},
      // the button row, left to right, and its gaps
      {3, 61, Z::previous_hero}, {25, 80, Z::previous_hero}, {2, 70, Z::none}, {26, 70, Z::none},
      {27, 70, Z::next_hero}, {51, 70, Z::next_hero}, {52, 70, Z::none}, {99, 70, Z::none},
      {100, 70, Z::previous_portrait}, {124, 70, Z::previous_portrait}, {125, 70, Z::none},
      {126, 70, Z::next_portrait}, {148, 70, Z::next_portrait}, {149, 70, Z::none}, {170, 70, Z::none},
      {189, 70, Z::none}, {190, 70, Z::female}, {214, 70, Z::female}, {215, 70, Z::none},
      {216, 70, Z::male}, {238, 70, Z::male}, {239, 70, Z::none}, {216, 60, Z::none}, {216, 81, Z::none},
      // roll and rename
      {150, 14, Z::roll}, {194, 34, Z::roll}, {149, 20, Z::none}, {195, 20, Z::none}, {170, 13, Z::none},
      {170, 35, Z::none}, {5, 14, Z::rename}, {98, 33, Z::rename}, {4, 20, Z::none}, {99, 20, Z::none},
      {50, 34, Z::none}, {50, 13, Z::none},
  };
  for (const Click& c : clicks)
    EXPECT_EQ(creation::zone_at(c.x, c.y), c.zone) << "(" << c.x << ", " << c.y << ")";
}

class EditorActions : public ::testing::Test {
 protected:
  void SetUp() override {
    creation::party = {};
    creation::selected_hero = 0;
  }
  void TearDown() override { SetUp(); }
};

TEST_F(EditorActions, HeroesAreSelectedWithinZeroToTwo) {
  struct Step {
    EditorZone zone;
    int selected_after;
  };
  const std::vector<Step> steps = {
      {Z::previous_hero, 0}, {Z::next_hero, 1}, {Z::next_hero, 2}, {Z::next_hero, 2},
      {Z::previous_hero, 1}, {Z::hero_0, 0},    {Z::hero_2, 2},    {Z::hero_1, 1},
  };
  for (const Step& s : steps) {
    EXPECT_FALSE(creation::act_on_zone(s.zone));
    EXPECT_EQ(creation::selected_hero, s.selected_after);
  }
}

TEST_F(EditorActions, PortraitAndSexBelongToTheSelectedHero) {
  struct Case {
    const char* label;
    uint8_t portrait_before;
    EditorZone zone;
    uint8_t portrait_after;
  };
  const std::vector<Case> cases = {
      {"lowered", 3, Z::previous_portrait, 2}, {"not below 0", 0, Z::previous_portrait, 0},
      {"raised", 4, Z::next_portrait, 5},      {"not above 5", 5, Z::next_portrait, 5},
      {"one from the file above 5 is not raised", 9, Z::next_portrait, 9},
      {"but can be lowered", 9, Z::previous_portrait, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    creation::party = {};
    creation::selected_hero = 1;
    creation::party[1].portrait = c.portrait_before;
    creation::act_on_zone(c.zone);
    EXPECT_EQ(creation::party[1].portrait, c.portrait_after);
    EXPECT_EQ(creation::party[0].portrait, 0);
    EXPECT_EQ(creation::party[2].portrait, 0);
  }

  creation::selected_hero = 2;
  creation::party[2].sex = 7;  // any value but 0 is male
  creation::act_on_zone(Z::female);
  EXPECT_EQ(creation::party[2].sex, 0);
  creation::act_on_zone(Z::male);
  EXPECT_EQ(creation::party[2].sex, 1);
  EXPECT_EQ(creation::party[1].sex, 0);
}

TEST_F(EditorActions, OnlyTheLeaveZoneEndsTheEditorAndNoZoneTouchesTheOtherBytes) {
  for (auto& hero : creation::party) {
    hero.hit_points = 33;
    hero.magic = 44;
    hero.portrait_slot = 14;
    hero.mark_cell = 825;
  }
  lib::seed_random(5);
  for (EditorZone z : {Z::none, Z::hero_1, Z::previous_hero, Z::next_hero, Z::previous_portrait, Z::next_portrait,
                       Z::female, Z::male, Z::roll})
    EXPECT_FALSE(creation::act_on_zone(z));
  EXPECT_TRUE(creation::act_on_zone(Z::leave));
  for (const auto& hero : creation::party) {
    EXPECT_EQ(hero.hit_points, 33);
    EXPECT_EQ(hero.magic, 44);
    EXPECT_EQ(hero.portrait_slot, 14);
    EXPECT_EQ(hero.mark_cell, 825);
  }
  EXPECT_NE(creation::party[1].hit_points_max, 0) << "the roll went to the hero selected then";
  EXPECT_EQ(creation::party[0].hit_points_max, 0);
}

}  // namespace
