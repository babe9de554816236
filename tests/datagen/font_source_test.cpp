#include "tools/datagen/font_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "tools/datagen/text_source.h"

namespace {

namespace fs = std::filesystem;

// "test.txt" is no real file; it is the name the parser puts in its errors, and the expected
// positions below rely on it.
std::vector<uint8_t> parse(const std::string& text) {
  std::istringstream in(text);
  return datagen::parse_font_source(in, "test.txt");
}

// A header and eight rows: the given top rows, the rest blank.
std::string glyph(const std::string& header, std::vector<std::string> rows = {}) {
  rows.resize(8, ".....");
  std::string text = header + "\n";
  for (const auto& r : rows) text += r + "\n";
  return text;
}

fs::path data_folder() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "data"; }

TEST(FontSource, RowBitsRunFromTheLeftmostColumn) {
  const struct {
    const char* row;
    uint8_t byte;
  } cases[] = {{"#....", 0x01}, {"....#", 0x10}, {"#####", 0x1F}, {".#.#.", 0x0A}, {".....", 0x00}};
  for (const auto& c : cases) {
    auto font = parse(glyph("glyph 41 A", {".....", c.row}));
    // The row under test is the second one, hence the + 1. For ".#.#." bits 1 and 3 are set: 2 + 8
    // = 0Ah.
    EXPECT_EQ(font[0x41 * 8 + 1], c.byte) << c.row;
  }
}

TEST(FontSource, GlyphRowsLandAtCodeTimesEight) {
  for (int code : {0x00, 0x41, 0x8E, 0xFF}) {
    char header[32];
    // 41h is printable and needs its own character as label; "x" will do for the other three
    // codes.
    std::snprintf(header, sizeof header, "glyph %X %s", unsigned(code), code == 0x41 ? "A" : "x");
    auto font = parse(glyph(header, {"#....", "#####", ".....", ".....", ".....", ".....", ".....", "..#.."}));
    ASSERT_EQ(font.size(), 2048u);
    const size_t at = size_t(code) * 8;
    EXPECT_EQ(font[at], 0x01) << code;
    EXPECT_EQ(font[at + 1], 0x1F) << code;
    EXPECT_EQ(font[at + 7], 0x04) << code;
    size_t lit = 0;
    for (uint8_t b : font) lit += b != 0;
    // Counts over the whole font, so a row that landed in another glyph as well would show up.
    EXPECT_EQ(lit, 3u) << "only glyph " << code << " has pixels";
  }
  // The place written out as a number: 41h is 65, and 65 * 8 = 520.
  EXPECT_EQ(parse(glyph("glyph 41 A", {"#...."}))[520], 0x01);
}

TEST(FontSource, SkipsCommentsAndBlankLinesBetweenGlyphsOnly) {
  // Whether # opens a comment depends on where it stands: "# next" comes after eight full rows,
  // while "#...." lies within them.
  auto font = parse("# The font.\n#\n\n" + glyph("glyph 41 A", {"#####"}) + "\r\n# next\n" +
                    "glyph 42 B\r\n#....\r\n#....\r\n.....\r\n.....\r\n.....\r\n.....\r\n.....\r\n.....\r\n");
  EXPECT_EQ(font[0x41 * 8], 0x1F);
  EXPECT_EQ(font[0x42 * 8 + 1], 0x01) << "a row starting with # inside a glyph is a row, CRLF is fine";
  for (int code = 0; code < 256; ++code) {
    if (code == 0x41 || code == 0x42) continue;
    for (int r = 0; r < 8; ++r) ASSERT_EQ(font[size_t(code * 8 + r)], 0) << code;
  }
}

