// The message screens' pictures: calm fields of middle darkness wherever the
// game types its white lines with their black shadows, the yes and no
// fields where the answers' rows lie, view-window pictures that let the view
// show where they mean to, and portraits whose own palettes keep the
// entries the game draws with.
#include "tools/datagen/screens/screen_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tools/datagen/font_source.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/screens/own_palette.h"

namespace datagen::screens {
namespace {

std::vector<uint8_t> font() {
  static const auto bytes =
      read_font_source(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data/fonts/z66.txt");
  return bytes;
}

double brightness(const lib::Palette& p, uint8_t i) {
  return 0.3 * p[size_t(3 * i)] + 0.59 * p[size_t(3 * i + 1)] + 0.11 * p[size_t(3 * i + 2)];
}

// The darkest and brightest pixel inside r.
std::pair<double, double> brightness_range(const Canvas& c, const lib::Palette& p, Rect r) {
  double lo = 64, hi = -1;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      const double b = brightness(p, c.at(x, y));
      lo = std::min(lo, b);
      hi = std::max(hi, b);
    }
  return {lo, hi};
}

TEST(ScreenPictures, TheFieldsUnderTheTypedLinesAreCalmAndOfMiddleDarkness) {
  const auto f = font();
  struct Case {
    const char* what;
    Canvas picture;
    Rect text;  // where the lines go, with their shadows
  };
  const std::vector<Case> cases = {
      {"scroll: x 25 to 300, nine lines from y 24", scroll_background(), {25, 24, 276, 90}},
      {"dialog panel: x 6 to 316, six lines from screen row 126", dialog_panel(), {6, 5, 311, 48}},
      {"tablet: x 16 to 198, thirteen lines from y 10", riddle_tablet(f), {16, 10, 183, 105}},
      {"tablet: the answer typed to end at x 180 on row 128", riddle_tablet(f), {132, 128, 56, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto [lo, hi] = brightness_range(c.picture, palette::game_palette(), c.text);
    EXPECT_GE(lo, 6.0) << "a black shadow still shows";
    EXPECT_LE(hi, 36.0) << "white text still shows";
    EXPECT_LE(hi - lo, 14.0) << "calm";
  }
}

TEST(ScreenPictures, TheBackgroundsHaveTheSizesTheScreensRead) {
  EXPECT_EQ(raw_picture_file(scroll_background()).size(), 64000u);
  EXPECT_EQ(raw_picture_file(riddle_tablet(font())).size(), 64000u);
  EXPECT_EQ(raw_picture_file(dialog_panel()).size(), 320u * 58u);
  EXPECT_EQ(raw_picture_file(yes_no_panel(font())).size(), 320u * 57u);
}

TEST(ScreenPictures, TheYesAndNoFieldsLieOnTheRowsThatAnswer) {
  const Canvas c = yes_no_panel(font());
  // Screen rows 134 to 146 answer yes, 150 to 162 no; the picture starts at row 121.
  struct Field {
    int first, last;
    palette::Ramp ramp;
  };
  for (const Field& f : {Field{13, 25, palette::moss}, Field{29, 41, palette::red}}) {
    for (int y = f.first; y <= f.last; ++y)
      for (int x : {10, 60, 260, 309}) EXPECT_TRUE(f.ramp.holds(c.at(x, y))) << x << "," << y;
    for (int y : {f.first - 1, f.last + 1}) EXPECT_FALSE(f.ramp.holds(c.at(60, y))) << y;
  }
}

TEST(ScreenPictures, ViewWindowPicturesLetTheViewShowWhereTheyMeanTo) {
  const auto f = font();
  struct Case {
    const char* what;
    Canvas picture;
    bool corners_empty;
  };
  const std::vector<Case> cases = {
      {"the castle's night sky is colour 0, its meadow is not", scene_picture(1), true},
      {"the ghost stands in the empty corridor", scene_picture(2), true},
      {"the painted words cover little", view_picture(7, f), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.picture.width, view_width);
    ASSERT_EQ(c.picture.height, view_height);
    EXPECT_EQ(c.picture.at(0, 0) == palette::transparent, c.corners_empty);
    EXPECT_EQ(c.picture.at(175, 0) == palette::transparent, c.corners_empty);
    EXPECT_NO_THROW(mcb_picture_file(c.picture));
  }
  EXPECT_NE(scene_picture(1).at(10, 110), palette::transparent) << "the castle's meadow hides the view";
  EXPECT_NE(scene_picture(2).at(88, 70), palette::transparent) << "the ghost's middle";
  EXPECT_THROW(scene_picture(3), std::invalid_argument);
}

// The fall's pictures cover the whole view (the game draws every pixel of
// them over it), each differs from the one before, so the stone is seen to
// move, and the light fades as the party falls.
TEST(ScreenPictures, TheFallCoversTheViewMovesAndDarkens) {
  double previous_light = 1e9;
  for (int k = 0; k < fall_picture_count; ++k) {
    SCOPED_TRACE("picture " + std::to_string(k));
    const Canvas c = fall_picture(k);
    ASSERT_EQ(c.width, view_width);
    ASSERT_EQ(c.height, view_height);
    EXPECT_EQ(std::count(c.pixels.begin(), c.pixels.end(), palette::transparent), 0);
    if (k > 0) {
      EXPECT_NE(c.pixels, fall_picture(k - 1).pixels);
    }
    double light = 0;
    for (uint8_t p : c.pixels) light += brightness(palette::game_palette(), p);
    EXPECT_LT(light, previous_light);
    previous_light = light;
    EXPECT_NO_THROW(mcb_picture_file(c));
  }
}

TEST(ScreenPictures, PortraitsKeepTheEntriesTheGameDrawsWith) {
  for (int n : portrait_numbers) {
    SCOPED_TRACE(n);
    const Portrait p = portrait_picture(n);
    const auto entry = [&](int i) {
      return std::array<int, 3>{p.palette[size_t(3 * i)], p.palette[size_t(3 * i + 1)], p.palette[size_t(3 * i + 2)]};
    };
    EXPECT_EQ(entry(0), (std::array<int, 3>{0, 0, 0})) << "shadows and the black screen";
    EXPECT_GE(brightness(p.palette, 15), 44.0) << "the typed answer";
    EXPECT_EQ(entry(255), (std::array<int, 3>{63, 63, 63})) << "the question";
    EXPECT_EQ(std::count(p.picture.pixels.begin(), p.picture.pixels.end(), 0), 0);
    EXPECT_NO_THROW(mcp_picture_file(p.picture, p.palette)) << "its packed data fits";
  }
}

TEST(ScreenPictures, TheOracleKeepsItsLowerBandCalmForTheQuestionAndTheAnswer) {
  const Portrait p = portrait_picture(3);
  // The question at (76, 155) in white, the answer ending at x 180 on row 170
  // in entry 15 with its mark in entry 0 after it.
  auto [lo, hi] = brightness_range(p.picture, p.palette, {40, 150, 240, 50});
  EXPECT_GE(lo, 8.0);
  EXPECT_LE(hi, 30.0);
  EXPECT_LE(hi - lo, 10.0);
}

TEST(OwnPalette, TheCommonestColoursComeFirstAndEveryPixelFindsItsOwn) {
  portraits::ColourImage image(10, 10, {40, 10, 10});
  for (int x = 0; x < 10; ++x) image.set(x, 0, {5, 50, 5});
  image.set(0, 1, {20, 20, 60});
  const Portrait p = with_own_palette(image);
  auto entry = [&](int i) { return std::array<int, 3>{p.palette[size_t(3 * i)], p.palette[size_t(3 * i + 1)], p.palette[size_t(3 * i + 2)]}; };
  EXPECT_EQ(entry(1), (std::array<int, 3>{40, 10, 10})) << "the commonest colour";
  EXPECT_EQ(entry(2), (std::array<int, 3>{5, 50, 5}));
  EXPECT_EQ(entry(3), (std::array<int, 3>{20, 20, 60}));
  EXPECT_EQ(p.picture.at(5, 5), 1);
  EXPECT_EQ(p.picture.at(5, 0), 2);
  EXPECT_EQ(p.picture.at(0, 1), 3);
  EXPECT_EQ(entry(0), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(entry(255), (std::array<int, 3>{63, 63, 63}));
}

TEST(OwnPalette, BlackInThePictureNeverTakesEntryZero) {
  portraits::ColourImage image(4, 4, {0, 0, 0});
  const Portrait p = with_own_palette(image);
  EXPECT_NE(p.picture.at(2, 2), 0);
  const int i = p.picture.at(2, 2);
  EXPECT_EQ(p.palette[size_t(3 * i)] + p.palette[size_t(3 * i + 1)] + p.palette[size_t(3 * i + 2)], 0) << "still black";
}

}  // namespace
}  // namespace datagen::screens
