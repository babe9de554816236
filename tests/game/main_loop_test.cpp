// The frame's own rules: the hunger tick, the two arrival halves, the
// missile cadence, the cool-down markers and the game's pointer.
#include <gtest/gtest.h>

#include "game/main_loop.h"
#include "game/party/party.h"
#include "game/timings.h"
#include "game/view/view_slots.h"
#include "game/world/position.h"
#include "lib/ems_store.h"
#include "lib/pointer.h"
#include "lib/video.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "support/test_backend.h"

namespace {

using records::Hero;

// Assigning an empty party first clears poison, illness and cool-downs from earlier tests. The
// arrival tests count on the 50 food set here: one hunger tick makes it 49.
void living_party() {
  game::party = {};
  for (auto& h : game::party) {
    h.hit_points = 20;
    h.food = 50;
    h.water = 50;
  }
}

// One hero before the tick, then the values expected after exactly one tick.
struct HungerCase {
  const char* label;
  Hero before;
  int16_t hit_points, magic;
  uint8_t food, water;
  uint16_t poison, illness;
};

// Defaults describe a hero without poison or illness, so a case names only what it is about. Magic
// starts at 5 because a hero who ends at 0 hit points must lose it all.
Hero hero(int16_t hp, uint8_t food, uint8_t water, uint16_t poison = 0, uint16_t illness = 0, int16_t magic = 5) {
  Hero h;
  h.hit_points = hp;
  h.food = food;
  h.water = water;
  h.poison = poison;
  h.illness = illness;
  h.magic = magic;
  return h;
}

// A hero who dies of it shows the dead face, drawn from expanded memory.
class HungerTick : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    lib::ems_init();
  }
};

// A tick takes 1 food and 2 water. Poison and illness grow by 1 first and then cost their new
// value: poison 3 becomes 4, so 10 hit points drop to 6. Water too low for a full drink stays as
// it is, and the hungry, thirsty hero loses 3 points. Hit points stop at 0. The counter at 65535
// must not wrap to 0, nor be taken as a signed -1, which would heal.
TEST_F(HungerTick, TakesFoodWaterPoisonAndIllness) {
  const std::vector<HungerCase> cases = {
      {"fed", hero(10, 50, 50), 10, 5, 49, 48, 0, 0},
      {"no_food_one_water", hero(10, 0, 1), 7, 5, 0, 1, 0, 0},
      {"poisoned", hero(10, 50, 50, 3), 6, 5, 49, 48, 4, 0},
      {"ill", hero(10, 50, 50, 0, 2), 7, 5, 49, 48, 0, 3},
      {"starving_at_one", hero(1, 0, 0), 0, 0, 0, 0, 0, 0},
      {"dies_of_poison", hero(2, 50, 50, 5, 0, 9), 0, 0, 49, 48, 6, 0},
      {"dead_still_hungers", hero(0, 10, 10, 1), 0, 0, 9, 8, 2, 0},
      {"counter_at_its_limit", hero(30000, 50, 50, 65535), 0, 0, 49, 48, 65535, 0},
  };
  for (const auto& c : cases) {
    // The same hero fills all three places, so a tick that skipped or mixed up a place would fail.
    game::party = {c.before, c.before, c.before};
    game::run_hunger_tick();
    for (const auto& h : game::party) {
      EXPECT_EQ(h.hit_points, c.hit_points) << c.label;
      EXPECT_EQ(h.magic, c.magic) << c.label;
      EXPECT_EQ(h.food, c.food) << c.label;
      EXPECT_EQ(h.water, c.water) << c.label;
      EXPECT_EQ(h.poison, c.poison) << c.label;
      EXPECT_EQ(h.illness, c.illness) << c.label;
    }
  }
}

