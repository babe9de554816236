#include "lib/video.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/vga.h"
#include "support/rect_copy_model.h"
#include "support/test_backend.h"

namespace {

using lib::ScreenBufferId;
constexpr uint16_t screen_seg = platform::mem::vga_segment;

// Takes the whole segment, including the 1536 bytes of slack after the picture, so that a
// comparison also catches writes there.
std::vector<uint8_t> snapshot(uint16_t seg) {
  const uint8_t* p = lib::surface_base(seg);
  return std::vector<uint8_t>(p, p + 0x10000);
}

std::vector<uint8_t> snapshot_buffer(int n) { return snapshot(lib::surface_segment(ScreenBufferId(n))); }

// Offsets that differ between two snapshots of one segment.
std::set<uint16_t> changed(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
  // A pixel rewritten with its old value does not count, so callers must start from a background
  // that differs from what they draw.
  std::set<uint16_t> out;
  for (size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i]) out.insert(uint16_t(i));
  return out;
}

// Each surface gets its own recognisable pattern, so a copy shows where it came from.
void paint_pattern(uint16_t seg, uint8_t salt) {
  // The counter is wider than 16 bits because a uint16_t never reaches 0x10000 and the loop would
  // not end. Since 7 is odd, 256 neighbouring offsets all get different values.
  for (uint32_t i = 0; i < 0x10000; ++i) lib::write_pixel(seg, uint16_t(i), uint8_t(i * 7 + salt));
}

class VideoTest : public test_support::MachineTest {};

TEST_F(VideoTest, InitGivesFiveZeroedDisjointSegmentsAndTheScreen) {
  EXPECT_EQ(lib::vga_memory.seg, 0xA000);
  EXPECT_EQ(lib::vga_memory.off, 0);
  std::set<uint16_t> segs;
  for (int n = 1; n <= 5; ++n) {
    uint16_t seg = lib::surface_segment(ScreenBufferId(n));
    // Ids count from 1 and the array from 0; id 0 is the screen.
    EXPECT_EQ(seg, lib::screen_buffers[size_t(n - 1)]);
    segs.insert(seg);
    auto bytes = snapshot(seg);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 0x10000) << "buffer " << n;
  }
  // Checked first because the loop below needs at least one element. Segment numbers count 16-byte
  // paragraphs, so a distance of 0x1000 is 64 KB, and as the set is sorted, comparing neighbours
  // is enough.
  ASSERT_EQ(segs.size(), 5u);
  // 64 KB each, so no offset of one reaches into another or the screen.
  for (auto it = segs.begin(); std::next(it) != segs.end(); ++it) EXPECT_GE(*std::next(it) - *it, 0x1000);
  EXPECT_LE(*segs.rbegin() + 0x1000, screen_seg);
  EXPECT_EQ(lib::surface_segment(lib::BUFFER_SCREEN), screen_seg);
}

TEST_F(VideoTest, IdsCountByTheirLowByte) {
  // Only low bytes 1 to 5 name a buffer; the others tried here give the screen. 261 is 256 + 5 and
  // -251 also has low byte 5, so both mean buffer 5, while 300 has low byte 44 and means the
  // screen.
  struct Case {
    int id;
    int buffer;  // 0: the screen
  } cases[] = {{0, 0}, {1, 1}, {5, 5}, {6, 0}, {9, 0}, {255, 0}, {256, 0}, {261, 5}, {300, 0}, {-251, 5}, {-1, 0}};
  for (auto c : cases) {
    uint16_t expected = c.buffer ? lib::screen_buffers[size_t(c.buffer - 1)] : screen_seg;
    EXPECT_EQ(lib::surface_segment(ScreenBufferId(c.id)), expected) << "id " << c.id;
  }
}

