// The ending's pictures as the ending uses them: the wraith only inside the
// places its frames are cut from, the two pages of the dawn meeting at
// column 200 with colour 0 where the other shows, the palettes each picture
// is shown in, the seam of light the slide repeats; and the painting tools
// under them: polygons, ramp palettes and the choice of a ramp's entry.
#include "tools/datagen/ending/ending_pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "tools/datagen/ending/scene_painting.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"

namespace datagen::ending {
namespace {

class EndingPictureFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (int n = 1; n <= picture_count; ++n) pictures[size_t(n)] = paint_picture(n, {});
  }
  static const EndingPicture& picture(int n) { return pictures[size_t(n)]; }
  static inline std::array<EndingPicture, picture_count + 1> pictures{};
};

bool inside(const Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

TEST_F(EndingPictureFiles, EachFitsItsFile) {
  for (int n = 1; n <= picture_count; ++n) {
    SCOPED_TRACE(n);
    EXPECT_NO_THROW(mcp_picture_file(picture(n).picture, picture(n).palette));
  }
}

TEST_F(EndingPictureFiles, TheWraithLiesOnlyInsideThePlacesItsFramesAreCutFrom) {
  const Canvas& sheet = picture(2).picture;
  std::array<int, 5> painted{};
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x) {
      if (sheet.at(x, y) == 0) continue;
      int place = -1;
      for (size_t p = 0; p < wraith_places.size(); ++p)
        if (inside(wraith_places[p], x, y)) place = int(p);
      ASSERT_GE(place, 0) << "a pixel outside every place at " << x << ", " << y;
      ++painted[size_t(place)];
    }
  for (size_t p = 0; p < wraith_places.size(); ++p)
    EXPECT_GT(painted[p], wraith_places[p].w * wraith_places[p].h / 3) << "place " << p;
  // Every frame the ending cuts shows some of the wraith, the last ones only its right part.
  const Rect frames[] = {{1, 1, 31, 37},   {33, 1, 42, 49},   {78, 1, 52, 70},  {132, 1, 90, 92},
                         {0, 72, 131, 120}, {17, 72, 114, 120}, {45, 72, 86, 120}, {87, 72, 44, 120},
                         {108, 72, 23, 120}};
  for (const Rect& f : frames) {
    int shown = 0;
    for (int y = f.y; y < f.y + f.h; ++y)
      for (int x = f.x; x < f.x + f.w; ++x) shown += sheet.at(x, y) != 0;
    EXPECT_GT(shown, 0) << "the frame cut at " << f.x << ", " << f.y;
  }
}

TEST_F(EndingPictureFiles, TheTwoPagesOfTheDawnMeetAtTheirBorderColumn) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const bool left = x <= first_page_last_column;
      ASSERT_EQ(picture(3).picture.at(x, y) != 0, left) << "the first page at " << x << ", " << y;
      ASSERT_EQ(picture(4).picture.at(x, y) != 0, !left) << "the second page at " << x << ", " << y;
    }
}

TEST_F(EndingPictureFiles, EachIsPaintedInThePaletteItIsShownIn) {
  for (int n = 1; n <= picture_count; ++n) {
    SCOPED_TRACE(n);
    const lib::Palette& shown_in = n <= 4 ? hall_palette() : n <= 6 ? palette::game_palette() : homecoming_palette();
    EXPECT_EQ(picture(n).palette, shown_in);
  }
  for (const lib::Palette* own : {&hall_palette(), &homecoming_palette()}) {
    EXPECT_EQ((*own)[0] + (*own)[1] + (*own)[2], 0) << "entry 0 black: the screen is cleared with it";
    EXPECT_NE(*own, palette::game_palette());
  }
  EXPECT_NE(hall_palette(), homecoming_palette());
}

