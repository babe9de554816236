// The keyboard buffer, the console library calls, the mouse driver and the
// key names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/trace.h"
#include "platform/vga.h"
#include "support/test_backend.h"
#include "support/trace_capture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
constexpr uint64_t ms = 1000000;

using test_support::TraceFile;

// A backend that does one thing when its time has come, as a script would.
struct ActAtBackend : test_support::TestBackend {
  uint64_t due = UINT64_MAX;
  std::function<void()> action;
  uint64_t next_due_ns() override { return due; }
  void service(PollKind) override {
    ++services;
    if (clock_ns >= due) {
      // Cleared before the action runs, so the action happens once even if it leads to another
      // service call.
      due = UINT64_MAX;
      action();
    }
  }
};

class Input : public test_support::MachineTest {
 protected:
  void SetUp() override {
    // The machine goes back to its start before the base fixture sets up, and TearDown undoes the
    // steps in reverse order.
    machine::reset_for_tests();
    MachineTest::SetUp();
    clear_devices();
  }
  void TearDown() override {
    clear_devices();
    MachineTest::TearDown();
    machine::reset_for_tests();
  }
  static void clear_devices() {
    keyboard::clear();
    mouse::clear();
    console::reset();
  }
  // Puts a backend in place that acts at the given time.
  ActAtBackend& act_at(uint64_t t_ns, std::function<void()> action) {
    auto owned = std::make_unique<ActAtBackend>();
    ActAtBackend& ref = *owned;
    // Read while the old backend is still installed; the new one carries on at the same time, so
    // the clock does not jump.
    ref.clock_ns = machine::now_ns();
    ref.due = t_ns;
    ref.action = std::move(action);
    machine::install_backend(std::move(owned));
    return ref;
  }
};

// --- keyboard --------------------------------------------------------------

TEST_F(Input, KeyBufferKeepsOrderAndHoldsFifteenKeys) {
  // Pushes one key more than fits. The surplus key is dropped and the fifteen before it stay as
  // they were.
  for (uint8_t i = 0; i < 16; ++i) keyboard::push({uint8_t('a' + i), i});
  for (uint8_t i = 0; i < 15; ++i) {
    ASSERT_TRUE(keyboard::key_available());
    keyboard::Key k = keyboard::read_key();
    EXPECT_EQ(k.ch, 'a' + i);
    EXPECT_EQ(k.scan, i);
  }
  EXPECT_FALSE(keyboard::key_available()) << "the sixteenth key did not fit";
}

TEST_F(Input, KeyCheckLetsTheBackendHandOverInput) {
  act_at(0, [] { keyboard::push({'q', 16}); });
  EXPECT_TRUE(keyboard::key_available());
  EXPECT_EQ(keyboard::read_key().ch, 'q');
}

TEST_F(Input, ReadKeyWaitsForAKey) {
  // Nothing is in the buffer, so read_key has to let virtual time run to the due key at 30 ms.
  act_at(30 * ms, [] { keyboard::push({'x', 45}); });
  EXPECT_EQ(keyboard::read_key().ch, 'x');
  EXPECT_GE(machine::now_ns(), 30 * ms);
  EXPECT_LT(machine::now_ns(), 31 * ms);
}

TEST_F(Input, StoppedRunAnswersWithEscape) {
  machine::set_stopping(StopReason::script_exhausted);
  EXPECT_TRUE(keyboard::key_available()) << "a wait for a key ends";
  // No key was pushed: Escape, 27 with scan code 1, is made up for a stopped run so that loops
  // waiting for a key come to an end.
  keyboard::Key k = keyboard::read_key();
  EXPECT_EQ(k.ch, 27);
  EXPECT_EQ(k.scan, 1);
}

// --- console ---------------------------------------------------------------

TEST_F(Input, GetchGivesZeroThenTheScanCodeOfAnExtendedKey) {
  keyboard::push({0, 72});     // up
  keyboard::push({0xE0, 80});  // the grey down key
  keyboard::push({'y', 44});
  // getch hands out an extended key in two calls, 0 and then the scan code, so it must remember
  // the code in between. A key counts as extended when its character is 0, or 0xE0 with a scan
  // code.
  EXPECT_EQ(console::getch(), 0);
  EXPECT_TRUE(console::kbhit()) << "the scan code is still to come";
  EXPECT_EQ(console::getch(), 72);
  EXPECT_EQ(console::getch(), 0);
  EXPECT_EQ(console::getch(), 80);
  EXPECT_EQ(console::getch(), 'y');
  EXPECT_FALSE(console::kbhit());
}

