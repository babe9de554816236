// The companion programs' picture effects as pixel cases over the screen
// and the buffers: the zoom's stages and scrolls, the drip, the blind wipe,
// the starfield and its stars.
#include "companions/common/picture_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lib/pointer.h"
#include "lib/random.h"
#include "lib/video.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/vga.h"
#include "support/mouse_at_polls.h"
#include "support/screen_watch.h"

namespace {

using test_support::pixel_of;
using test_support::ScreenPicture;

constexpr uint8_t start_colour = 0xEE;
constexpr uint64_t ms = 1000000;

uint16_t seg_of(int n) { return lib::surface_segment(lib::ScreenBufferId(n)); }
ScreenPicture buffer_picture(int n) {
  const uint8_t* p = lib::surface_base(seg_of(n));
  return ScreenPicture(p, p + 64000);
}

// Buffer 1's picture: colour 5 at (0, 0), a different colour nearly everywhere else.
uint8_t source_pixel(int x, int y) { return uint8_t((x + 3 * y) % 200 + 5); }

class Effects : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    platform::mouse::clear();
    lib::pointer_reset();
    platform::mem::fill(platform::mem::vga_segment, 0, start_colour, 0x10000);
    platform::mem::fill(seg_of(5), 0, 0x99, 0x10000);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) lib::write_pixel(seg_of(1), lib::pixel_offset(x, y), source_pixel(x, y));
  }
};

// ---- the zoom ----

// Buffer 5 after a stage: the quarter or the half picture of buffer 1 over colour 0.
ScreenPicture shrunk(int step) {
  ScreenPicture p(64000, 0);
  int columns = 320 / step, rows = step == 4 ? 49 : 99, x0 = step == 4 ? 120 : 79, y0 = step == 4 ? 77 : 52;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) p[size_t((y0 + r) * 320 + x0 + c)] = source_pixel(c * step, r * step);
  return p;
}

TEST_F(Effects, TheZoomShowsItsTwoStagesThroughBufferFive) {
  struct Case {
    const char* label;
    int kind;
    int first_step, second_step;
  };
  for (Case c : {Case{"in", companions::ZOOM_IN, 4, 2}, Case{"out", companions::ZOOM_OUT, 2, 4}}) {
    SCOPED_TRACE(c.label);
    SetUp();
    test_support::ScreenWatch& watch = test_support::watch_screen();
    companions::show_zoom_effect(c.kind);
    ASSERT_EQ(watch.frames.size(), 2u);
    EXPECT_EQ(watch.frames[0], shrunk(c.first_step));
    EXPECT_EQ(watch.frames[1], shrunk(c.second_step));
    EXPECT_EQ(buffer_picture(5), shrunk(c.second_step));
    EXPECT_GE(watch.clock_ns, 100 * ms) << "two pauses of 50";
    EXPECT_LT(watch.clock_ns, 101 * ms);
  }
  // The stages' corner pixels, as a person would check them.
  EXPECT_EQ(pixel_of(shrunk(4), 120, 77), 5);
  EXPECT_EQ(pixel_of(shrunk(2), 79, 52), 5);
  EXPECT_EQ(pixel_of(shrunk(2), 78, 52), 0);
  EXPECT_EQ(pixel_of(shrunk(2), 239, 150), 0);
}

TEST_F(Effects, EveryZoomKindStartsWithTheLeftPressQuery) {
  for (int kind : {int(companions::ZOOM_IN), int(companions::ZOOM_OUT), 4, -1}) {
    SCOPED_TRACE(kind);
    platform::mouse::button(0, true);
    platform::mouse::button(0, false);
    platform::mouse::button(1, true);
    companions::show_zoom_effect(kind);
    EXPECT_EQ(lib::pointer_press_count, 1);
    lib::pointer_left_press_info();
    EXPECT_EQ(lib::pointer_press_count, 0) << "the zoom's query cleared the count";
    platform::mouse::clear();
  }
  const ScreenPicture before = test_support::screen_now();
  companions::show_zoom_effect(4);
  EXPECT_EQ(test_support::screen_now(), before) << "an unknown kind draws nothing";
}