// Entries past the ramps are black: a picture that took one would show a
// hole in its colours.
TEST_F(EndingPictureFiles, OwnPalettePicturesUseOnlyTheirRamps) {
  for (int n : {1, 2, 3, 4, 7, 8, 9, 10, 11, 12}) {
    SCOPED_TRACE(n);
    const lib::Palette& p = picture(n).palette;
    for (uint8_t v : picture(n).picture.pixels) {
      if (v == 0) continue;
      ASSERT_GT(p[size_t(3 * v)] + p[size_t(3 * v + 1)] + p[size_t(3 * v + 2)], 0) << "entry " << int(v);
    }
  }
}

TEST_F(EndingPictureFiles, TheSeamOfLightIsTheBrightestOfTheHall) {
  const EndingPicture& hall = picture(1);
  auto brightness = [&](int x0, int x1) {
    double sum = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = x0; x <= x1; ++x) {
        const uint8_t v = hall.picture.at(x, y);
        sum += hall.palette[size_t(3 * v)] + hall.palette[size_t(3 * v + 1)] + hall.palette[size_t(3 * v + 2)];
      }
    return sum / (200.0 * (x1 - x0 + 1));
  };
  const double seam = brightness(seam_first_column, seam_last_column);
  EXPECT_GT(seam, 2 * brightness(0, seam_first_column - 1));
  EXPECT_GT(seam, 2 * brightness(seam_last_column + 1, 319));
}

// --- The painting tools -----------------------------------------------------------------

int count(const ColourImage& img, Rgb c) {
  int n = 0;
  for (const Rgb& p : img.pixels) n += p.r == c.r && p.g == c.g && p.b == c.b;
  return n;
}

TEST(ScenePainting, APolygonCoversThePixelCentresInsideIt) {
  const Rgb ink{63, 0, 0};
  struct Case {
    const char* label;
    std::vector<Point> corners;
    int covered;
  };
  const Case cases[] = {
      {"a square on pixel edges", {{2, 2}, {12, 2}, {12, 7}, {2, 7}}, 50},
      {"a right triangle: centres inside or on its long side", {{0, 0}, {10, 0}, {0, 10}}, 55},
      {"reaching past the picture", {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, 25},
      {"two corners only", {{0, 0}, {10, 10}}, 0},
  };
  for (const Case& c : cases) {
    ColourImage img(20, 20, {0, 0, 0});
    fill_polygon(img, c.corners, ink);
    EXPECT_EQ(count(img, ink), c.covered) << c.label;
  }
}

TEST(ScenePainting, ARampPaletteRunsFromDarkToLightAfterBlack) {
  const RampSpec ramps[] = {{{0, 0, 10}, {0, 0, 40}, 4}, {{20, 20, 20}, {20, 20, 20}, 1}};
  const RampPalette p = ramp_palette(ramps);
  EXPECT_EQ(p.used, 6);
  const int blues[] = {0, 10, 20, 30, 40};
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(p.colours[size_t(3 * i + 2)], blues[i]) << "entry " << i;
  EXPECT_EQ(p.colours[15], 20);
  EXPECT_EQ(p.colours[18], 0) << "past the ramps: black";
  const RampSpec too_many[] = {{{0, 0, 0}, {63, 63, 63}, 100}, {{0, 0, 0}, {63, 63, 63}, 92}};
  EXPECT_THROW(ramp_palette(too_many), std::invalid_argument) << "192 entries: one past the one-byte codes";
}

TEST(ScenePainting, EachColourTakesItsNearestEntryAndNeverTheTransparentOne) {
  const RampSpec ramps[] = {{{10, 0, 0}, {40, 0, 0}, 4}, {{0, 30, 0}, {0, 60, 0}, 2}};
  const RampPalette p = ramp_palette(ramps);
  ColourImage img(4, 1, {0, 0, 0});
  img.set(1, 0, {30, 0, 0});
  img.set(2, 0, {0, 58, 2});
  img.set(3, 0, {21, 1, 0});
  const Canvas c = quantise(img, p);
  EXPECT_EQ(c.pixels, (std::vector<uint8_t>{1, 3, 6, 2})) << "black takes the darkest red, not entry 0";
}

}  // namespace
}  // namespace datagen::ending