TEST_F(Input, GetchGivesCodePage437Characters) {
  keyboard::push({0x9A, 0});  // Ü
  keyboard::push({0xE0, 0});  // alpha, typed as a character: not a key prefix
  EXPECT_EQ(console::getch(), 0x9A);
  EXPECT_EQ(console::getch(), 0xE0);
  EXPECT_FALSE(console::kbhit());
}

// A text cell is two bytes, character then attribute, with 80 cells to a row. Columns and rows
// count from 0 here: column 2 of row 7 is at (7 * 80 + 2) * 2 = 1124.
uint8_t text_char(int col, int row) { return mem::peek(mem::text_segment, uint16_t((row * 80 + col) * 2)); }
uint8_t text_attr(int col, int row) { return mem::peek(mem::text_segment, uint16_t((row * 80 + col) * 2 + 1)); }

TEST_F(Input, CputsWritesAtTheCursorAndTraces) {
  TraceFile trace;
  // Gives the first cell to be written another colour, so that finding 0x07 there proves cputs
  // writes the attribute too.
  mem::poke(mem::text_segment, uint16_t((7 * 80 + 2) * 2 + 1), 0x4E);
  console::gotoxy(3, 8);
  console::cputs("Hi \"\x9A\"");
  const std::string want = "Hi \"\x9A\"";
  for (int i = 0; i < int(want.size()); ++i) {
    EXPECT_EQ(text_char(2 + i, 7), uint8_t(want[size_t(i)])) << i;
    EXPECT_EQ(text_attr(2 + i, 7), 0x07) << i;
  }
  EXPECT_EQ(text_char(1, 7), ' ');
  EXPECT_EQ(vga::cursor_col(), 2 + int(want.size()));
  EXPECT_EQ(vga::cursor_row(), 7);
  // The trace holds UTF-8 with quotes escaped, so the single byte 0x9A comes out as the two bytes
  // C3 9C.
  EXPECT_EQ(trace.lines(), std::vector<std::string>{"0 text \"Hi \\\"\xC3\x9C\\\"\""});
}

TEST_F(Input, GotoxyCountsFromOneAndIgnoresPlacesOffTheScreen) {
  // The order of the cases matters: (40, 12) puts the cursor at 39, 11, and the four calls after
  // it are off the screen and must leave it there.
  const struct {
    int col, row, want_col, want_row;
  } cases[] = {{1, 1, 0, 0},   {80, 25, 79, 24}, {40, 12, 39, 11}, {0, 5, 39, 11},
               {81, 5, 39, 11}, {5, 0, 39, 11},  {5, 26, 39, 11}};
  for (const auto& c : cases) {
    console::gotoxy(c.col, c.row);
    EXPECT_EQ(vga::cursor_col(), c.want_col) << c.col << "," << c.row;
    EXPECT_EQ(vga::cursor_row(), c.want_row) << c.col << "," << c.row;
  }
}

TEST_F(Input, CputsRunsOnToTheNextRowAndFollowsLineBreaks) {
  // Column 79 counted from one is the last but one, so "ab" just fills the row and the cursor
  // wraps to the next.
  console::gotoxy(79, 1);
  console::cputs("ab");
  EXPECT_EQ(text_char(78, 0), 'a');
  EXPECT_EQ(text_char(79, 0), 'b');
  EXPECT_EQ(vga::cursor_col(), 0);
  EXPECT_EQ(vga::cursor_row(), 1);
  console::gotoxy(10, 3);
  console::cputs("x\r\ny");
  EXPECT_EQ(text_char(9, 2), 'x');
  EXPECT_EQ(text_char(0, 3), 'y');
  // The last row stays the last: nothing is written below the screen.
  console::gotoxy(80, 25);
  console::cputs("zw");
  EXPECT_EQ(text_char(79, 24), 'z');
  EXPECT_EQ(vga::cursor_row(), 24);
  // 80 * 25 * 2 = 4000 is the first byte after the last cell.
  EXPECT_EQ(mem::peek(mem::text_segment, 80 * 25 * 2), 0) << "past the text screen";
}

