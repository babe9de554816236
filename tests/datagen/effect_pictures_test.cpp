// The bomb's blast picture: every piece the bomb's frames cut holds a
// fireball that fills it, bright in the middle, and nothing is painted
// outside the pieces (it would never be seen, or be cut by mistake).
#include "tools/datagen/effects/effect_pictures.h"

#include <gtest/gtest.h>

#include <vector>

#include "tools/datagen/palette.h"

namespace datagen {
namespace {

bool in_rect(const Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

double painted_share(const Canvas& c, const Rect& r) {
  int painted = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) painted += c.at(x, y) != palette::transparent;
  return double(painted) / (r.w * r.h);
}

TEST(ExplosionPicture, EachPieceHoldsAFireballThatFillsIt) {
  const Canvas picture = explosion_picture();
  const std::vector<Rect> pieces = explosion_pieces();
  ASSERT_EQ(pieces.size(), 5u) << "two pieces in the first frame, one in each other";
  for (const Rect& r : pieces) {
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.w << "x" << r.h);
    ASSERT_LE(r.x + r.w, picture.width);
    ASSERT_LE(r.y + r.h, picture.height);
    EXPECT_GT(painted_share(picture, r), 0.6);
    const uint8_t middle = picture.at(r.x + r.w / 2, r.y + r.h / 2);
    EXPECT_TRUE(middle == palette::white || (palette::fire.holds(middle) && middle >= palette::fire.first + 8)) << int(middle);
  }
}

TEST(ExplosionPicture, NothingOutsideThePieces) {
  const Canvas picture = explosion_picture();
  const std::vector<Rect> pieces = explosion_pieces();
  int stray = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      bool inside = false;
      for (const Rect& r : pieces) inside = inside || in_rect(r, x, y);
      if (!inside && picture.at(x, y) != palette::transparent) ++stray;
    }
  EXPECT_EQ(stray, 0);
}

}  // namespace
}  // namespace datagen