TEST_F(VideoTest, SelectionsAfterEachOperation) {
  auto buf = [](int n) { return lib::surface_segment(ScreenBufferId(n)); };
  struct Case {
    std::string name;
    std::function<void()> op;
    uint16_t source, target;  // expected, starting from source 1 and target 1
  };
  // Copies between two surfaces leave both selections changed, show_buffer only the source and
  // fill_buffer only the target. save_screen and draw_line must leave both as they were, so code
  // that selected a surface earlier can go on using it after them.
  const std::vector<Case> cases = {
      {"select_source 261", [] { lib::select_source(261); }, buf(5), buf(1)},
      {"select_target 261", [] { lib::select_target(261); }, buf(1), buf(5)},
      {"select_target 300", [] { lib::select_target(300); }, buf(1), screen_seg},
      {"copy_buffer 2 to 5", [] { lib::copy_buffer(2, 5); }, buf(2), buf(5)},
      {"save_screen 3", [] { lib::save_screen(3); }, buf(1), buf(1)},
      {"show_buffer 4", [] { lib::show_buffer(4); }, buf(4), buf(1)},
      {"show_buffer 0", [] { lib::show_buffer(0); }, screen_seg, buf(1)},
      {"copy_rect 2 to 3", [] { lib::copy_rect(2, 0, 0, 4, 4, 3, 8, 8); }, buf(2), buf(3)},
      {"copy_rect_transparent 4 to screen", [] { lib::copy_rect_transparent(4, 0, 0, 4, 4, 0, 8, 8); },
       buf(4), screen_seg},
      {"fill_buffer 3", [] { lib::fill_buffer(9, 3); }, buf(1), buf(3)},
      {"draw_line", [] { lib::draw_line(0, 0, 9, 9, 1, lib::screen_buffers[2]); }, buf(1), buf(1)},
  };
  for (const auto& c : cases) {
    // Set again for each case because the globals keep what the last one left. No operation in the
    // table names buffer 1, so a selection that has moved cannot be mistaken for an untouched one.
    lib::select_source(1);
    lib::select_target(1);
    c.op();
    EXPECT_EQ(lib::source_seg, c.source) << c.name;
    EXPECT_EQ(lib::target_seg, c.target) << c.name;
  }
}

TEST_F(VideoTest, CopyBufferCopiesThePictureOnly) {
  paint_pattern(lib::screen_buffers[1], 3);
  lib::copy_buffer(2, 5);
  auto src = snapshot_buffer(2), dst = snapshot_buffer(5);
  EXPECT_TRUE(std::equal(src.begin(), src.begin() + 64000, dst.begin()));
  // The source holds the low byte of 64000 * 7 + 3 here, which is 3, so a 0 shows that the copy
  // stopped after 64000 bytes.
  EXPECT_EQ(dst[64000], 0);  // the slack is not part of the picture
  EXPECT_EQ(backend->frames, 0);
}

TEST_F(VideoTest, FillUsesTheLowByteOfTheColour) {
  // The colour comes first, then the buffer. 300 is 256 + 44, so the picture fills with 44.
  lib::fill_buffer(300, 3);
  auto b = snapshot_buffer(3);
  EXPECT_EQ(std::count(b.begin(), b.begin() + 64000, 44), 64000);
  EXPECT_EQ(b[64000], 0);
  EXPECT_EQ(lib::target_seg, lib::screen_buffers[2]);

  lib::fill_buffer(7, lib::BUFFER_SCREEN);
  auto s = snapshot(screen_seg);
  EXPECT_EQ(std::count(s.begin(), s.begin() + 64000, 7), 64000);
}

TEST_F(VideoTest, SaveScreenOnlyIntoBuffers) {
  paint_pattern(screen_seg, 11);
  // Each buffer holds its own number, so a save that lands in the wrong one is noticed.
  for (int n = 1; n <= 5; ++n) lib::fill_buffer(n, ScreenBufferId(n));
  // Neither selection is the buffer saved into below, so a save that altered them would be caught
  // at the end.
  lib::select_source(2);
  lib::select_target(4);
  std::vector<std::vector<uint8_t>> before;
  for (int n = 1; n <= 5; ++n) before.push_back(snapshot_buffer(n));

  // Both ids stand for the screen, so there is no buffer to save into and all five must keep their
  // contents.
  for (int id : {0, 9}) {
    lib::save_screen(ScreenBufferId(id));
    for (int n = 1; n <= 5; ++n)
      EXPECT_EQ(snapshot_buffer(n), before[size_t(n - 1)]) << "save_screen(" << id << ") changed buffer " << n;
  }

  lib::save_screen(259);  // low byte 3
  auto screen = snapshot(screen_seg), b3 = snapshot_buffer(3);
  EXPECT_TRUE(std::equal(screen.begin(), screen.begin() + 64000, b3.begin()));
  EXPECT_EQ(snapshot_buffer(2), before[1]);
  EXPECT_EQ(lib::source_seg, lib::screen_buffers[1]);
  EXPECT_EQ(lib::target_seg, lib::screen_buffers[3]);
}

