// The companion programs' click wait and right-button press query.
#include "companions/common/pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mouse.h"
#include "support/mouse_at_polls.h"
#include "support/test_backend.h"
#include "support/trace_capture.h"

namespace {

using test_support::mouse_at_polls;
using test_support::MouseAtPolls;

class CompanionPointer : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    platform::mouse::clear();
    lib::pointer_reset();
  }
  void TearDown() override {
    lib::pointer_debug = 0;
    MachineTest::TearDown();
  }
};

TEST_F(CompanionPointer, AButtonHeldAtTheStartMustBeReleasedBeforeAPressEndsTheWait) {
  struct Case {
    const char* label;
    int held, pressed;
    int16_t state;
  };
  for (Case c : {Case{"left held, right pressed", 0, 1, 2}, Case{"right held, left pressed", 1, 0, 1},
                 Case{"left held, left pressed again", 0, 0, 1}}) {
    SCOPED_TRACE(c.label);
    platform::mouse::clear();
    platform::mouse::button(c.held, true);
    ASSERT_NE(lib::pointer_buttons(), 0);
    MouseAtPolls& seen = mouse_at_polls({{40, c.held, false}, {60, -1, false, 200, 30}, {90, c.pressed, true}});
    companions::wait_for_click();
    EXPECT_EQ(lib::pointer_button_state, c.state);
    EXPECT_GE(seen.mouse_polls, 90) << "the held button did not end the wait";
    EXPECT_EQ(lib::pointer_x, 100) << "the position read just before the press";
    EXPECT_EQ(lib::pointer_y, 30);
  }
}

TEST_F(CompanionPointer, ThePollLoopPrintsThePositionWhenTheDebugSwitchIsOn) {
  test_support::TraceFile trace;
  mouse_at_polls({{1, -1, false, 41, 7}, {6, 0, true}});
  companions::wait_for_click();
  EXPECT_EQ(trace.lines(), std::vector<std::string>{}) << "pointer_debug 0 prints nothing";
  lib::pointer_debug = 1;
  mouse_at_polls({{2, 0, false}, {6, 1, true}});
  companions::wait_for_click();
  std::vector<std::string> lines = trace.lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(lines[0].find(' ') + 1), "text \" 20\"");
  EXPECT_EQ(lines[1].substr(lines[1].find(' ') + 1), "text \"  7\"");
}

TEST_F(CompanionPointer, TheRightPressQueryCountsRightPressesAndClears) {
  platform::mouse::move_to(101, 50);
  platform::mouse::button(1, true);
  platform::mouse::button(1, false);
  platform::mouse::move_to(301, 150);
  platform::mouse::button(1, true);
  platform::mouse::button(0, true);  // a left press is not counted here
  companions::pointer_right_press_info();
  EXPECT_EQ(lib::pointer_press_count, 2);
  EXPECT_EQ(lib::pointer_press_x, 150);
  EXPECT_EQ(lib::pointer_press_y, 150);
  companions::pointer_right_press_info();
  EXPECT_EQ(lib::pointer_press_count, 0) << "no right press since the last query";
  lib::pointer_left_press_info();
  EXPECT_EQ(lib::pointer_press_count, 1) << "the left count is the left query's";
}

}  // namespace
