// Both screen wipes pixel by pixel: buffer 5 holds a pattern that names each
// pixel's place, the screen starts in a colour of its own, and every screen
// pixel is compared with the one the wipe must have put there (or must
// have left alone).
#include "game/view/screen_wipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "lib/video.h"
#include "support/test_backend.h"

namespace {

constexpr uint8_t untouched = 0xEE;

uint8_t pattern(int x, int y) { return uint8_t((x * 7 + y * 13) % 251 + 1); }

uint8_t* surface(lib::ScreenBufferId id) { return lib::surface_base(lib::surface_segment(id)); }

class ScreenWipes : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) surface(5)[y * 320 + x] = pattern(x, y);
    std::fill_n(surface(lib::BUFFER_SCREEN), 64000, untouched);
  }

  // The source pixel each screen pixel must show, or nothing where the wipe
  // must leave the screen alone; compared everywhere.
  template <typename Source>
  void expect_screen(Source source) {
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        const std::optional<std::pair<int, int>> from = source(x, y);
        const uint8_t want = from ? pattern(from->first, from->second) : untouched;
        if (surface(lib::BUFFER_SCREEN)[y * 320 + x] != want && ++wrong <= 5)
          ADD_FAILURE() << "screen (" << x << ", " << y << ")";
      }
    EXPECT_EQ(wrong, 0);
  }
};

TEST_F(ScreenWipes, PixelDoublingShowsTheViewAtHalfResolution) {
  game::screen_wipe(game::wipe_pixel_doubling);
  expect_screen([](int x, int y) -> std::optional<std::pair<int, int>> {
    if (x < 32 || x > 207 || y > 119) return std::nullopt;
    return std::pair{x - (x % 2), y - (y % 2)};
  });
}

// Which source row lands on screen row y, and whether y is a doubled row's
// second copy; -1 below the 119 rows.
struct ScreenRow {
  int source;
  bool second_copy;
};
ScreenRow enlarged_row(int y) {
  int screen_y = 0;
  for (int r = 0; r < 112; ++r) {
    if (screen_y++ == y) return {r, false};
    const bool doubled = r == 10 || r == 20 || r == 30 || r == 40 || r == 50 || r == 60 || r == 80;
    if (doubled && screen_y++ == y) return {r, true};
  }
  return {-1, false};
}

TEST_F(ScreenWipes, EnlargementWidensEvery22ndColumnAndSevenRows) {
  game::screen_wipe(game::wipe_enlargement);
  expect_screen([](int x, int y) -> std::optional<std::pair<int, int>> {
    const ScreenRow row = enlarged_row(y);
    if (row.source < 0 || x < 32 || x > 206) return std::nullopt;
    // Each run of 23 screen columns holds 22 source columns and the last again.
    const int run = (x - 32) / 23, within = (x - 32) % 23;
    const bool extra = within == 22;
    if (extra && row.second_copy) return std::nullopt;  // the first copy only
    const int c = run * 22 + (extra ? 21 : within);
    return std::pair{36 + c, 4 + row.source};
  });
}

TEST_F(ScreenWipes, EnlargementPlacesAsItsTableSays) {
  game::screen_wipe(game::wipe_enlargement);
  const uint8_t* screen = surface(lib::BUFFER_SCREEN);
  auto at = [&](int x, int y) { return screen[y * 320 + x]; };
  EXPECT_EQ(at(53, 0), pattern(57, 4)) << "source column 21 ...";
  EXPECT_EQ(at(54, 0), pattern(57, 4)) << "... written twice";
  EXPECT_EQ(at(55, 0), pattern(58, 4));
  EXPECT_EQ(at(32, 11), pattern(36, 4 + 10)) << "row 10's second copy";
  EXPECT_EQ(at(32, 12), pattern(36, 4 + 11)) << "row 11 one lower";
  EXPECT_EQ(at(54, 11), untouched) << "the second copy has no extra column";
  EXPECT_EQ(at(32, 76), pattern(36, 4 + 70)) << "row 70, after six doubled rows, is written once";
  EXPECT_EQ(at(32, 77), pattern(36, 4 + 71));
  EXPECT_EQ(at(206, 118), pattern(36 + 167, 4 + 111)) << "the last pixel";
  EXPECT_EQ(at(207, 118), untouched);
  EXPECT_EQ(at(32, 119), untouched);
}

TEST_F(ScreenWipes, OtherKindsDrawNothing) {
  for (int kind : {0, 3, -1, 258}) {
    game::screen_wipe(kind);
    EXPECT_TRUE(std::all_of(surface(lib::BUFFER_SCREEN), surface(lib::BUFFER_SCREEN) + 64000,
                            [](uint8_t p) { return p == untouched; }))
        << kind;
  }
}

}  // namespace
