/*
 * Drives the lib pointer routines against the platform's mouse: a test moves it or presses a
 * button there, calls lib, then checks the return value or the globals lib fills in. Those globals
 * outlive a single test, so the fixture clears them together with the driver. Hide and show do
 * nothing until pointer_reset has run.
 */
#include <gtest/gtest.h>

#include "lib/pointer.h"
#include "platform/mouse.h"
#include "support/test_backend.h"

namespace {

class PointerTest : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    platform::mouse::clear();
    lib::pointer_shown = lib::pointer_hidden = 0;
  }
};

TEST_F(PointerTest, ShowAndHideNeverNest) {
  lib::pointer_hide();  // before the reset neither call does anything
  lib::pointer_show();
  EXPECT_FALSE(platform::mouse::pointer_visible());
  lib::pointer_reset();
  lib::pointer_hide();  // the reset has hidden it already: no driver call
  lib::pointer_show();
  lib::pointer_show();
  EXPECT_TRUE(platform::mouse::pointer_visible());
  lib::pointer_hide();
  EXPECT_FALSE(platform::mouse::pointer_visible()) << "one hide undoes two shows";
}

TEST_F(PointerTest, TheDriversXIsHalved) {
  // Halving rounds down: 639 gives 319, the last column, and 1 gives 0. y is passed through
  // unscaled.
  for (auto [driver_x, screen_x] : std::vector<std::pair<int, int>>{{639, 319}, {1, 0}, {0, 0}, {320, 160}}) {
    platform::mouse::move_to(driver_x, 50);
    EXPECT_EQ(lib::pointer_read(), screen_x);
    EXPECT_EQ(lib::pointer_y, 50);
  }
}

TEST_F(PointerTest, AHeldButtonMustBeReleasedFirst) {
  lib::pointer_reset();
  platform::mouse::button(0, true);
  EXPECT_EQ(lib::pointer_buttons(), 1);
  // Held: the wait sees the release, then the new press.
  platform::mouse::button(0, false);
  platform::mouse::button(0, true);
  EXPECT_EQ(lib::wait_for_click(), 1);
}

TEST_F(PointerTest, PressInfoCountsAndClears) {
  lib::pointer_reset();
  platform::mouse::move_to(20, 10);
  platform::mouse::button(0, true);
  platform::mouse::button(0, false);
  platform::mouse::move_to(300, 120);
  platform::mouse::button(0, true);
  platform::mouse::button(0, false);
  lib::pointer_left_press_info();
  EXPECT_EQ(lib::pointer_press_count, 2);
  // The position belongs to the last press, with x halved from 300; the first press shows only in
  // the count.
  EXPECT_EQ(lib::pointer_press_x, 150);
  EXPECT_EQ(lib::pointer_press_y, 120);
  lib::pointer_left_press_info();
  EXPECT_EQ(lib::pointer_press_count, 0);
}

}  // namespace