// The screen after a scroll that a left press at mouse poll `press_at` ended
// (poll 1 is the query the effect starts with, then one a step).
ScreenPicture scrolled(int kind, int press_at) {
  test_support::mouse_at_polls({{press_at, 0, true}});
  companions::show_zoom_effect(kind);
  return test_support::screen_now();
}

TEST_F(Effects, TheColumnScrollMovesThePictureLeftColumnByColumnUntilALeftPress) {
  struct Case {
    const char* label;
    int press_at;
    int moved;  // screen columns 0 .. moved - 1 hold the next column of buffer 1
  };
  for (Case c : {Case{"ten columns", 11, 10}, Case{"a whole sweep and five columns", 1 + 319 + 5, 5}}) {
    SCOPED_TRACE(c.label);
    ScreenPicture got = scrolled(companions::ZOOM_SCROLL_COLUMNS, c.press_at);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        ASSERT_EQ(pixel_of(got, x, y), source_pixel(x < c.moved ? x + 1 : x, y)) << x << ", " << y;
  }
}

TEST_F(Effects, TheHalvesScrollShiftsEverySecondColumnAndDissolvesAfterShift300) {
  ScreenPicture got = scrolled(companions::ZOOM_SCROLL_HALVES, 4);  // shifts 0, 1 and 2
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      int from = x;
      if (x % 2 == 0) from = x <= 316 ? x + 2 : x + 1;
      ASSERT_EQ(pixel_of(got, x, y), source_pixel(from, y)) << x << ", " << y;
    }
  const ScreenPicture picture = buffer_picture(1);
  EXPECT_NE(scrolled(companions::ZOOM_SCROLL_HALVES, 1 + 300), picture) << "shifts 0 to 299";
  EXPECT_EQ(scrolled(companions::ZOOM_SCROLL_HALVES, 1 + 301), picture) << "shift 300, then the dissolve";
}

// ---- the drip ----

TEST_F(Effects, TheDripGrowsEachColumnFromTheTopAndEndsEqualToItsSource) {
  lib::seed_random(7);
  test_support::ScreenWatch& watch = test_support::watch_screen();
  watch.wants_stages = true;
  companions::drip_reveal(1);
  ASSERT_GE(watch.stages.size(), 40u);
  std::vector<int> height(320, 0);
  for (size_t s = 0; s < watch.stages.size(); ++s) {
    for (int x = 0; x < 320; ++x) {
      int h = 0;
      while (h < 200 && pixel_of(watch.stages[s], x, h) == source_pixel(x, h)) ++h;
      for (int y = h; y < 200; ++y) ASSERT_EQ(pixel_of(watch.stages[s], x, y), start_colour) << "pass " << s << " " << x;
      int grew = h - height[size_t(x)];
      if (s == 0) ASSERT_TRUE(h >= 1 && h <= 9) << "column " << x << ": " << h;
      else ASSERT_TRUE(grew >= 0 && grew <= 4) << "pass " << s << " column " << x << ": " << grew;
      height[size_t(x)] = h;
    }
  }
  EXPECT_EQ(test_support::screen_now(), buffer_picture(1));
  EXPECT_TRUE(std::all_of(companions::drip_heights.begin(), companions::drip_heights.end(),
                          [](int16_t h) { return h == 200; }));
}

// ---- the blind wipe ----