TEST_F(VideoTest, ShowBufferOfTheScreenChangesNothing) {
  paint_pattern(screen_seg, 5);
  auto before = snapshot(screen_seg);
  lib::select_source(2);
  // Source and destination are the same segment: no pixel changes and no frame is counted, but the
  // screen still becomes the selected source.
  lib::show_buffer(lib::BUFFER_SCREEN);
  EXPECT_EQ(snapshot(screen_seg), before);
  EXPECT_EQ(lib::source_seg, screen_seg);
  EXPECT_EQ(backend->frames, 0);
}

TEST_F(VideoTest, ShowBufferPutsThePictureOnTheScreenAsOneFrame) {
  paint_pattern(lib::screen_buffers[4], 1);
  lib::show_buffer(5);
  auto screen = snapshot(screen_seg), b5 = snapshot_buffer(5);
  EXPECT_TRUE(std::equal(b5.begin(), b5.begin() + 64000, screen.begin()));
  EXPECT_EQ(backend->frames, 1);
}

// Rectangles ------------------------------------------------------------------------------------

TEST_F(VideoTest, RectangleRowsAndHeights) {
  // A height of 0 or less still copies one row, so the row count behaves like the larger of h and
  // 1. A width of 0 copies nothing, even with three rows.
  struct Case {
    int w, h;
    int rows;  // rows expected to be copied
  } cases[] = {{4, 3, 3}, {4, 1, 1}, {4, 0, 1}, {4, -5, 1}, {320, 2, 2}, {0, 3, 0}};
  for (auto c : cases) {
    // Both buffers are refilled for each case: pixels left at 6 by the case before would be
    // overwritten with 6 and not show as changed.
    lib::fill_buffer(0, 2);
    lib::fill_buffer(6, 1);
    auto before = snapshot_buffer(2);
    lib::copy_rect(1, 0, 0, c.w, c.h, 2, 10, 20);
    std::set<uint16_t> expected;
    for (int r = 0; r < c.rows; ++r)
      for (int x = 0; x < c.w; ++x) expected.insert(lib::pixel_offset(10 + x, 20 + r));
    EXPECT_EQ(changed(before, snapshot_buffer(2)), expected) << "w " << c.w << " h " << c.h;
  }
}

TEST_F(VideoTest, RectanglePlacesEachPixelAtItsOffset) {
  uint16_t s1 = lib::screen_buffers[0];
  // The 15 pixels get the values 1 to 15, each once, so a swapped or shifted row or column cannot
  // match by chance.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) lib::write_pixel(s1, lib::pixel_offset(30 + x, 40 + y), uint8_t(1 + y * 5 + x));
  // The arguments are source id, x, y, width and height, then target id, x and y; target 0 is the
  // screen.
  lib::copy_rect(1, 30, 40, 5, 3, 0, 2, 7);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(lib::read_pixel(screen_seg, lib::pixel_offset(2 + x, 7 + y)), 1 + y * 5 + x) << x << "," << y;
}

TEST_F(VideoTest, TransparentCopyKeepsTheDestinationUnderColourZero) {
  uint16_t src = lib::screen_buffers[0], dst = lib::screen_buffers[1];
  // A background other than 0 is needed to tell a skipped pixel, which stays 3, from a copied 0.
  lib::fill_buffer(3, 2);

  auto before = snapshot(dst);
  lib::copy_rect_transparent(1, 0, 0, 16, 16, 2, 100, 50);  // buffer 1 is all 0
  EXPECT_EQ(snapshot(dst), before);

  const uint8_t row[] = {0, 5, 0, 9, 255, 0};
  for (int i = 0; i < 6; ++i) lib::write_pixel(src, lib::pixel_offset(i, 1), row[i]);
  lib::copy_rect_transparent(1, 0, 1, 6, 1, 2, 200, 9);
  const uint8_t expected[] = {3, 5, 3, 9, 255, 3};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lib::read_pixel(dst, lib::pixel_offset(200 + i, 9)), expected[i]) << i;
  // The column just past the six copied ones must still show the background.
  EXPECT_EQ(lib::read_pixel(dst, lib::pixel_offset(206, 9)), 3);
}

