// The companion programs' frame wipes and reveals, ring by ring, and the
// palette save and restore.
#include "companions/common/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lib/dissolve.h"
#include "lib/video.h"
#include "platform/memory.h"
#include "platform/vga.h"
#include "support/screen_watch.h"

namespace {

using test_support::pixel_of;
using test_support::ScreenPicture;

constexpr uint8_t start_colour = 0x77;
constexpr uint64_t ms = 1000000;

uint16_t seg_of(int n) { return lib::surface_segment(lib::ScreenBufferId(n)); }

// Buffer 5 holds a picture in which every pixel differs from the screen's.
uint8_t picture_pixel(int x, int y) { return uint8_t((x * 7 + y * 3) % 100 + 1); }

class Wipes : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    platform::mem::fill(platform::mem::vga_segment, 0, start_colour, 0x10000);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) lib::write_pixel(seg_of(5), lib::pixel_offset(x, y), picture_pixel(x, y));
    lib::select_source(2);
    lib::select_target(3);
  }

  // Whether step j of a wipe writes pixel (x, y): inward, ring j; outward,
  // columns 99 - j and 220 + j and rows 99 - j and 100 + j from column j + 1 to 318 - j.
  static bool writes(bool outward, int j, int x, int y) {
    int k = outward ? 99 - j : j;
    int first = outward ? j + 1 : k, last = outward ? 318 - j : 319 - k;
    return x == k || x == 319 - k || ((y == k || y == 199 - k) && x >= first && x <= last);
  }

  // The screen after steps 0 to `step`: what the wipe writes where it has written, else the start colour.
  static void expect_stage(const ScreenPicture& got, bool outward, int step,
                           const std::function<uint8_t(int, int)>& written) {
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        bool done = false;
        for (int j = 0; j <= step && !done; ++j) done = writes(outward, j, x, y);
        ASSERT_EQ(pixel_of(got, x, y), done ? written(x, y) : start_colour) << "step " << step << " at " << x << ", " << y;
      }
  }
};

TEST_F(Wipes, EachWipeDrawsOneRingAStepAndPausesAfterIt) {
  struct Case {
    const char* label;
    std::function<void()> run;
    std::function<uint8_t(int, int)> final_pixel;
    bool outward;
  };
  const std::vector<Case> cases = {
      {"wipe to colour", [] { companions::wipe_to_colour(9, 2); }, [](int, int) { return uint8_t(9); }, false},
      {"reveal inward", [] { companions::reveal_inward(2); }, picture_pixel, false},
      {"reveal outward", [] { companions::reveal_outward(2); }, picture_pixel, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    test_support::ScreenWatch& watch = test_support::watch_screen();
    c.run();
    // One stage a pause: 100 of them, two milliseconds each.
    ASSERT_EQ(watch.stages.size(), 100u);
    EXPECT_GE(watch.clock_ns, 200 * ms);
    EXPECT_LT(watch.clock_ns, 201 * ms);
    for (int step : {0, 1, 50, 98, 99}) expect_stage(watch.stages[size_t(step)], c.outward, step, c.final_pixel);
    EXPECT_EQ(test_support::screen_now(), watch.stages[99]);
    EXPECT_EQ(lib::source_seg, seg_of(2)) << "no selection changes";
    EXPECT_EQ(lib::target_seg, seg_of(3));
  }
}

TEST_F(Wipes, TheOutwardRevealLeavesTheEndsOfTheMiddleRowsForItsLastStep) {
  test_support::ScreenWatch& watch = test_support::watch_screen();
  companions::reveal_outward(1);
  ASSERT_EQ(watch.stages.size(), 100u);
  const ScreenPicture& t0 = watch.stages[0];
  EXPECT_EQ(pixel_of(t0, 1, 99), picture_pixel(1, 99));
  EXPECT_EQ(pixel_of(t0, 318, 99), picture_pixel(318, 99));
  EXPECT_EQ(pixel_of(t0, 0, 99), start_colour);
  EXPECT_EQ(pixel_of(t0, 319, 100), start_colour);
  EXPECT_EQ(pixel_of(watch.stages[98], 0, 99), start_colour);
  EXPECT_EQ(pixel_of(watch.stages[99], 0, 99), picture_pixel(0, 99));
}

TEST_F(Wipes, AStepDelayOfZeroStillPassesEveryRing) {
  companions::wipe_to_colour(4, 0);
  EXPECT_EQ(test_support::screen_now(), ScreenPicture(64000, 4));
  EXPECT_EQ(backend->clock_ns, 0u) << "no pause at all";
}

TEST_F(Wipes, ThePaletteIsSavedAndRestoredWithoutTheDac) {
  for (size_t i = 0; i < 768; ++i) lib::palette_loaded[i] = uint8_t(i % 60 + 1);
  const lib::Palette loaded = lib::palette_loaded;
  lib::apply_palette();
  const uint64_t dac = platform::vga::dac_version();
  companions::save_palette();
  EXPECT_EQ(lib::palette_work, loaded);
  lib::palette_loaded.fill(3);
  companions::restore_palette();
  EXPECT_EQ(lib::palette_loaded, loaded);
  EXPECT_EQ(platform::vga::dac_version(), dac) << "the DAC is not touched";

  // A fade between the two works on the saved copy: the restore then brings back black.
  companions::save_palette();
  lib::fade_out();
  companions::restore_palette();
  EXPECT_EQ(lib::palette_loaded, lib::Palette{});
}

}  // namespace