// The columns that pass p (1 to 20) copies.
std::vector<int> pass_columns(bool from_right, int p) {
  std::vector<int> out;
  for (int k = 0; k < 16; ++k) out.push_back(from_right ? 319 - 20 * k - (p - 1) : 20 * k + (p - 1));
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<int> columns_changed(const ScreenPicture& before, const ScreenPicture& after) {
  std::vector<int> out;
  for (int x = 0; x < 320; ++x)
    for (int y = 0; y < 200; ++y)
      if (pixel_of(before, x, y) != pixel_of(after, x, y)) {
        out.push_back(x);
        break;
      }
  return out;
}

TEST_F(Effects, TheBlindWipeCopiesOneColumnOfEachStripAfterEachOfTwentyRetraces) {
  for (bool from_right : {false, true}) {
    SCOPED_TRACE(from_right ? "from the right" : "from the left");
    SetUp();
    const ScreenPicture start = test_support::screen_now();
    // A millisecond into a refresh, so that every wait runs to the next retrace.
    test_support::ScreenWatch& watch = test_support::watch_screen(1 * ms);
    companions::blind_wipe(1, from_right ? 1 : 0, 0);
    EXPECT_EQ(watch.clock_ns / platform::vga::refresh_ns, 20u) << "exactly 20 retrace waits";
    // The waits of passes 2 to 20 each see what the passes before drew.
    ASSERT_EQ(watch.stages.size(), 19u);
    EXPECT_EQ(columns_changed(start, watch.stages[0]), pass_columns(from_right, 1));
    EXPECT_EQ(columns_changed(watch.stages[18], test_support::screen_now()), pass_columns(from_right, 20));
    EXPECT_EQ(test_support::screen_now(), buffer_picture(1));
    for (int x : pass_columns(from_right, 1))
      for (int y = 0; y < 200; ++y) ASSERT_EQ(pixel_of(watch.stages[0], x, y), source_pixel(x, y));
  }
  EXPECT_EQ(pass_columns(true, 1).back(), 319);
  EXPECT_EQ(pass_columns(true, 20).front(), 0);
}

TEST_F(Effects, TheBlindWipeClearsItsSourceFirstOnlyForAPositiveSignedByte) {
  struct Case {
    uint8_t clear_first;
    bool clears;
  };
  for (Case c : {Case{1, true}, Case{0x7F, true}, Case{0, false}, Case{0x80, false}, Case{0xFF, false}}) {
    SCOPED_TRACE(int(c.clear_first));
    SetUp();
    const ScreenPicture picture = buffer_picture(1);
    companions::blind_wipe(1, 0, c.clear_first);
    EXPECT_EQ(buffer_picture(1), c.clears ? ScreenPicture(64000, 0) : picture);
    EXPECT_EQ(test_support::screen_now(), buffer_picture(1));
  }
}

// ---- the starfield ----

TEST_F(Effects, AStarIsNeverPlottedOverAColourAbove140) {
  struct Case {
    const char* label;
    int x, y;
    uint8_t under;
    uint16_t offset;
    bool writes;
  };
  const std::vector<Case> cases = {
      {"over 140", 10, 10, 140, 3210, true},  {"over 141", 10, 10, 141, 3210, false},
      {"over 0", 0, 0, 0, 0, true},           {"over 255", 5, 0, 255, 5, false},
      {"past column 319", 320, 0, 0, 320, true}, {"past the last row", 0, 205, 0, 64, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    lib::write_pixel(platform::mem::vga_segment, c.offset, c.under);
    companions::plot_star(c.x, c.y, 9);
    EXPECT_EQ(lib::read_pixel(platform::mem::vga_segment, c.offset), c.writes ? 9 : c.under);
  }
}

TEST_F(Effects, TheStarfieldRunsBehindBrightPixelsUntilAButtonIsPressedAndReleased) {
  lib::seed_random(3);
  platform::mem::fill(platform::mem::vga_segment, 0, 0, 64000);
  for (int y = 0; y < 200; ++y)
    for (int x = 160; x < 320; ++x) lib::write_pixel(platform::mem::vga_segment, lib::pixel_offset(x, y), uint8_t(141 + x % 100));
  test_support::MouseAtPolls& mouse = test_support::mouse_at_polls({{40, 1, true}, {45, 1, false}});
  companions::run_starfield();
  EXPECT_EQ(mouse.mouse_polls, 45) << "one poll a frame until the press, then polls until the release";
  EXPECT_GE(mouse.clock_ns, 39 * platform::vga::refresh_ns) << "a retrace a frame";
  EXPECT_EQ(lib::pointer_button_state, 0);
  const ScreenPicture got = test_support::screen_now();
  int lit = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      if (x >= 160) ASSERT_EQ(pixel_of(got, x, y), 141 + x % 100) << "stars pass behind";
      else ASSERT_LE(pixel_of(got, x, y), 15) << x << ", " << y;
      lit += x < 160 && pixel_of(got, x, y) != 0;
    }
  EXPECT_GT(lit, 0);
  for (const companions::Star& s : companions::stars) {
    ASSERT_TRUE(s.x >= 0 && s.x <= 319) << s.x;
    ASSERT_TRUE(s.y >= 0 && s.y <= 199) << s.y;
  }
}

}  // namespace
