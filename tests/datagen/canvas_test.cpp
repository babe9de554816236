// The painting helpers: clipping at the edges, the line's end points, the
// ramps' end colours, and noise that is the same for the same seed.
#include "tools/datagen/canvas.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace datagen {
namespace {

int count_of(const Canvas& c, uint8_t colour) {
  int n = 0;
  for (uint8_t v : c.pixels) n += v == colour;
  return n;
}

TEST(Canvas, StartsFilledAndRefusesEmptySizes) {
  Canvas c(3, 2, 9);
  EXPECT_EQ(c.pixels.size(), 6u);
  EXPECT_EQ(count_of(c, 9), 6);
  EXPECT_THROW(Canvas(0, 5), std::invalid_argument);
  EXPECT_THROW(Canvas(5, -1), std::invalid_argument);
  // Reading outside throws, while set() below drops the pixel without a word.
  EXPECT_THROW(c.at(3, 0), std::out_of_range);
  c.set(-1, 0, 1);
  c.set(0, 2, 1);
  EXPECT_EQ(count_of(c, 9), 6) << "setting outside changes nothing";
  c.set(2, 1, 4);
  // Pixel (2, 1) of a canvas 3 wide has index 1 * 3 + 2 = 5.
  EXPECT_EQ(c.pixels[5], 4) << "row after row";
}

TEST(Canvas, FillRectIsClippedToTheCanvas) {
  Canvas c(10, 8);
  fill_rect(c, {-3, 6, 5, 10}, 7);  // x -3..1, y 6..15: columns 0-1 of rows 6-7 remain
  EXPECT_EQ(count_of(c, 7), 4);
  EXPECT_EQ(c.at(0, 6), 7);
  EXPECT_EQ(c.at(1, 7), 7);
  EXPECT_EQ(c.at(2, 7), 0);
  // Wholly to the right of the canvas, then a negative width: neither may paint a pixel.
  fill_rect(c, {20, 0, 5, 5}, 8);
  fill_rect(c, {0, 0, -4, 3}, 8);
  EXPECT_EQ(count_of(c, 8), 0);
}

TEST(Canvas, LinesIncludeBothEndsAndOneStepPerMajorPixel) {
  struct Line {
    int x0, y0, x1, y1;
  };
  for (Line l : {Line{0, 0, 9, 4}, Line{9, 4, 0, 0}, Line{2, 1, 3, 7}, Line{5, 5, 5, 5}, Line{0, 3, 9, 3}}) {
    Canvas c(10, 8);
    draw_line(c, l.x0, l.y0, l.x1, l.y1, 1);
    EXPECT_EQ(c.at(l.x0, l.y0), 1);
    EXPECT_EQ(c.at(l.x1, l.y1), 1);
    // From (0, 0) to (9, 4) the longer distance is 9, so ten pixels are due. The exact count
    // catches gaps as well as doubled steps, and the single point (5, 5) gives 1.
    int major = std::max(std::abs(l.x1 - l.x0), std::abs(l.y1 - l.y0));
    EXPECT_EQ(count_of(c, 1), major + 1) << l.x0 << "," << l.y0 << " to " << l.x1 << "," << l.y1;
  }
  Canvas c(4, 4);
  draw_line(c, -10, -10, 20, 20, 2);  // through the canvas, both ends outside
  // The line is the main diagonal, so just (0, 0) to (3, 3) are hit.
  EXPECT_EQ(count_of(c, 2), 4);
}

TEST(Canvas, GradientRunsFromFirstToLastColour) {
  Canvas c(9, 5);
  fill_gradient(c, {0, 0, 9, 5}, 10, 18, Direction::left_to_right);
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 5; ++y) EXPECT_EQ(c.at(x, y), 10 + x);
  fill_gradient(c, {1, 0, 3, 5}, 40, 20, Direction::top_to_bottom);
  EXPECT_EQ(c.at(1, 0), 40);
  // Row 2 is halfway through the five rows: 40 - 20 * 2 / 4 = 30. The ramp may fall as well as
  // rise.
  EXPECT_EQ(c.at(2, 2), 30);
  EXPECT_EQ(c.at(3, 4), 20);
  EXPECT_EQ(c.at(0, 4), 10) << "outside the rectangle";
  // Clipped: the ramp keeps its place, only the visible part is painted.
  Canvas d(4, 1);
  // The rectangle spans x -4 to 3, eight columns with a step of 70 / 7 = 10. Column 0 of the
  // canvas is the fifth of them, hence 40.
  fill_gradient(d, {-4, 0, 8, 1}, 0, 70, Direction::left_to_right);
  EXPECT_EQ(d.at(0, 0), 40);
  EXPECT_EQ(d.at(3, 0), 70);
  Canvas one(1, 1);
  fill_gradient(one, {0, 0, 1, 1}, 5, 9, Direction::top_to_bottom);
  // A ramp one row long has no separate last row and takes the first colour.
  EXPECT_EQ(one.at(0, 0), 5);
}