TEST_F(VideoTest, RectangleCopiedOntoItselfIsUnchanged) {
  paint_pattern(lib::screen_buffers[2], 9);
  auto before = snapshot_buffer(3);
  lib::copy_rect(3, 17, 23, 40, 30, 3, 17, 23);
  EXPECT_EQ(snapshot_buffer(3), before);
  // A pixel of colour 0 is skipped here, but the one left in place is that same 0, so the result
  // equals the plain copy.
  lib::copy_rect_transparent(3, 17, 23, 40, 30, 3, 17, 23);
  EXPECT_EQ(snapshot_buffer(3), before);
}

TEST_F(VideoTest, OverlappingCopySmearsForward) {
  uint16_t seg = lib::screen_buffers[0];
  for (int i = 0; i < 4; ++i) lib::write_pixel(seg, uint16_t(i), uint8_t(i + 1));
  // Offsets 0 to 3 go to 1 to 4. The 1 from offset 0 lands on offset 1, is read next and so
  // travels on to offset 4; a copy that allowed for overlap would give 1 1 2 3 4.
  lib::copy_rect(1, 0, 0, 4, 1, 1, 1, 0);
  // A byte-wise forward copy reads what it has just written.
  const uint8_t expected[] = {1, 1, 1, 1, 1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lib::read_pixel(seg, uint16_t(i)), expected[i]) << i;
}

TEST_F(VideoTest, RectanglesPastTheEndWrapInsideTheirSegment) {
  // Buffer 2 follows buffer 1 in memory: without the wrap the overrun would land there.
  uint16_t b1 = lib::screen_buffers[0], b2 = lib::screen_buffers[1];
  ASSERT_EQ(b2, b1 + 0x1000);
  struct Case {
    std::string name;
    int x, y, w, h;
    std::vector<uint16_t> written, untouched;
  };
  // Offsets are y * 320 + x modulo 65536. The icon starts at 199 * 320 + 319 = 63999 and its last
  // pixel, 69456, wraps to 3920, so 3921 stays clear. The single row starts at 204 * 320 + 250 =
  // 65530: six pixels reach 65535 and the other twelve fill 0 to 11.
  const std::vector<Case> cases = {
      // An 18 x 18 icon at the bottom-right: the slack, then the segment's start.
      {"bottom-right", 319, 199, 18, 18, {63999, 64000, uint16_t(63999 + 17 * 320 + 17)},
       {uint16_t(63999 + 17 * 320 + 18)}},
      // One row that crosses the segment's end in the middle.
      {"row across the end", 250, 204, 18, 1, {65530, 65535, 0, 11}, {12, 65529}},
  };
  for (const auto& c : cases) {
    // Filled directly over all 64 KB because fill_buffer stops after the picture, and these
    // rectangles run into the slack.
    platform::mem::fill(b1, 0, 0, 0x10000);
    platform::mem::fill(lib::screen_buffers[2], 0, 7, 0x10000);  // the source, slack included
    // The source rectangle has the same position as the target, so the reads have to wrap as well
    // as the writes.
    lib::copy_rect(3, c.x, c.y, c.w, c.h, 1, c.x, c.y);
    auto next = snapshot(b2);
    EXPECT_EQ(std::count(next.begin(), next.end(), 0), 0x10000) << c.name;
    for (uint16_t off : c.written) EXPECT_EQ(lib::read_pixel(b1, off), 7) << c.name << " at " << off;
    for (uint16_t off : c.untouched) EXPECT_EQ(lib::read_pixel(b1, off), 0) << c.name << " at " << off;
  }
}

// Every place against the segment's end, opaque and transparent, between two
// buffers: the same bytes as the byte-by-byte definition.
class RectPlaces : public test_support::MachineTest,
                   public ::testing::WithParamInterface<std::tuple<test_support::RectPlace, bool>> {};

TEST_P(RectPlaces, CopyWhatTheByteLoopCopies) {
  const auto& [c, transparent] = GetParam();
  uint16_t src = lib::screen_buffers[2], dst = lib::screen_buffers[0];
  std::vector<uint8_t> pattern = test_support::patterned_segment(3);
  std::copy(pattern.begin(), pattern.end(), lib::surface_base(src));
  paint_pattern(dst, 77);
  auto expected = test_support::rect_copied(snapshot(dst), c.dst_pos, pattern, c.src_pos, 320, c.w, c.h, transparent);
  if (transparent) lib::copy_rect_transparent(3, c.src_pos, 0, c.w, c.h, 1, c.dst_pos, 0);
  else lib::copy_rect(3, c.src_pos, 0, c.w, c.h, 1, c.dst_pos, 0);
  EXPECT_EQ(snapshot(dst), expected);
  EXPECT_EQ(snapshot(src), pattern);
}

