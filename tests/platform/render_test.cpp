/*
 * Checks how screen memory becomes 32-bit ARGB pixels, in graphics and in text mode. The lower
 * tests pass their own buffers and palettes to the conversion functions, and the glyph tests cover
 * the font bitmaps that text cells are compared with. The last group sets mode, palette, memory
 * and cursor on the emulated machine and takes a whole picture from that shared state. Later
 * checks build expected pixels with functions that earlier tests pin to literal colours, so a
 * failure is best traced from the top down.
 */
#include "platform/render.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/memory.h"
#include "platform/text_glyphs.h"
#include "platform/vga.h"
#include "support/test_backend.h"

namespace platform {
namespace {

using render::cell_height;
using render::cell_width;
using render::text_width;

// --- Mode 13h -------------------------------------------------------------

TEST(DacExpansion, SixBitValuesReachTheFullEightBitRange) {
  struct Case {
    uint8_t v6;
    uint32_t v8;
  };
  // The expected values are v6 << 2 with the top two bits repeated below: 16 gives 0x40 | 1 = 0x41
  // and 63 gives 0xFC | 3 = 0xFF. A plain shift would stop at 0xFC.
  const Case cases[] = {{0, 0x00}, {1, 0x04}, {15, 0x3C}, {16, 0x41}, {32, 0x82}, {62, 0xFB}, {63, 0xFF}};
  for (const Case& c : cases) {
    std::array<uint8_t, 768> dac{};
    // Each component on its own entry, so a swapped channel shows.
    dac[3 * 1 + 0] = c.v6;
    dac[3 * 2 + 1] = c.v6;
    dac[3 * 3 + 2] = c.v6;
    EXPECT_EQ(render::dac_entry_to_argb(dac, 1), 0xFF000000u | c.v8 << 16) << int(c.v6);
    EXPECT_EQ(render::dac_entry_to_argb(dac, 2), 0xFF000000u | c.v8 << 8) << int(c.v6);
    EXPECT_EQ(render::dac_entry_to_argb(dac, 3), 0xFF000000u | c.v8) << int(c.v6);
  }
}

TEST(GraphicsToArgb, EveryPixelGoesThroughItsOwnDacEntry) {
  std::array<uint8_t, 768> dac{};
  for (int i = 0; i < 256; ++i) {
    // No two entries are alike: red repeats after 64 entries, but green then differs. Entries 5
    // and 69 both have red 5, with green 1 and 17.
    dac[size_t(i * 3)] = uint8_t(i & 0x3F);
    dac[size_t(i * 3 + 1)] = uint8_t((i >> 2) & 0x3F);
    dac[size_t(i * 3 + 2)] = uint8_t(63 - (i & 0x3F));
  }
  std::vector<uint8_t> vga(64000);
  // The row term changes the pattern from line to line: pixel 320 is 2240 + 1, cut to 193. The
  // pixels sampled below include both ends of the first row and the starts of the second and last.
  for (size_t i = 0; i < vga.size(); ++i) vga[i] = uint8_t(i * 7 + i / 320);
  std::vector<uint32_t> out(64000);
  render::graphics_to_argb(vga.data(), dac, out.data());
  for (size_t i : {size_t(0), size_t(319), size_t(320), size_t(31999), size_t(63680), size_t(63999)})
    EXPECT_EQ(out[i], render::dac_entry_to_argb(dac, vga[i])) << "pixel " << i;
}

TEST(GraphicsToArgb, RowsLandAtThePitchAndThePaddingStaysUntouched) {
  std::array<uint8_t, 768> dac{};
  dac[3 * 9] = 63;
  std::vector<uint8_t> vga(64000, 9);
  // The pitch counts pixels, not bytes. Row 1 covers 330 to 649, and its padding is 650 to 659.
  constexpr int pitch = 330;
  // Its top byte is 0x12, while converted pixels have 0xFF there, so a written pixel cannot pass
  // for padding.
  constexpr uint32_t untouched = 0x12345678;
  std::vector<uint32_t> out(size_t(pitch * 200), untouched);
  render::graphics_to_argb(vga.data(), dac, out.data(), pitch);
  for (int y : {0, 1, 199}) {
    EXPECT_EQ(out[size_t(y * pitch)], 0xFFFF0000u) << y;
    EXPECT_EQ(out[size_t(y * pitch + 319)], 0xFFFF0000u) << y;
    EXPECT_EQ(out[size_t(y * pitch + 320)], untouched) << y;
    EXPECT_EQ(out[size_t(y * pitch + pitch - 1)], untouched) << y;
  }
}

// --- Text mode ------------------------------------------------------------

class TextScreen : public ::testing::Test {
 protected:
  // Starts with blank grey-on-black cells. The output holds zeros until draw runs, so pixel and
  // shows mean nothing before that.
  TextScreen() : cells(80 * 25 * 2), out(size_t(text_width * render::text_height)) {
    for (size_t i = 0; i < cells.size(); i += 2) {
      cells[i] = ' ';
      cells[i + 1] = 0x07;
    }
  }
  // Cell 79,24 is number 1999, at bytes 3998 and 3999. There is no range check: column 80 would
  // land in the first cell of the next row.
  void put(int col, int row, uint8_t ch, uint8_t attr) {
    cells[size_t((row * 80 + col) * 2)] = ch;
    cells[size_t((row * 80 + col) * 2 + 1)] = attr;
  }
  // Changes made by put reach the output at the next draw.
  void draw(int cursor_col = 0, int cursor_row = 0, bool cursor_on = false) {
    render::text_to_argb(cells.data(), cursor_col, cursor_row, cursor_on, out.data());
  }
  uint32_t pixel(int col, int row, int x, int y) const {
    return out[size_t((row * cell_height + y) * text_width + col * cell_width + x)];
  }
  // Whether the cell shows exactly the glyph in fg on bg.
  ::testing::AssertionResult shows(int col, int row, uint8_t ch, uint32_t fg, uint32_t bg) const {
    const glyphs::Glyph& g = glyphs::glyph(ch);
    for (int y = 0; y < cell_height; ++y)
      for (int x = 0; x < cell_width; ++x) {
        // Bit 7 is the leftmost pixel: x = 0 tests 0x80 and x = 7 tests 0x01.
        uint32_t want = (g[size_t(y)] & (0x80 >> x)) ? fg : bg;
        if (pixel(col, row, x, y) != want)
          return ::testing::AssertionFailure() << "pixel " << x << "," << y << " of cell " << col
                                               << "," << row << " is " << std::hex
                                               << pixel(col, row, x, y) << ", not " << want;
      }
    return ::testing::AssertionSuccess();
  }
  std::vector<uint8_t> cells;
  std::vector<uint32_t> out;
};

TEST_F(TextScreen, AttributeGivesForegroundAndBackgroundAndIgnoresTheBlinkBit) {
  struct Case {
    uint8_t attr;
    uint32_t fg, bg;
  };
  // The low four bits choose the foreground and bits 4 to 6 the background. 0x9E therefore gives
  // the same colours as 0x1E: foreground 14 on background 1.
  const Case cases[] = {
      {0x07, 0xFFAAAAAA, 0xFF000000},  // the usual grey on black
      {0x1E, 0xFFFFFF55, 0xFF0000AA},  // yellow on blue
      {0x9E, 0xFFFFFF55, 0xFF0000AA},  // bit 7 is blinking, not a bright background
      {0x70, 0xFF000000, 0xFFAAAAAA},
      {0x46, 0xFFAA5500, 0xFFAA0000},  // brown, not dark yellow
      {0x0F, 0xFFFFFFFF, 0xFF000000},
  };
  for (const Case& c : cases) {
    // The last cell is used, so an error in the row or column size shows. The first cell is
    // checked afterwards to see that it kept its own attribute.
    put(79, 24, 'A', c.attr);
    draw();
    EXPECT_TRUE(shows(79, 24, 'A', c.fg, c.bg)) << "attribute " << std::hex << int(c.attr);
  }
  EXPECT_TRUE(shows(0, 0, ' ', 0xFFAAAAAA, 0xFF000000));
}

TEST_F(TextScreen, CellsLandInTheirOwnPlace) {
  // The two positions mirror each other and differ in letter and colour, so swapping column and
  // row would be noticed.
  put(1, 0, 'H', 0x0F);
  put(0, 1, 'i', 0x0A);
  draw();
  EXPECT_TRUE(shows(1, 0, 'H', 0xFFFFFFFF, 0xFF000000));
  EXPECT_TRUE(shows(0, 1, 'i', 0xFF55FF55, 0xFF000000));
  EXPECT_TRUE(shows(0, 0, ' ', 0xFFAAAAAA, 0xFF000000));
  EXPECT_TRUE(shows(2, 0, ' ', 0xFFAAAAAA, 0xFF000000));
}

TEST_F(TextScreen, CursorUnderlinesItsCellInTheForegroundOnlyWhenOn) {
  put(5, 3, 'x', 0x1E);
  draw(5, 3, false);
  EXPECT_TRUE(shows(5, 3, 'x', 0xFFFFFF55, 0xFF0000AA));

  draw(5, 3, true);
  for (int y = 0; y < cell_height; ++y)
    for (int x = 0; x < cell_width; ++x) {
      bool glyph_bit = glyphs::glyph('x')[size_t(y)] & (0x80 >> x);
      // The cursor fills the bottom two scan lines, 14 and 15, across the full cell width. Above
      // them the glyph must be unchanged.
      uint32_t want = (y >= cell_height - 2 || glyph_bit) ? 0xFFFFFF55 : 0xFF0000AA;
      ASSERT_EQ(pixel(5, 3, x, y), want) << x << "," << y;
    }
  EXPECT_TRUE(shows(4, 3, ' ', 0xFFAAAAAA, 0xFF000000));
  EXPECT_TRUE(shows(6, 3, ' ', 0xFFAAAAAA, 0xFF000000));
}

TEST_F(TextScreen, CursorOffTheScreenDrawsNothing) {
  draw(0, 0, false);
  std::vector<uint32_t> plain = out;
  // Turned into a cell number without a range check, 80,0 would mark cell 0,1 and -1,3 would mark
  // cell 79,2, while 0,25 would be cell 2000, just past the end.
  for (auto [col, row] : {std::pair{80, 0}, std::pair{0, 25}, std::pair{-1, 3}}) {
    draw(col, row, true);
    EXPECT_EQ(out, plain) << col << "," << row;
  }
}

// --- Glyphs ---------------------------------------------------------------

TEST(Glyphs, TheLettersAreDrawnAndEveryOneDiffersFromTheOthers) {
  std::vector<uint8_t> codes;
  for (int c = 33; c <= 126; ++c) codes.push_back(uint8_t(c));
  // 0x84, 0x94 and 0x81 are the umlauts compared with their plain letters further down.
  for (int c : {0x8E, 0x99, 0x9A, 0x84, 0x94, 0x81, 0xE1, 0x82}) codes.push_back(uint8_t(c));
  std::set<glyphs::Glyph> seen;
  for (uint8_t c : codes) {
    const glyphs::Glyph& g = glyphs::glyph(c);
    EXPECT_TRUE(glyphs::designed(c)) << int(c);
    EXPECT_NE(g, glyphs::Glyph{}) << "blank glyph for " << int(c);
    EXPECT_NE(g, glyphs::glyph(0x01)) << "placeholder for " << int(c);
    // The set compares whole bitmaps, so insert reports false when two codes share the same
    // drawing.
    EXPECT_TRUE(seen.insert(g).second) << "glyph of " << int(c) << " repeats another";
  }
}

TEST(Glyphs, DesignsAreDoubledInHeight) {
  for (int c = 32; c <= 126; ++c) {
    const glyphs::Glyph& g = glyphs::glyph(uint8_t(c));
    // Rows 0 and 1 must match, then 2 and 3, and so on. Reading y + 1 stays in range because the
    // height is even.
    for (int y = 0; y < glyphs::height; y += 2) ASSERT_EQ(g[size_t(y)], g[size_t(y + 1)]) << c;
  }
}

TEST(Glyphs, BlankCodesAreBlankAndOthersAreOneBox) {
  for (int c : {0x00, 0x20, 0xFF}) EXPECT_EQ(glyphs::glyph(uint8_t(c)), glyphs::Glyph{}) << c;
  const glyphs::Glyph& box = glyphs::glyph(0x01);
  EXPECT_NE(box, glyphs::Glyph{});
  // Codes without a design share the box of code 1, whether they lie below the printable range or
  // above it.
  for (int c : {0x01, 0x1F, 0x7F, 0xB0, 0xDB, 0xFE}) {
    EXPECT_FALSE(glyphs::designed(uint8_t(c))) << c;
    EXPECT_EQ(glyphs::glyph(uint8_t(c)), box) << c;
  }
}

TEST(Glyphs, LetterShapesReadAsThemselves) {
  // A few strokes a reader relies on: the bar of the A, the open right side of
  // the C, the dots of the umlauts above the letter.
  auto lit = [](uint8_t c, int x, int y) { return (glyphs::glyph(c)[size_t(y)] & (0x80 >> x)) != 0; };
  // Stays at -1 when no row has columns 1, 3 and 5 lit together. Rows 0 to 3 are not searched, so
  // a flat top on the A cannot pass for the bar.
  int bar_row = -1;
  for (int y = 4; y < 14; ++y)
    if (lit('A', 1, y) && lit('A', 3, y) && lit('A', 5, y)) bar_row = y;
  EXPECT_GE(bar_row, 0) << "A has no cross bar";
  EXPECT_FALSE(lit('C', 6, 7)) << "C is closed on the right";
  // The O is the counterpart to the C: it shows that column 6 at this height is where a closed
  // right side would be.
  EXPECT_TRUE(lit('O', 6, 7)) << "O is open on the right";
  for (auto [umlaut, plain] : {std::pair<uint8_t, uint8_t>{0x84, 'a'}, {0x94, 'o'}, {0x81, 'u'}}) {
    EXPECT_EQ(glyphs::glyph(plain)[0], 0) << plain;
    EXPECT_NE(glyphs::glyph(umlaut)[0], 0) << "dots of " << int(umlaut);
    // Rows 0 to 3 may differ because the dots are there; from row 4 down the umlaut must equal its
    // plain letter.
    for (int y = 4; y < glyphs::height; ++y)
      EXPECT_EQ(glyphs::glyph(umlaut)[size_t(y)], glyphs::glyph(plain)[size_t(y)]) << plain << " row " << y;
  }
}

// --- The screen as it stands ------------------------------------------------

class CurrentScreen : public test_support::MachineTest {};

TEST_F(CurrentScreen, ModeThirteenReadsTheScreenMemoryThroughTheCurrentDac) {
  // The mode comes first because setting it clears the screen and restores the default colours,
  // which would undo the steps below.
  vga::set_mode(vga::mode_13h);
  const uint8_t grey[3] = {32, 32, 32};
  vga::load_dac_block(200, 1, grey);
  mem::poke(mem::vga_segment, 0, 200);
  mem::poke(mem::vga_segment, 63999, 200);
  render::Picture p = render::current_screen();
  ASSERT_EQ(p.width, 320);
  ASSERT_EQ(p.height, 200);
  ASSERT_EQ(p.pixels.size(), 64000u);
  // The component 32 expands to 0x82 in each channel. Pixel 63999 is the bottom right corner, 199
  // * 320 + 319.
  EXPECT_EQ(p.pixels[0], 0xFF828282u);
  EXPECT_EQ(p.pixels[63999], 0xFF828282u);
  EXPECT_EQ(p.pixels[1], render::dac_entry_to_argb(vga::dac(), 0));

  const uint8_t red[3] = {63, 0, 0};
  // Screen memory is left as it was, so the new colour shows that each picture looks up the
  // palette afresh.
  vga::load_dac_block(200, 1, red);
  EXPECT_EQ(render::current_screen().pixels[0], 0xFFFF0000u);
}

TEST_F(CurrentScreen, TextModeDrawsTheCellsAndTheCursor) {
  vga::set_mode(vga::mode_text);
  mem::poke(mem::text_segment, 0, 'K');
  mem::poke(mem::text_segment, 1, 0x1F);
  vga::set_cursor(2, 1);
  render::Picture p = render::current_screen();
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 400);
  std::vector<uint32_t> expected(size_t(640 * 400));
  // The expected picture is drawn from the same cells with the cursor on at column 2, row 1. The
  // two pixel checks below use fixed colours, so they do not depend on this call.
  render::text_to_argb(mem::at(mem::text_segment, 0), 2, 1, true, expected.data());
  EXPECT_EQ(p.pixels, expected);
  EXPECT_EQ(p.pixels[size_t(2)], 0xFF0000AAu);  // the gap in the K's top row: blue
  EXPECT_EQ(p.pixels[size_t((16 + 15) * 640 + 2 * 8)], 0xFFAAAAAAu);  // the cursor row
}

}  // namespace
}  // namespace platform