// Starts each test on floor 5 with a living party and the loop's counters reset, since the step
// counter, flag and timings are globals that would carry over. Tests about holes then choose a
// floor of their own.
class ArrivalTest : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    lib::ems_init();  // floor changes reach the maps in expanded memory
    game::reset_main_loop_state();
    game::reset_timings();
    living_party();
    game::current_floor = 5;
    game::party_facing = game::facing_north;
  }
};

TEST_F(ArrivalTest, TheHungerTickCountsThirtyOneArrivals) {
  for (int i = 0; i < 30; ++i) {
    // The first half moves the flag on to its next state, so each simulated arrival has to raise
    // it again or the call would do nothing.
    game::arrival_flag = game::arrival_due;
    game::run_first_arrival_half();
  }
  EXPECT_EQ(game::party[0].food, 50) << "thirty arrivals do nothing";
  EXPECT_EQ(game::step_counter, 30);
  // The 31st arrival finds the counter at 30, runs the tick and starts again from 0, so ticks come
  // 31 arrivals apart.
  game::arrival_flag = game::arrival_due;
  game::run_first_arrival_half();
  EXPECT_EQ(game::party[0].food, 49);
  EXPECT_EQ(game::step_counter, 0);
  EXPECT_EQ(game::arrival_flag, game::arrival_first_half_done);
}

// The square swaps 1 with 3 and 2 with 4, which is a half turn. It acts in the first half of an
// arrival, so with the flag idle the last check must leave the facing alone.
TEST_F(ArrivalTest, ATurnAroundSquareActsWhenLeft) {
  const std::vector<std::pair<int16_t, int16_t>> facings = {{1, 3}, {2, 4}, {3, 1}, {4, 2}};
  for (auto [before, after] : facings) {
    game::party_facing = before;
    game::view_slots.types[game::party_slot] = 102;
    game::arrival_flag = game::arrival_due;
    game::run_first_arrival_half();
    EXPECT_EQ(game::party_facing, after);
  }
  // Without an arrival nothing happens.
  game::party_facing = 2;
  game::arrival_flag = game::arrival_idle;
  game::run_first_arrival_half();
  EXPECT_EQ(game::party_facing, 2);
}

// Both types would drop the party a floor, but floor 0 has none below. The second half must then
// finish normally: it returns false and leaves the flag idle, not due. The test clock shows that
// less than 1 ms passed, where a real fall takes 500.
TEST_F(ArrivalTest, AHoleOnTheDeepestFloorDoesNothing) {
  for (uint8_t t : {uint8_t(110), uint8_t(105)}) {
    game::current_floor = 0;
    game::view_slots.types[game::party_slot] = t;
    game::arrival_flag = game::arrival_first_half_done;
    uint64_t before = backend->clock_ns;
    EXPECT_FALSE(game::run_second_arrival_half());
    EXPECT_EQ(game::arrival_flag, game::arrival_idle);
    EXPECT_LT(backend->clock_ns - before, 1000000u) << "no fall pauses";
  }
}

TEST_F(ArrivalTest, AHoleAboveTheDeepestFloorIsAFallThatEndsTheFrame) {
  game::current_floor = 6;
  game::view_slots.types[game::party_slot] = 110;
  game::arrival_flag = game::arrival_first_half_done;
  uint64_t before = backend->clock_ns;
  EXPECT_TRUE(game::run_second_arrival_half());
  EXPECT_EQ(game::arrival_flag, game::arrival_due) << "the landing is an arrival";
  // 200 ms, then three 100 ms pauses between the four pictures.
  EXPECT_GE(backend->clock_ns - before, 500000000u);
  // The 10 ms of slack covers small costs but not another pause: a fourth one of 100 ms would fail
  // here.
  EXPECT_LT(backend->clock_ns - before, 510000000u);
}

