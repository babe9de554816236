// Pasting rectangles of the wall kits into the back buffer: every place
// against the segment's end gives what the byte-by-byte definition gives.
#include "game/view/view_sprite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "lib/video.h"
#include "support/rect_copy_model.h"
#include "support/test_backend.h"

namespace game {
namespace {

using test_support::RectPlace;

std::vector<uint8_t> segment(int buffer) {
  const uint8_t* p = lib::surface_base(lib::surface_segment(lib::ScreenBufferId(buffer)));
  return {p, p + 0x10000};
}

void fill_segment(int buffer, const std::vector<uint8_t>& bytes) {
  std::memcpy(lib::surface_base(lib::surface_segment(lib::ScreenBufferId(buffer))), bytes.data(), bytes.size());
}

class ViewRect : public test_support::MachineTest, public ::testing::WithParamInterface<RectPlace> {};

TEST_P(ViewRect, PastesWhatTheByteLoopPastes) {
  const RectPlace& c = GetParam();
  fill_segment(1, test_support::patterned_segment(5));
  fill_segment(5, test_support::patterned_segment(90));
  std::vector<uint8_t> expected = test_support::rect_copied(segment(5), c.dst_pos, segment(1), c.src_pos, 320, c.w,
                                                            c.h, true);
  std::vector<uint8_t> kit = segment(1);
  paste_view_rect(ViewSprite{1, c.src_pos, c.dst_pos, uint16_t(c.w), uint16_t(c.h)});
  EXPECT_EQ(segment(5), expected);
  EXPECT_EQ(segment(1), kit) << "the kit is only read";
}

INSTANTIATE_TEST_SUITE_P(Places, ViewRect, ::testing::ValuesIn(test_support::rect_places),
                         [](const ::testing::TestParamInfo<RectPlace>& place) { return std::string(place.param.label); });

class ViewSpritePaste : public test_support::MachineTest {};

TEST_F(ViewSpritePaste, EveryTableEntryPastesWhatTheByteLoopPastes) {
  fill_segment(1, test_support::patterned_segment(5));
  fill_segment(2, test_support::patterned_segment(40));
  for (int n = 0; n < view_sprite_count; ++n) {
    const ViewSprite& s = view_sprites[size_t(n)];
    fill_segment(5, test_support::patterned_segment(90));
    std::vector<uint8_t> expected = segment(5);
    if (s.source_buffer == 1 || s.source_buffer == 2)
      expected = test_support::rect_copied(expected, s.dest_offset, segment(s.source_buffer), s.source_offset, 320,
                                           s.width, s.height, true);
    draw_view_sprite(uint8_t(n));
    ASSERT_EQ(segment(5), expected) << "entry " << n;
  }
}

}  // namespace
}  // namespace game