TEST(Canvas, NoiseIsSeededAndStaysInItsRange) {
  auto noisy = [](uint32_t seed) {
    Canvas c(40, 30);
    NoiseGenerator rng(seed);
    fill_noise(c, {0, 0, 40, 30}, 100, 107, rng);
    return c;
  };
  Canvas a = noisy(42);
  EXPECT_EQ(a.pixels, noisy(42).pixels);
  EXPECT_NE(a.pixels, noisy(43).pixels);
  std::set<uint8_t> seen(a.pixels.begin(), a.pixels.end());
  // Both limits, 100 and 107, belong to the range, and 1200 pixels are enough for this seed to
  // show all eight values.
  EXPECT_EQ(seen, (std::set<uint8_t>{100, 101, 102, 103, 104, 105, 106, 107}));

  NoiseGenerator rng(0);
  EXPECT_NE(rng.next(), 0u) << "seed 0 does not stick at zero";
  for (int i = 0; i < 1000; ++i) {
    int v = rng.below(3);
    ASSERT_TRUE(v >= 0 && v < 3) << v;
  }
  // An empty range gives 0 and does not divide by zero.
  EXPECT_EQ(rng.below(0), 0);
}

TEST(Canvas, JitterMovesPixelsWithinItsBounds) {
  Canvas c(50, 20, 30);
  // Most pixels start at 30, where a shift of 3 would pass the upper limit of 32. This one starts
  // at 21 and could fall below the lower limit of 20.
  c.set(0, 0, 21);
  NoiseGenerator rng(7);
  jitter(c, {0, 0, 50, 20}, 3, 20, 32, rng);
  std::set<uint8_t> seen(c.pixels.begin(), c.pixels.end());
  EXPECT_GE(*seen.begin(), 20);
  EXPECT_LE(*seen.rbegin(), 32) << "clamped at the top";
  EXPECT_GT(seen.size(), 4u);
  EXPECT_TRUE(seen.count(32)) << "some pixels reach the clamp";
}

TEST(Canvas, PasteCopiesOrKeepsColourZeroAndClips) {
  Canvas sprite(2, 2);
  sprite.pixels = {1, 0, 0, 2};
  Canvas c(3, 3, 9);
  paste(c, sprite, 1, 1, true);
  // The sprite's two zeros leave the 9s at indexes 5 and 7 alone.
  EXPECT_EQ(c.pixels, (std::vector<uint8_t>{9, 9, 9, 9, 1, 9, 9, 9, 2}));
  paste(c, sprite, -1, -1);
  EXPECT_EQ(c.at(0, 0), 2) << "only the bottom right pixel lies inside";
  paste(c, sprite, 0, 1);
  EXPECT_EQ(c.at(1, 1), 0) << "opaque: colour 0 is copied";

  Canvas part = crop(c, {1, 1, 2, 2});
  // The pastes above left 1, 0, 9 in row 1 and 0, 2, 2 in row 2; the crop takes the last two
  // columns of each.
  EXPECT_EQ(part.pixels, (std::vector<uint8_t>{0, 9, 2, 2}));
  // Columns 2 and 3 are asked of a canvas 3 wide. Unlike fill_rect and paste, crop refuses such a
  // rectangle and does not clip it.
  EXPECT_THROW(crop(c, {2, 2, 2, 1}), std::invalid_argument);
  EXPECT_THROW(crop(c, {0, 0, 0, 1}), std::invalid_argument);
}

}  // namespace
}  // namespace datagen