// The counter goes up once a frame and wraps to 0, on the third frame for class 8 and on the
// fourth for class 9. Eight frames show at least two full rounds of either.
TEST_F(ArrivalTest, MissilesMoveOnEveryThirdFrameOrEveryFourthOnTheFastestClass) {
  for (int cls : {8, 9}) {
    // Timings are reset before a class is applied, so the second round doesn't build on the first
    // one's values.
    game::reset_timings();
    game::apply_processor_class(cls);
    game::missile_tick = 0;
    std::vector<int> ticks;
    for (int frame = 0; frame < 8; ++frame) {
      game::run_frame();
      ticks.push_back(game::missile_tick);
    }
    if (cls == 8) EXPECT_EQ(ticks, (std::vector<int>{1, 2, 0, 1, 2, 0, 1, 2}));
    else EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0}));
  }
}

TEST_F(ArrivalTest, AFrameWithoutALivingHeroGoesToGameOver) {
  for (auto& h : game::party) h.hit_points = 0;
  EXPECT_EQ(game::run_frame(), game::Flow::game_over);
  // The party must live again before the ending is tried, or the frame would have a dead party and
  // an ending at once and the result would depend on which is checked first.
  living_party();
  game::exit_code = game::ending_exit_code;
  EXPECT_EQ(game::run_frame(), game::Flow::ending);
}

TEST_F(ArrivalTest, ACoolDownCountsDownAndMarksTheHerosButtons) {
  // Marker picture in buffer 2 at (300, 59): one opaque pixel at its corner.
  uint16_t b2 = lib::surface_segment(2), b5 = lib::surface_segment(5);
  lib::write_pixel(b2, lib::pixel_offset(300, 59), 77);
  // Starting at 2 leaves 1 after the countdown, so the hero is still waiting and the marker is
  // due. The heroes' places are 75 pixels apart: 54 for hero 0, 54 + 75 = 129 for hero 1.
  game::party[1].action_cooldown = 2;
  game::count_down_hero_timers();
  EXPECT_EQ(game::party[1].action_cooldown, 1);
  EXPECT_EQ(lib::read_pixel(b5, lib::pixel_offset(129, 144)), 77);
  EXPECT_EQ(lib::read_pixel(b5, lib::pixel_offset(54, 144)), 0) << "hero 0 is not waiting";
}

TEST_F(ArrivalTest, ThePointerIsClampedAndDrawnAsTheArrow) {
  uint16_t b2 = lib::surface_segment(2), b5 = lib::surface_segment(5);
  lib::write_pixel(b2, lib::pixel_offset(0, 190), 9);
  // The mouse counts two steps to a pixel across, so 639 means x 319. The limits 303 and 183 lie
  // 16 short of 319 and 199.
  platform::mouse::move_to(639, 199);
  game::draw_game_pointer();
  EXPECT_EQ(lib::pointer_x, 303);
  EXPECT_EQ(lib::pointer_y, 183);
  EXPECT_EQ(lib::read_pixel(b5, lib::pixel_offset(303, 183)), 9);
}

// Each pointer picture gets one pixel in a colour of its own, 12 for talk and 9 for the arrow, so
// a single read tells which was drawn. The two positions, 160 and 161, lie on either side of the
// limit.
TEST_F(ArrivalTest, TheTalkPointerShowsOverACharacterAhead) {
  uint16_t b1 = lib::surface_segment(1), b2 = lib::surface_segment(2), b5 = lib::surface_segment(5);
  lib::write_pixel(b1, lib::pixel_offset(173, 159), 12);
  lib::write_pixel(b2, lib::pixel_offset(0, 190), 9);
  game::view_slots.types[game::ahead_slot] = 122;
  platform::mouse::move_to(2 * 160, 95);
  game::draw_game_pointer();
  EXPECT_EQ(lib::read_pixel(b5, lib::pixel_offset(160, 95)), 12) << "x 160 still shows the talk pointer";
  platform::mouse::move_to(2 * 161, 95);
  game::draw_game_pointer();
  EXPECT_EQ(lib::read_pixel(b5, lib::pixel_offset(161, 95)), 9) << "past it the arrow";
}

}  // namespace