INSTANTIATE_TEST_SUITE_P(Places, RectPlaces,
                         ::testing::Combine(::testing::ValuesIn(test_support::rect_places), ::testing::Bool()),
                         [](const auto& place) {
                           return std::string(std::get<0>(place.param).label) +
                                  (std::get<1>(place.param) ? "_transparent" : "_opaque");
                         });

// Lines -----------------------------------------------------------------------------------------

TEST_F(VideoTest, LinesSetExactlyTheirPixels) {
  using P = std::pair<int, int>;
  struct Case {
    int x0, y0, x1, y1;
    std::vector<P> pixels;
  };
  // Both end points are drawn, and the shorter axis advances only when a whole step has built up.
  // In the first case y is x * 2 / 4 rounded down, giving 0 0 1 1 2; from 0,0 to 1,3 x stays 0
  // until the last pixel. There is no clipping: x 320 in row 0 is offset 320, the first pixel of
  // row 1.
  const std::vector<Case> cases = {
      {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
      {10, 5, 3, 5, {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}}},
      {5, 5, 5, 5, {{5, 5}}},
      {2, 10, 3, 4, {{2, 10}, {2, 9}, {2, 8}, {2, 7}, {2, 6}, {2, 5}, {3, 4}}},  // steep, upwards
      {9, 0, 6, 3, {{9, 0}, {8, 1}, {7, 2}, {6, 3}}},                              // diagonal
      {318, 0, 322, 0, {{318, 0}, {319, 0}, {0, 1}, {1, 1}, {2, 1}}},              // past the right edge
  };
  uint16_t seg = lib::screen_buffers[4];
  for (const auto& c : cases) {
    lib::fill_buffer(0, 5);
    auto before = snapshot(seg);
    // The line takes a segment, not a buffer id. Colour 300 is cut to its low byte, 44, the value
    // checked below.
    lib::draw_line(c.x0, c.y0, c.x1, c.y1, 300, seg);
    // Being a set of offsets, this ignores drawing order, so a line drawn from right to left may
    // be listed from left to right.
    std::set<uint16_t> expected;
    for (auto [x, y] : c.pixels) expected.insert(lib::pixel_offset(x, y));
    std::string name = std::to_string(c.x0) + "," + std::to_string(c.y0) + " - " + std::to_string(c.x1) + "," +
                       std::to_string(c.y1);
    EXPECT_EQ(changed(before, snapshot(seg)), expected) << name;
    for (uint16_t off : expected) EXPECT_EQ(lib::read_pixel(seg, off), 44) << name;
  }
}

TEST_F(VideoTest, LineBelowTheLastRowStaysInItsSegment) {
  uint16_t b4 = lib::screen_buffers[3], b5 = lib::screen_buffers[4];
  // Rows 200 to 203 fall in the slack, and from row 204 on the offset passes 65535 and wraps.
  lib::draw_line(319, 199, 319, 210, 1, b4);
  EXPECT_EQ(lib::read_pixel(b4, 63999), 1);
  // 63999 + 3520 is 67519, which wraps to offset 1983 near the top of the same buffer.
  EXPECT_EQ(lib::read_pixel(b4, uint16_t(63999 + 11 * 320)), 1);
  auto next = snapshot(b5);
  EXPECT_EQ(std::count(next.begin(), next.end(), 0), 0x10000);
}

// Palettes and the DAC --------------------------------------------------------------------------

void fill_palette(lib::Palette& p, int salt) {
  // The VGA DAC holds six bits per colour component, hence values from 0 to 63. Salts 1 and 2 give
  // palettes that differ in every entry.
  for (size_t i = 0; i < p.size(); ++i) p[i] = uint8_t((i * 5 + size_t(salt)) % 64);
}

