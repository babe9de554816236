#include "game/view/view_sprite_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/view/view_sprite.h"
#include "lib/video.h"
#include "support/test_backend.h"

namespace {

using game::view_sprites;

struct Sample {
  int entry, buffer, sx, sy, dx, dy, w, h;
};

// Typed from the layout of the kits, one or more of every group, with the
// entries whose values break a pattern.
const Sample samples[] = {
    {1, 1, 0, 0, 56, 8, 128, 96},       {4, 1, 176, 0, 32, 0, 24, 120},    {5, 1, 296, 0, 184, 0, 24, 120},
    {8, 1, 0, 97, 160, 20, 48, 59},     {14, 1, 114, 97, 32, 27, 16, 37},  {15, 1, 83, 97, 192, 27, 16, 37},
    {19, 1, 249, 0, 137, 0, 8, 63},     {23, 1, 59, 157, 167, 28, 25, 36}, {25, 1, 299, 121, 153, 14, 21, 78},
    {29, 1, 136, 0, 135, 30, 6, 29},    {30, 2, 0, 0, 82, 14, 76, 72},     {33, 2, 0, 54, 82, 14, 76, 18},
    {37, 2, 154, 38, 94, 24, 52, 8},    {43, 1, 266, 121, 198, 24, 10, 48}, {51, 2, 166, 38, 161, 24, 40, 8},
    {60, 2, 188, 47, 104, 32, 32, 28},  {85, 2, 305, 44, 142, 40, 2, 6},   {100, 2, 313, 1, 149, 44, 2, 2},
    {101, 1, 132, 121, 84, 81, 72, 18}, {116, 2, 260, 21, 68, 30, 28, 7},  {122, 1, 136, 0, 172, 30, 6, 29},
    {126, 2, 16, 54, 32, 14, 24, 18},   {132, 2, 81, 76, 80, 8, 80, 96},   {140, 2, 257, 60, 113, 90, 4, 8},
    {141, 1, 132, 192, 81, 113, 77, 7}, {151, 1, 143, 0, 104, 0, 32, 111}, {152, 2, 81, 173, 111, 100, 20, 20},
    {161, 2, 136, 173, 157, 51, 9, 10}, {170, 2, 286, 87, 173, 35, 6, 22}, {171, 2, 162, 139, 108, 38, 28, 18},
    {174, 2, 249, 139, 108, 38, 28, 18}, {178, 2, 219, 158, 111, 39, 18, 11}, {182, 2, 268, 158, 114, 38, 9, 7},
    {198, 2, 268, 158, 162, 38, 9, 7},  {199, 2, 262, 110, 66, 35, 6, 20}, {206, 2, 295, 61, 149, 37, 3, 12},
    {207, 1, 132, 159, 108, 44, 25, 32}, {208, 1, 158, 159, 111, 41, 14, 18}, {212, 2, 77, 54, 82, 14, 76, 18},
    {220, 2, 154, 68, 104, 30, 32, 7},  {228, 2, 219, 38, 161, 24, 40, 8}, {237, 2, 158, 47, 144, 30, 28, 28},
    {239, 2, 158, 61, 144, 30, 28, 14}, {240, 2, 154, 68, 144, 30, 28, 7}, {250, 2, 94, 54, 184, 14, 24, 18},
};

TEST(ViewSpriteTable, SampleEntriesHoldTheirRectangles) {
  for (const auto& s : samples) {
    SCOPED_TRACE(s.entry);
    const auto& e = view_sprites[size_t(s.entry)];
    EXPECT_EQ(e.source_buffer, s.buffer);
    EXPECT_EQ(e.source_offset, s.sy * 320 + s.sx);
    EXPECT_EQ(e.dest_offset, s.dy * 320 + s.dx);
    EXPECT_EQ(e.width, s.w);
    EXPECT_EQ(e.height, s.h);
  }
}

TEST(ViewSpriteTable, OnlyTheUnusedEntriesAreEmpty) {
  std::vector<int> empty;
  for (int n = 0; n < game::view_sprite_count; ++n)
    if (!game::is_drawn_view_sprite(n)) empty.push_back(n);
  const std::vector<int> expected{0, 52, 53, 54, 55, 56, 57, 58, 59, 102, 104, 106, 229, 230, 231, 232, 241, 242};
  EXPECT_EQ(empty, expected);
  for (int n : expected) EXPECT_EQ(view_sprites[size_t(n)].width, 0) << n;
}

// A door leaf keeps its place while it rises: the source starts lower and
// the height shrinks by the same rows, so the lower edge moves up.
TEST(ViewSpriteTable, DoorLeavesRiseFromTheirBottomRows) {
  for (int base : {30, 34, 38, 44, 48, 113, 117, 123, 127, 209, 213, 217, 221, 225, 233, 237, 243, 247}) {
    SCOPED_TRACE(base);
    const auto& closed = view_sprites[size_t(base)];
    int bottom = game::sprite_y(closed.source_offset) + closed.height;
    for (int k = 1; k < 4; ++k) {
      const auto& e = view_sprites[size_t(base + k)];
      EXPECT_EQ(e.dest_offset, closed.dest_offset);
      EXPECT_EQ(e.width, closed.width);
      EXPECT_EQ(game::sprite_y(e.source_offset) + e.height, bottom);
      EXPECT_LT(e.height, view_sprites[size_t(base + k - 1)].height);
    }
  }
}

class DrawViewSpriteTest : public test_support::MachineTest {
 protected:
  uint8_t* buffer(int n) { return lib::surface_base(lib::surface_segment(lib::ScreenBufferId(n))); }
  void fill(int n, uint8_t colour) {
    uint8_t* b = buffer(n);
    for (uint32_t i = 0; i < 0x10000; ++i) b[i] = colour;
  }
  // Every pixel of the kit gets a nonzero colour of its own, except where
  // (x + y) % 5 == 0, which is transparent.
  void paint_kit(int n, uint8_t salt) {
    uint8_t* b = buffer(n);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) b[y * 320 + x] = (x + y) % 5 == 0 ? uint8_t(0) : uint8_t(1 + (x * 3 + y * 7 + salt) % 250);
  }
  // What buffer 5 must hold after pasting entry n over a background colour.
  std::vector<uint8_t> expected_paste(int n, uint8_t background) {
    std::vector<uint8_t> want(0x10000, background);
    const auto& e = view_sprites[size_t(n)];
    const uint8_t* kit = buffer(e.source_buffer);
    int sx = game::sprite_x(e.source_offset), sy = game::sprite_y(e.source_offset);
    int dx = game::sprite_x(e.dest_offset), dy = game::sprite_y(e.dest_offset);
    for (int r = 0; r < e.height; ++r)
      for (int c = 0; c < e.width; ++c) {
        uint8_t v = kit[(sy + r) * 320 + sx + c];
        if (v != 0) want[size_t((dy + r) * 320 + dx + c)] = v;
      }
    return want;
  }
  std::vector<uint8_t> back_buffer() { return std::vector<uint8_t>(buffer(5), buffer(5) + 0x10000); }
};

