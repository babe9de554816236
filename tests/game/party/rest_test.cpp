// The rest: when it is needed, what it does to poison and illness, how much
// and how often it heals on each processor class, every way it ends (with
// its trace line and the ticks of its face pause), and what the end leaves.
#include "game/party/rest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/timings.h"
#include "game/view/dungeon_view.h"
#include "tests/game/party/hero_fixture.h"

namespace {

using game::party;

TEST(Regeneration, ATwentiethOfTheMaximumAtLeastOne) {
  const std::pair<int16_t, int> cases[] = {{120, 6}, {100, 5}, {40, 2}, {39, 1}, {20, 1}, {19, 1},
                                           {0, 1},   {-100, 1}, {32767, 1638}};
  for (auto [maximum, step] : cases) EXPECT_EQ(game::regeneration_of(maximum), step) << maximum;
}

class Rest : public test_support::HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    for (auto& h : party) {
      h.hit_points = h.hit_points_max = 40;
      h.magic = h.magic_max = 30;
      h.level = 1;
    }
  }
  int rest_and_count_shows() {
    const int before = backend->frames;
    game::rest_party();
    return backend->frames - before;
  }
  static void expect_normal_faces_on_the_living() {
    for (int h = 0; h < 3; ++h) {
      if (party[size_t(h)].hit_points <= 0) continue;
      EXPECT_EQ(face_of(h), game::face_normal) << h;
    }
  }
};

TEST_F(Rest, NotNeededSaysSoAndChangesNoCounter) {
  party[1].poison = 3;
  party[2].illness = 2;
  const int shows = rest_and_count_shows();
  EXPECT_EQ(traced("rest"), std::vector<std::string>{"fit 0"});
  EXPECT_EQ(status_text(), "WIR SIND FIT");
  EXPECT_EQ(game::status_message.frames, 20);
  EXPECT_EQ(party[1].poison, 3);
  EXPECT_EQ(party[2].illness, 2);
  EXPECT_EQ(shows, 28) << "the pleased faces' pause, nothing else";
  EXPECT_EQ(game::last_sound_request, -1);
  expect_normal_faces_on_the_living();
  EXPECT_EQ(party[1].face_timer, 1) << "the sick face in the next frame";
  EXPECT_EQ(party[0].face_timer, 0);
}

struct HealCase {
  const char* label;
  int cls;
  int16_t hit_points, hit_points_max, magic, magic_max;
  int passes;
};