TEST_F(Input, CprintfFormatsItsNumber) {
  TraceFile trace;
  console::gotoxy(1, 1);
  console::cprintf_int("%3d", 7);
  EXPECT_EQ(text_char(2, 0), '7');
  EXPECT_EQ(trace.lines(), std::vector<std::string>{"0 text \"  7\""});
}

TEST_F(Input, TextmodeSwitchesBackAndTraces) {
  TraceFile trace;
  vga::set_mode(vga::mode_13h);
  console::textmode();
  EXPECT_EQ(vga::mode(), vga::mode_text);
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{"0 mode 13h", "0 mode 3"}));
}

// --- mouse -----------------------------------------------------------------

TEST_F(Input, MouseResetCentresAndHidesThePointer) {
  mouse::move_to(10, 10);
  mouse::show();
  EXPECT_TRUE(mouse::pointer_visible());
  EXPECT_EQ(mouse::reset(), 2);
  EXPECT_FALSE(mouse::pointer_visible());
  mouse::State s = mouse::state();
  // The middle of the driver's range of 640 by 200.
  EXPECT_EQ(s.x, 320);
  EXPECT_EQ(s.y, 100);
  EXPECT_EQ(s.buttons, 0);
}

TEST_F(Input, ShowAndHideAreCounted) {
  mouse::show();
  EXPECT_TRUE(mouse::pointer_visible());
  mouse::show();  // already shown: the count does not go above visible
  mouse::hide();
  EXPECT_FALSE(mouse::pointer_visible());
  mouse::hide();
  mouse::show();
  EXPECT_FALSE(mouse::pointer_visible()) << "hidden twice, shown once";
  mouse::show();
  EXPECT_TRUE(mouse::pointer_visible());
}

TEST_F(Input, PointerStaysInsideTheDriverRange) {
  const struct {
    int x, y, want_x, want_y;
  } cases[] = {{-5, 300, 0, 199}, {700, -1, 639, 0}, {639, 199, 639, 199}, {123, 45, 123, 45}};
  for (const auto& c : cases) {
    mouse::move_to(c.x, c.y);
    EXPECT_EQ(mouse::current().x, c.want_x) << c.x;
    EXPECT_EQ(mouse::current().y, c.want_y) << c.y;
    // set_position obeys the same limits as move_to, so (-5, 300) ends at (0, 199) by either way.
    mouse::set_position(c.x, c.y);
    EXPECT_EQ(mouse::state().x, c.want_x) << c.x;
  }
}

TEST_F(Input, ClickBetweenTwoPollsIsNotLost) {
  mouse::button(0, true);
  mouse::button(0, false);
  mouse::button(1, true);
  // One query hands out one queued change: left down, left up, right down. With the queue empty,
  // the last state is repeated.
  EXPECT_EQ(mouse::state().buttons, 1);
  EXPECT_EQ(mouse::state().buttons, 0);
  EXPECT_EQ(mouse::state().buttons, 2);
  EXPECT_FALSE(mouse::has_queued_changes());
  EXPECT_EQ(mouse::state().buttons, 2);
}

TEST_F(Input, StateQueryLetsTheBackendHandOverAClick) {
  act_at(0, [] { mouse::button(0, true); });
  EXPECT_EQ(mouse::state().buttons, 1);
}

TEST_F(Input, PressAndReleaseCountsPerButton) {
  mouse::move_to(100, 50);
  mouse::button(0, true);
  mouse::button(0, false);
  mouse::move_to(200, 60);
  mouse::button(0, true);
  // Moves away after the second left press, so that the position given below must be that of the
  // press and not the pointer's.
  mouse::move_to(300, 70);
  mouse::button(1, true);

  mouse::PressInfo left = mouse::press_info(0);
  EXPECT_EQ(left.count, 2);
  EXPECT_EQ(left.x, 200) << "where the last press happened";
  EXPECT_EQ(left.y, 60);
  EXPECT_EQ(mouse::press_info(0).count, 0) << "the query clears the count";

  mouse::PressInfo released = mouse::release_info(0);
  EXPECT_EQ(released.count, 1);
  EXPECT_EQ(released.x, 100);
  EXPECT_EQ(released.y, 50);

  mouse::PressInfo right = mouse::press_info(1);
  EXPECT_EQ(right.count, 1);
  EXPECT_EQ(right.x, 300);
  EXPECT_EQ(mouse::release_info(1).count, 0);
}

