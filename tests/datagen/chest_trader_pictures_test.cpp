// The chest's picture and the traders': the chest's two buttons painted on
// exactly the pixels whose clicks the chest takes, each with its label, and
// traders painted over the whole view window, as a trade shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>

#include "tools/datagen/boxes/chest_picture.h"
#include "tools/datagen/font_source.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/screens/screen_pictures.h"

namespace datagen {
namespace {

std::vector<uint8_t> font() {
  static const auto bytes =
      read_font_source(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data/fonts/z66.txt");
  return bytes;
}

TEST(ChestPicture, ItsButtonsLieOnThePixelsWhoseClicksCount) {
  const Canvas c = chest_picture(font());
  ASSERT_EQ(c.width, 176);
  ASSERT_EQ(c.height, 120);
  // On the screen (x + 32): take 44 to 94, leave 112 to 196, both rows 100 to 108.
  struct Case {
    const char* what;
    Rect r, painted;
  };
  for (const Case& b : {Case{"take", {12, 100, 51, 9}, chest_take_button},
                        Case{"leave", {80, 100, 85, 9}, chest_leave_button}}) {
    SCOPED_TRACE(b.what);
    EXPECT_EQ((std::array<int, 4>{b.painted.x, b.painted.y, b.painted.w, b.painted.h}),
              (std::array<int, 4>{b.r.x, b.r.y, b.r.w, b.r.h}));
    int label = 0;
    for (int y = b.r.y; y < b.r.y + b.r.h; ++y)
      for (int x = b.r.x; x < b.r.x + b.r.w; ++x) {
        const uint8_t p = c.at(x, y);
        EXPECT_TRUE(palette::stone.holds(p) || p == palette::white) << x << "," << y;
        label += p == palette::white ? 1 : 0;
      }
    EXPECT_GT(label, 40) << "a label on the button";
    const int mid_y = b.r.y + b.r.h / 2, mid_x = b.r.x + b.r.w / 2;
    for (auto [x, y] : {std::pair{b.r.x - 1, mid_y}, std::pair{b.r.x + b.r.w, mid_y}, std::pair{mid_x, b.r.y - 1},
                        std::pair{mid_x, b.r.y + b.r.h}})
      EXPECT_FALSE(palette::stone.holds(c.at(x, y))) << "outside the button at " << x << "," << y;
  }
  EXPECT_LE(mcb_picture_file(c).size(), 64000u);
}

TEST(TraderPictures, FillTheWholeViewWindow) {
  for (int n : screens::trader_picture_numbers) {
    SCOPED_TRACE(n);
    const Canvas c = screens::trader_picture(n);
    ASSERT_EQ(c.width, screens::view_width);
    ASSERT_EQ(c.height, screens::view_height);
    EXPECT_EQ(std::count(c.pixels.begin(), c.pixels.end(), palette::transparent), 0)
        << "colour 0 would show black, not the view";
    EXPECT_LE(mcb_picture_file(c).size(), 64000u);
  }
  EXPECT_THROW(screens::trader_picture(1), std::invalid_argument) << "1 and 2 are the message screens' scenes";
}

}  // namespace
}  // namespace datagen
