// The characters' portraits: each in a palette of its own that keeps the
// colours the scene draws with, a calm band under the bust where the talk
// and the answers read, and the marks where the answer screen's leave and
// repeat zones lie.
#include "tools/datagen/portraits/character_portraits.h"

#include <gtest/gtest.h>

#include <set>

#include "tools/datagen/picture_writers.h"

namespace {

namespace portraits = datagen::portraits;

int brightness(const lib::Palette& p, int i) { return p[size_t(3 * i)] + p[size_t(3 * i + 1)] + p[size_t(3 * i + 2)]; }

TEST(CharacterPortraits, KeepTheSceneReadable) {
  std::set<std::vector<uint8_t>> pictures;
  for (int n : portraits::character_portrait_numbers()) {
    SCOPED_TRACE(n);
    EXPECT_NE(n, 37) << "the slider lock's pictures";
    EXPECT_NE(n, 38);
    const auto p = portraits::paint_character_portrait(n);
    EXPECT_NO_THROW(datagen::mcp_picture_file(p.picture, p.palette)) << "it packs into one buffer";
    pictures.insert(p.picture.pixels);
    EXPECT_EQ(brightness(p.palette, 0), 0);
    for (int bright : {15, 255}) EXPECT_GE(brightness(p.palette, bright), 170) << bright;

    // Each row of the band one colour; under the answers (y 170 to 199) far
    // enough from black and from white that both read on it.
    for (int y = portraits::text_band_top; y < 200; ++y) {
      const int row_colour = p.picture.at(0, y);
      for (int x = 0; x < 320; ++x) ASSERT_EQ(p.picture.at(x, y), row_colour) << x << ", " << y;
      const int b = brightness(p.palette, row_colour);
      EXPECT_LE(b, 110) << "a dark band, y " << y;
      if (y >= 170) {
        EXPECT_GE(b, 45) << "black answers read, y " << y;
        EXPECT_LE(b, brightness(p.palette, 255) - 90) << "white answers read, y " << y;
      }
    }

    // Bright marks inside the zones: leave at x above 276, repeat below 43, y 82 to 126.
    auto bright_pixels = [&](int x0, int x1) {
      int count = 0;
      for (int y = 82; y <= 126; ++y)
        for (int x = x0; x <= x1; ++x) count += brightness(p.palette, p.picture.at(x, y)) > 120;
      return count;
    };
    EXPECT_GE(bright_pixels(277, 319), 60) << "the leave mark";
    EXPECT_GE(bright_pixels(0, 42), 60) << "the repeat mark";
    EXPECT_LE(bright_pixels(60, 102), bright_pixels(277, 319)) << "the marks stand out from the backdrop";
  }
  EXPECT_EQ(pictures.size(), portraits::character_portrait_numbers().size()) << "every character looks different";
  EXPECT_THROW(portraits::paint_character_portrait(37), std::invalid_argument);
}

}  // namespace
