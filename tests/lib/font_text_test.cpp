#include <gtest/gtest.h>

#include <string>

#include "lib/font_text.h"
#include "lib/video.h"
#include "platform/memory.h"
#include "support/test_backend.h"

namespace {

class FontText : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    lib::font_glyphs.fill(0);
    // A full 5 x 8 block for 'A', '1', '2', '-', 'B' and glyph 80h; the top left pixel only for 'C'.
    for (int c : {int('A'), int('1'), int('2'), int('-'), int('B'), 0x80}) set_glyph(static_cast<unsigned char>(c), 0xFF);
    // Row r of glyph c is byte c * 8 + r, and bit 0 is the left column.
    lib::font_glyphs[size_t('C') * 8] = 0x01;
    b5 = lib::surface_segment(5);
  }
  static void set_glyph(unsigned char c, uint8_t row_bits) {
    for (int r = 0; r < 8; ++r) lib::font_glyphs[size_t(c) * 8 + size_t(r)] = row_bits;
  }
  uint8_t px(int x, int y, uint16_t seg = 0) const { return lib::read_pixel(seg ? seg : b5, lib::pixel_offset(x, y)); }
  // The leftmost column painted in row y between x0 and x1, or -1.
  int first_painted(int y, int x0, int x1, uint16_t seg = 0) const {
    // Both ends are included. Colour 0 counts as unpainted, so the row must hold 0 before the text
    // is drawn.
    for (int x = x0; x <= x1; ++x)
      if (px(x, y, seg) != 0) return x;
    return -1;
  }
  uint16_t b5 = 0;
};

TEST_F(FontText, GlyphBitsAreLeastSignificantBitLeftAndFiveWide) {
  EXPECT_EQ(lib::font_pixel('C', 0, 0), 1);
  EXPECT_EQ(lib::font_pixel('C', 0, 1), 0);
  EXPECT_EQ(lib::font_pixel('A', 0, 7), 1);
  // Row 8 of 'A' would be row 0 of 'B', which is FFh here, so a read without a row check would
  // give 1.
  EXPECT_EQ(lib::font_pixel('A', 8, 0), 0) << "rows past the glyph never read the next one";
  EXPECT_EQ(lib::font_pixel('A', 0, 8), 0);
  EXPECT_EQ(lib::font_pixel('A' + 256, 0, 0), 1) << "the character is a byte";
  lib::draw_text(5, "A", 10, 10, 9, -1);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(px(10 + k, 10), 9);
  EXPECT_EQ(px(15, 10), 0) << "bits 5 to 7 are never drawn";
}

TEST_F(FontText, SpacesAdvanceThreeAndPaintNoBackground) {
  lib::fill_buffer(4, 5);
  // The result counts characters, not pixels. A takes columns 0 to 5 and the space 6 to 8.
  EXPECT_EQ(lib::draw_text(5, "A B", 0, 0, 9, 0), 3);
  EXPECT_EQ(px(0, 0), 9);
  EXPECT_EQ(px(5, 0), 4) << "the sixth column keeps its colour";
  EXPECT_EQ(px(6, 0), 4) << "space pixels keep their colour";
  EXPECT_EQ(px(9, 0), 9) << "B starts nine pixels right of A";
}

TEST_F(FontText, BackgroundBelowZeroIsTransparent) {
  lib::fill_buffer(4, 5);
  lib::draw_text(5, "C", 0, 0, 9, -1);
  EXPECT_EQ(px(1, 0), 4);
  lib::draw_text(5, "C", 0, 0, 9, 7);
  EXPECT_EQ(px(1, 0), 7);
  EXPECT_EQ(px(0, 0), 9);
  // 300 is 12Ch, low byte 2Ch = 44. The background 263 is not negative, so it is not taken as
  // transparent.
  lib::draw_text(5, "C", 0, 0, 300, 256 + 7);
  EXPECT_EQ(px(0, 0), 44) << "the low byte of the colour";
}

// A glyph box that ends exactly at the segment's end, one that crosses it,
// and one inside: each pixel of the box in its place, nothing else written.
TEST_F(FontText, GlyphBoxesAtTheSegmentsEndWrapInsideIt) {
  struct Case {
    const char* label;
    int x, y;
  };
  const Case cases[] = {{"inside", 40, 30}, {"ends exactly at the end", 251, 197}, {"crosses the end", 250, 204}};
  for (const Case& c : cases) {
    for (int bg : {-1, 6}) {
      platform::mem::fill(b5, 0, 4, 0x10000);
      lib::draw_text(5, "C", c.x, c.y, 9, bg);
      int painted = 0;
      for (uint32_t off = 0; off < 0x10000; ++off) painted += lib::read_pixel(b5, uint16_t(off)) != 4;
      EXPECT_EQ(painted, bg < 0 ? 1 : 40) << c.label;
      EXPECT_EQ(px(c.x, c.y), 9) << c.label;
      for (int r = 0; r < 8; ++r)
        for (int k = r == 0 ? 1 : 0; k < 5; ++k)
          EXPECT_EQ(px(c.x + k, c.y + r), bg < 0 ? 4 : 6) << c.label << " row " << r << " column " << k;
    }
  }
}