TEST_F(VideoTest, BlackPaletteThenApplyRestoresTheColours) {
  fill_palette(lib::palette_loaded, 1);
  fill_palette(lib::palette_work, 2);
  const lib::Palette loaded = lib::palette_loaded;
  lib::apply_palette();
  EXPECT_EQ(platform::vga::dac(), loaded);

  // Black goes to the DAC and to palette_work but not to palette_loaded, which is what lets the
  // next apply_palette bring the colours back.
  lib::set_black_palette();
  EXPECT_EQ(platform::vga::dac(), lib::Palette{});
  EXPECT_EQ(lib::palette_work, lib::Palette{});
  EXPECT_EQ(lib::palette_loaded, loaded);

  lib::apply_palette();
  EXPECT_EQ(platform::vga::dac(), loaded);
}

TEST_F(VideoTest, CopyPaletteDirections) {
  fill_palette(lib::palette_loaded, 1);
  fill_palette(lib::palette_work, 2);
  const lib::Palette loaded = lib::palette_loaded, work = lib::palette_work;
  // Copies between the two palettes must not reach the DAC; an unchanged version at the end shows
  // that nothing was loaded into it.
  uint64_t dac_version = platform::vga::dac_version();

  lib::copy_palette(0);
  EXPECT_EQ(lib::palette_work, loaded);
  lib::copy_palette(1);
  EXPECT_EQ(lib::palette_loaded, loaded);

  // Made different from the loaded palette again, or the check after the copy would hold without
  // any copying.
  fill_palette(lib::palette_work, 2);
  lib::copy_palette(256);  // low byte 0: loaded to work
  EXPECT_EQ(lib::palette_work, loaded);

  // The work palette must differ from the loaded one before argument 2 copies it the other way,
  // from work to loaded.
  lib::palette_work = work;
  lib::copy_palette(2);
  EXPECT_EQ(lib::palette_loaded, work);
  EXPECT_EQ(platform::vga::dac_version(), dac_version);
}

TEST_F(VideoTest, VideoModeUsesTheLowByte) {
  // 0x113 has low byte 0x13 and so means the first mode again. With text mode set in between, the
  // last case needs a real switch to pass.
  struct Case {
    int arg, mode;
  } cases[] = {{0x13, platform::vga::mode_13h}, {0x3, platform::vga::mode_text}, {0x113, platform::vga::mode_13h}};
  for (auto c : cases) {
    lib::set_video_mode(c.arg);
    EXPECT_EQ(platform::vga::mode(), c.mode) << c.arg;
    EXPECT_EQ(backend->last_mode, c.mode) << c.arg;
  }
}

// The retrace -----------------------------------------------------------------------------------

TEST_F(VideoTest, RetraceWaitReturnsInAFreshWindowOrAtTheNext) {
  using platform::vga::refresh_ns;
  using platform::vga::retrace_window_ns;
  struct Case {
    std::string name;
    uint64_t start_ns;
    int earlier_waits;  // waits already made at the start time
    uint64_t window;    // index of the window it returns in
  };
  // A window is the first retrace_window_ns of each refresh period, its end excluded, and it
  // serves one wait only. A wait inside an unused window returns in that window; otherwise it runs
  // on to the next, as from the middle of period 5 to window 6.
  const std::vector<Case> cases = {
      {"fresh window", 5 * refresh_ns + 1000, 0, 5},
      {"window already used", 5 * refresh_ns + 1000, 1, 6},
      {"mid-frame", 5 * refresh_ns + refresh_ns / 2, 0, 6},
      {"just after the window", 5 * refresh_ns + retrace_window_ns, 0, 6},
      // The first wait used up window 6 when it saw the bit.
      {"mid-frame, twice", 5 * refresh_ns + refresh_ns / 2, 1, 7},
  };
  for (const auto& c : cases) {
    // A fresh machine for each case, so that a window used up by the case before is not
    // remembered.
    backend = &test_support::power_on_test_machine();
    backend->clock_ns = c.start_ns;
    for (int i = 0; i < c.earlier_waits; ++i) lib::wait_retrace();
    // Read after the earlier waits, since those move the clock too.
    uint64_t before = backend->clock_ns;
    lib::wait_retrace();
    uint64_t now = backend->clock_ns;
    EXPECT_EQ(now / refresh_ns, c.window) << c.name;
    EXPECT_LT(now % refresh_ns, retrace_window_ns) << c.name;
    // True only if the expected window had already begun at the call, as for the fresh window; the
    // wait must then not let a frame go by.
    if (c.window * refresh_ns <= before) {
      EXPECT_LT(now - before, retrace_window_ns) << c.name;  // returned at once
    }
  }
}

}  // namespace