TEST(FontSource, RejectsWhatCouldNotBeMeant) {
  const struct {
    std::string text;
    const char* where;
  } cases[] = {
      {glyph("glyph 41 A", {"####"}), "test.txt:2:"},                             // row too short
      {glyph("glyph 41 A", {"######"}), "test.txt:2:"},                           // row too long
      {glyph("glyph 41 A", {".....", "#..x."}), "test.txt:3:"},                   // stray character
      {glyph("glyph 41 A", {"# ..."}), "test.txt:2:"},                            // comment-like row
      {"glyph 41 A\n#....\n\n.....\n", "test.txt:3:"},                             // blank line in a glyph
      {glyph("glyph 41 A") + "glyph 30 0\n.....\n", "test.txt:11:"},              // ends after 1 row
      {glyph("glyph 41 A") + glyph("glyph 41 A"), "test.txt:10:"},                // given twice
      {glyph("glyph 100 x"), "test.txt:1:"},                                      // over FFh
      {glyph("glyph FFFFFFFFFFFFFFFFFFFF x"), "test.txt:1:"},                     // far over FFh
      {glyph("glyph 4G x"), "test.txt:1:"},                                       // not hex
      {glyph("glyph -1 x"), "test.txt:1:"},                                       // not hex
      {glyph("glyph"), "test.txt:1:"},                                            // no code
      {glyph("glyph 42 A"), "test.txt:1:"},                                       // drawn under the wrong code
      {glyph("glyph 41"), "test.txt:1:"},                                         // printable without label
      {glyph("glyph 41 A") + "#....\n", "test.txt:10:"},                          // a ninth row
      {"char 41 A\n", "test.txt:1:"},                                             // not a header
  };
  for (const auto& c : cases) {
    try {
      parse(c.text);
      ADD_FAILURE() << "accepted:\n" << c.text;
    } catch (const datagen::SourceError& e) {
      // Looks for file and line anywhere in the message, so the wording around them is free to
      // change.
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what() << "\n" << c.text;
    }
  }
}

TEST(FontSource, MissingSourceIsAnError) {
  EXPECT_THROW(datagen::read_font_source(data_folder() / "fonts" / "no-such-font.txt"), datagen::SourceError);
}

// The delivered design.
class FontDesign : public ::testing::Test {
 protected:
  // The file is parsed on the first call, and later calls copy the stored bytes. If parsing
  // throws, nothing is stored and the next call tries again.
  static std::vector<uint8_t> font() {
    static const auto bytes = datagen::read_font_source(data_folder() / "fonts" / "z66.txt");
    return bytes;
  }
  static uint8_t row(unsigned char c, int r) { return font()[size_t(c) * 8 + size_t(r)]; }
  static bool drawn(unsigned char c) {
    for (int r = 0; r < 8; ++r)
      if (row(c, r) != 0) return true;
    return false;
  }
};

const std::string letters_and_digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    "\x8E\x99\x9A\x84\x94\x81\xE1\x82";  // Ä Ö Ü ä ö ü ß é in code page 437

TEST_F(FontDesign, DrawsEveryCharacterTheTextsUse) {
  const std::string used = letters_and_digits + ".,:;!?-+/\\()[]'\"<>=%*#&_@|~" + "\x1A\x1B\xDB\xFA";
  // The unsigned type keeps the printed code short: as a negative char, 8Eh could come out as
  // ffffff8e.
  for (unsigned char c : used) EXPECT_TRUE(drawn(c)) << "glyph " << std::hex << int(c);
  EXPECT_FALSE(drawn(' ')) << "the space is never drawn";
  EXPECT_FALSE(drawn(0)) << "glyphs not drawn stay blank";
}

TEST_F(FontDesign, LettersShareOneBaseline) {
  const std::string descending = "gjpqy,_\xDB";
  for (unsigned char c : letters_and_digits) EXPECT_NE(row(c, 6), 0) << "sits on row 6: " << c;
  // Goes through all 256 codes, not just the letters. A new glyph that reaches row 7 has to be
  // added to the string above.
  for (int c = 0; c < 256; ++c) {
    if (descending.find(char(c)) != std::string::npos) continue;
    EXPECT_EQ(row(uint8_t(c), 7), 0) << "below the baseline: " << c;
  }
  // Small letters without a stem or dot above the rest; rows 0 and 1 stay free for those that have
  // one.
  for (unsigned char c : std::string("acemnorsuvwxz"))
    EXPECT_EQ(row(c, 0) | row(c, 1), 0) << "above the x-height: " << c;
}

TEST(FontFiles, AllThreeProgramsGetTheFont) {
  test_support::ScratchFolder folder("fonts", test_support::not_current);
  const fs::path& out = folder.path();
  datagen::write_font_files(data_folder(), out);
  const auto expected = datagen::read_font_source(data_folder() / "fonts" / "z66.txt");
  for (const char* name : {"Z66.FNT", "C_Z66.FNT", "C_Z88.FNT"}) {
    ASSERT_EQ(fs::file_size(out / name), 2048u) << name;
    std::ifstream in(out / name, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, expected) << name;
  }
}

}  // namespace