TEST_F(FontText, CentringCountsSpacesAsFullGlyphs) {
  struct Case {
    std::string text;
    int start;
  };
  // Ten glyphs count 60 pixels: (320 - 60) / 2 = 130, even where a space makes the drawn text
  // narrower. Sixty count 360, and the negative start becomes 0.
  for (const Case& c : {Case{"AAAAAAAAAA", 130}, Case{std::string(60, 'A'), 0}, Case{"A AAAAAAAA", 130}}) {
    lib::fill_buffer(0, 5);
    lib::draw_text(5, c.text.c_str(), -1, 20, 9, -1);
    EXPECT_EQ(first_painted(20, 0, 319), c.start) << c.text;
  }
}

TEST_F(FontText, NumbersFromTheLeftAndFromTheRight) {
  EXPECT_EQ(lib::draw_number(5, -12, 0, 0, 9, -1), 3);
  EXPECT_EQ(first_painted(0, 0, 20), 0);
  EXPECT_EQ(px(17, 0), 0) << "three glyphs end at column 16";
  EXPECT_EQ(px(16, 0), 9);
  lib::draw_number_right(5, 1234, 100, 30, 9, -1);
  // Four digits take 24 pixels: 100 - 24 = 76. From 10 the start would be -14, which becomes 0.
  EXPECT_EQ(first_painted(30, 0, 200), 76);
  lib::draw_number_right(5, 1234, 10, 40, 9, -1);
  EXPECT_EQ(first_painted(40, 0, 200), 0);
  lib::select_target(1);
  lib::draw_number(3, 7, 0, 0, 9, -1);
  EXPECT_EQ(lib::target_seg, lib::surface_segment(3)) << "the target stays selected";
}

TEST_F(FontText, TypewriterTextsDrawOnTheScreenAndWaitPerColumn) {
  lib::select_target(5);
  uint64_t t0 = backend->clock_ns;
  lib::draw_text_slow("AB", 0, 0, 9, -1);
  uint64_t two_glyphs = backend->clock_ns - t0;
  // Five columns a glyph at 5 ms each: 10 columns take 50 ms, and a space adds 5.
  EXPECT_GE(two_glyphs, 50000000u);
  EXPECT_LT(two_glyphs, 51000000u);
  EXPECT_EQ(lib::target_seg, lib::surface_segment(lib::BUFFER_SCREEN));
  t0 = backend->clock_ns;
  lib::draw_text_slow("A B", 0, 10, 9, -1);
  EXPECT_GE(backend->clock_ns - t0, 55000000u) << "a space waits once";
  uint16_t screen = lib::surface_segment(lib::BUFFER_SCREEN);
  lib::draw_text_slow("AAAAAAAAAA", -1, 30, 9, -1);
  EXPECT_EQ(first_painted(30, 0, 319, screen), 138);
}

TEST_F(FontText, TheShadowFallsOneRightAndOneDown) {
  uint16_t screen = lib::surface_segment(lib::BUFFER_SCREEN);
  lib::draw_text_slow_shadow("C", 0, 6, 50, 9, -1);
  EXPECT_EQ(px(0, 50, screen), 9);
  EXPECT_EQ(px(1, 51, screen), 0);
  // On a black screen a shadow of colour 0 can't be seen, so the check is repeated over colour 4.
  lib::fill_buffer(4, lib::BUFFER_SCREEN);
  lib::draw_text_slow_shadow("C", 0, 6, 50, 9, -1);
  EXPECT_EQ(px(1, 51, screen), 0) << "shadow written over the background";
  EXPECT_EQ(px(2, 51, screen), 4);
  std::string fifty(50, 'A');
  lib::fill_buffer(0, lib::BUFFER_SCREEN);
  // The text is centred between the two columns given: (6 + 316) / 2 = 161, less half of 300, is
  // 11.
  lib::draw_text_slow_shadow(fifty.c_str(), 6, 316, 100, 9, -1);
  EXPECT_EQ(first_painted(100, 0, 319, screen), 11);
}

}  // namespace