TEST_F(Input, PressInfoGivesTheButtonsHeldNowOnceAChangeHasWaitedAQuarterSecond) {
  // A click taken on its press: the release waits for the next state query.
  mouse::button(1, true);
  mouse::button(1, false);
  ASSERT_EQ(mouse::state().buttons, 2);
  EXPECT_EQ(mouse::press_info(0).buttons, 2) << "at once the state still holds";
  machine::wait_ms(249);
  EXPECT_EQ(mouse::press_info(0).buttons, 2);
  machine::wait_ms(1);
  EXPECT_EQ(mouse::press_info(0).buttons, 0) << "released long ago";
  EXPECT_EQ(mouse::state().buttons, 0) << "the state query still takes the release in turn";
  EXPECT_FALSE(mouse::has_queued_changes());
}

TEST_F(Input, ResetForgetsPressCounts) {
  mouse::button(0, true);
  mouse::reset();
  EXPECT_EQ(mouse::press_info(0).count, 0);
}

TEST_F(Input, StoppedRunRefusesMouseQueries) {
  machine::set_stopping(StopReason::window_closed);
  // Mouse queries leave by the exception, where the keyboard answers with Escape, so code around
  // them must let a Stop through.
  EXPECT_THROW(mouse::state(), Stop);
  EXPECT_THROW(mouse::press_info(0), Stop);
  EXPECT_THROW(mouse::release_info(1), Stop);
}

// --- key names -------------------------------------------------------------

TEST(Keys, Names) {
  // Keys without a character have ch 0 and are known by scan code alone. The function keys count
  // up from 59, so f5 is 59 + 4 = 63.
  const struct {
    const char* name;
    uint8_t ch, scan;
  } cases[] = {{"up", 0, 72},    {"down", 0, 80},  {"left", 0, 75},       {"right", 0, 77},
               {"home", 0, 71},  {"end", 0, 79},   {"pgup", 0, 73},       {"pgdn", 0, 81},
               {"ins", 0, 82},   {"del", 0, 83},   {"enter", 13, 28},     {"esc", 27, 1},
               {"backspace", 8, 14}, {"tab", 9, 15}, {"space", 32, 57},   {"f1", 0, 59},
               {"f5", 0, 63},    {"f10", 0, 68}};
  for (const auto& c : cases) {
    auto k = keys::named(c.name);
    ASSERT_TRUE(k.has_value()) << c.name;
    EXPECT_EQ(k->ch, c.ch) << c.name;
    EXPECT_EQ(k->scan, c.scan) << c.name;
  }
  // Names match exactly: no synonyms, no blanks, and function keys from f1 to f10.
  for (const char* unknown : {"", "f11", "f0", "return", "escape", "up "})
    EXPECT_FALSE(keys::named(unknown).has_value()) << unknown;
}

TEST(Keys, Characters) {
  // The scan code is that of the physical key, so a and A share 30. Control characters 1 to 26 get
  // their letter's key, 1 that of a and 26 that of z, while 27 is the Escape key.
  const struct {
    unsigned char c;
    uint8_t scan;
  } cases[] = {{'a', 30}, {'A', 30}, {'m', 50}, {'z', 44}, {'Q', 16}, {'1', 2},  {'9', 10},
               {'0', 11}, {' ', 57}, {27, 1},   {1, 30},   {26, 44}};
  for (const auto& c : cases) {
    keyboard::Key k = keys::for_char(c.c);
    EXPECT_EQ(k.ch, c.c) << int(c.c);
    EXPECT_EQ(k.scan, c.scan) << int(c.c);
  }
}

}  // namespace
}  // namespace platform