// One hero short; regeneration comes on every 5th tick (every 23rd on the
// fastest class).
TEST_F(Rest, HealsByATwentiethOnThePeriodOfTheProcessorClass) {
  const HealCase cases[] = {
      {"100 of 120: four steps of 6", 8, 100, 120, 30, 30, 20},
      {"the same on the fastest class", 9, 100, 120, 30, 30, 92},
      {"30 of 39: nine steps of 1", 8, 30, 39, 30, 30, 45},
      {"one short: one step, capped", 7, 119, 120, 30, 30, 5},
      {"magic too: 0 of 40 in steps of 2", 8, 40, 40, 0, 40, 100},
      {"both: the slower decides", 9, 10, 40, 28, 30, 15 * 23},
      {"near the top of 16 bits: no wrap", 8, 32000, 32767, 30, 30, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    game::reset_timings();
    game::apply_processor_class(c.cls);
    SetUp();
    game::apply_processor_class(c.cls);
    records::Hero& h = party[1];
    h.hit_points = c.hit_points;
    h.hit_points_max = c.hit_points_max;
    h.magic = c.magic;
    h.magic_max = c.magic_max;
    const int shows = rest_and_count_shows();
    EXPECT_EQ(traced("rest"), std::vector<std::string>{"pleased " + std::to_string(c.passes)});
    EXPECT_EQ(shows, c.passes + (c.cls == 9 ? 50 : 28)) << "the loop, then the face pause";
    EXPECT_EQ(h.hit_points, c.hit_points_max) << "whole, never above";
    EXPECT_EQ(h.magic, c.magic_max);
    EXPECT_EQ(game::swap_sound_number, 15) << "N15.REV";
    EXPECT_EQ(game::last_sound_request, game::swap_sound_slot);
    expect_normal_faces_on_the_living();
    TearDown();
    HeroTest::SetUp();
  }
}

struct EndCase {
  const char* label;
  std::function<void(Rest&)> setup;
  std::string traced;
  int face_pause;  // ticks after the loop
};

TEST_F(Rest, EndsAtOnceForABlowAMonsterBesideTheParty) {
  const EndCase cases[] = {
      {"a dead hero: needed, then nothing to heal",
       [](Rest&) {
         party[0].hit_points = 40;
         party[2].hit_points = 0;
       },
       "pleased 1", 28},
      {"a blow just struck", [](Rest&) { game::strike_pause = 1; }, "interrupted 1", 28},
      {"a monster ahead", [](Rest&) { put_monster(1, 795); }, "interrupted 1", 28},
      {"a monster to the left", [](Rest&) { put_monster(1, 824); }, "interrupted 1", 28},
      {"a monster to the right", [](Rest&) { put_monster(1, 826); }, "interrupted 1", 28},
      {"a monster behind", [](Rest&) { put_monster(1, 855); }, "interrupted 1", 28},
      {"a monster two ahead does not", [](Rest&) { put_monster(1, 765); }, "pleased 5", 28},
      {"a click", [](Rest&) {
         // The rest button's press still held, then let go, then a new press.
         platform::mouse::button(0, true);
         platform::mouse::button(0, false);
         platform::mouse::button(0, true);
       }, "click 1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TearDown();
    SetUp();
    party[0].hit_points = 39;
    c.setup(*this);
    const int shows = rest_and_count_shows();
    EXPECT_EQ(traced("rest"), std::vector<std::string>{c.traced});
    EXPECT_EQ(shows, 1 + (c.traced == "pleased 5" ? 4 : 0) + c.face_pause);
    expect_normal_faces_on_the_living();
  }
}

TEST_F(Rest, TheDeadStayDeadAndKeepTheirFaces) {
  party[2].hit_points = 0;
  party[2].face_x = game::face_dead * game::face_column_width;
  party[2].poison = 4;
  game::rest_party();
  EXPECT_EQ(party[2].hit_points, 0);
  EXPECT_EQ(face_of(2), game::face_dead);
  EXPECT_EQ(party[2].poison, 4) << "the dead get no worse";
  EXPECT_EQ(party[2].face_timer, 0);
}

TEST_F(Rest, ANeededRestWorsensPoisonAndIllnessOnce) {
  party[0].hit_points = 20;
  party[0].poison = 3;
  party[1].illness = 2;
  party[1].poison = 65535;
  game::rest_party();
  EXPECT_EQ(party[0].poison, 4);
  EXPECT_EQ(party[0].illness, 0) << "no illness from nothing";
  EXPECT_EQ(party[1].illness, 3);
  EXPECT_EQ(party[1].poison, 65535) << "the counter stops at its top";
  EXPECT_EQ(party[0].face_timer, 1);
  EXPECT_EQ(party[1].face_timer, 1);
  EXPECT_EQ(party[2].face_timer, 0);
}

TEST_F(Rest, AMonsterBesideThePartyStillCostsTheWorsening) {
  put_monster(1, 824);
  party[0].hit_points = 20;
  party[0].poison = 1;
  game::rest_party();
  EXPECT_EQ(traced("rest"), std::vector<std::string>{"interrupted 1"});
  EXPECT_EQ(party[0].poison, 2);
}

TEST_F(Rest, LevelsRiseAtTheEnd) {
  party[1].experience = 4001;
  game::rest_party();
  EXPECT_EQ(party[1].level, 2);
  EXPECT_EQ(status_text(), "LEVELAUFSTIEG !") << "after the fit message";
  EXPECT_EQ(game::status_message.frames, 50);
}

// From the rest button: the press that starts the rest, its release, and
// the press that ends it, still held when the next frame takes its command.
TEST_F(Rest, TheClickThatEndsItIsNoCommand) {
  party[0].hit_points = 39;
  lib::pointer_x = 250;
  lib::pointer_y = 190;
  platform::mouse::button(0, true);
  platform::mouse::button(0, false);
  platform::mouse::button(0, true);
  game::take_command();
  EXPECT_EQ(traced("rest"), std::vector<std::string>{"click 1"});
  game::take_command();
  EXPECT_EQ(traced("rest"), std::vector<std::string>{"click 1"}) << "no second rest";
}

}  // namespace