TEST_F(DrawViewSpriteTest, PastesItsRectangleAndLeavesColourZeroSeeThrough) {
  paint_kit(1, 0);
  paint_kit(2, 100);
  // Entries from both kits, one that takes a narrow cut of a shared face,
  // the leaf whose source x breaks the pattern and the one-row-wide far pieces.
  for (int n : {1, 4, 15, 14, 30, 33, 151, 152, 207, 240, 99}) {
    SCOPED_TRACE(n);
    fill(5, 222);
    game::draw_view_sprite(uint8_t(n));
    EXPECT_EQ(back_buffer(), expected_paste(n, 222));
  }
}

TEST_F(DrawViewSpriteTest, LeavesTheKitsAndSelectsKitAndBackBuffer) {
  paint_kit(2, 9);
  fill(5, 1);
  std::vector<uint8_t> kit(buffer(2), buffer(2) + 0x10000);
  game::draw_view_sprite(30);
  EXPECT_EQ(std::vector<uint8_t>(buffer(2), buffer(2) + 0x10000), kit);
  EXPECT_EQ(lib::source_seg, lib::surface_segment(2));
  EXPECT_EQ(lib::target_seg, lib::surface_segment(5));
}

TEST_F(DrawViewSpriteTest, LaterPastesShowEarlierOnesThroughTheirHoles) {
  // A leaf over its frame: the frame stays wherever the leaf is transparent.
  paint_kit(1, 0);
  paint_kit(2, 50);
  fill(5, 0);
  game::draw_view_sprite(24);
  std::vector<uint8_t> frame = back_buffer();
  game::draw_view_sprite(30);
  std::vector<uint8_t> both = back_buffer();
  const auto& leaf = view_sprites[30];
  int dx = game::sprite_x(leaf.dest_offset), dy = game::sprite_y(leaf.dest_offset);
  int seen_through = 0;
  for (int r = 0; r < leaf.height; ++r)
    for (int c = 0; c < leaf.width; ++c) {
      size_t at = size_t((dy + r) * 320 + dx + c);
      if (buffer(2)[leaf.source_offset + r * 320 + c] == 0) {
        EXPECT_EQ(both[at], frame[at]);
        seen_through += frame[at] != 0;
      }
    }
  EXPECT_GT(seen_through, 0);
}

TEST_F(DrawViewSpriteTest, EmptyEntriesAndNumbersPastTheTablePasteNothing) {
  paint_kit(1, 0);
  paint_kit(2, 0);
  fill(5, 77);
  std::vector<uint8_t> before = back_buffer();
  for (int n : {0, 52, 106, 242, 251, 255}) game::draw_view_sprite(uint8_t(n));
  EXPECT_EQ(back_buffer(), before);
}

}  // namespace
