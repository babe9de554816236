// The pictures of the party's doom and the dark palette: full screens the
// raw loader fills whole, each picture different from the one before, the
// skull growing toward the last; a palette darker in every colour but the
// program's text colours, in the six-bit range the colour table takes.
#include "tools/datagen/effects/doom_pictures.h"

#include <gtest/gtest.h>

#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"

namespace datagen::doom {
namespace {

int bone_pixels(const Canvas& c) {
  int n = 0;
  for (uint8_t v : c.pixels) n += palette::bone.holds(v);
  return n;
}

TEST(DoomPictures, FullScreensEachDifferentTheSkullGrowing) {
  int bone_before = 0;
  Canvas before(1, 1);
  for (int n = 0; n < picture_count; ++n) {
    SCOPED_TRACE(n);
    const Canvas c = paint_picture(n);
    EXPECT_EQ(raw_picture_file(c).size(), 64000u);
    const int bone = bone_pixels(c);
    EXPECT_GT(bone, bone_before);
    if (n > 0) {
      EXPECT_NE(c.pixels, before.pixels);
    }
    bone_before = bone;
    before = c;
  }
  EXPECT_GT(bone_before, 64000 / 5) << "the last skull fills a good part of the screen";
}

TEST(DarkPalette, DarkerInEveryColourButTheTextColours) {
  const lib::Palette& game = palette::game_palette();
  const lib::Palette& dark = palette::dark_palette();
  long game_sum = 0, dark_sum = 0;
  for (int i = 0; i < 256; ++i) {
    SCOPED_TRACE(i);
    const bool text = i == palette::text_status || i == palette::text_highlight || i == palette::typewriter;
    for (int c = 0; c < 3; ++c) {
      const uint8_t g = game[size_t(i * 3 + c)], d = dark[size_t(i * 3 + c)];
      EXPECT_LE(d, 63);
      if (text) {
        EXPECT_EQ(d, g) << "texts stay readable in the dark";
      } else {
        EXPECT_LE(d, g);
      }
      game_sum += g;
      dark_sum += d;
    }
  }
  EXPECT_LT(dark_sum * 2, game_sum) << "at least twice as dark on the whole";
  EXPECT_EQ(palette_file(dark).size(), 768u);
}

}  // namespace
}  // namespace datagen::doom
