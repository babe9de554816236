// Each file against its format: a table of files, sound or faulty, and the
// problem the check must name for each fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/datacheck/file_checks.h"
#include "tools/datacheck/file_formats.h"

namespace {

using datacheck::Bytes;

void put16(Bytes& b, size_t at, int v) {
  b[at] = uint8_t(v & 0xFF);
  b[at + 1] = uint8_t((v >> 8) & 0xFF);
}

// An ".MCB" of w x h whose packed pixels are `packed`.
Bytes mcb(int w, int h, const Bytes& packed) {
  Bytes b(128, 0);
  put16(b, 8, w - 1);
  put16(b, 10, h - 1);
  b.insert(b.end(), packed.begin(), packed.end());
  return b;
}

// Runs of 63 and a last run: `pixels` pixels of colour 5.
Bytes runs(size_t pixels) {
  Bytes b;
  for (; pixels >= 63; pixels -= 63) b.insert(b.end(), {0xFF, 5});
  if (pixels > 0) b.insert(b.end(), {uint8_t(0xC0 | pixels), 5});
  return b;
}

Bytes mcp(size_t pixels) {
  Bytes b(128, 0);
  Bytes packed = runs(pixels);
  b.insert(b.end(), packed.begin(), packed.end());
  b.resize(b.size() + 768, 200);
  return b;
}

// A bank of n sprites of 2 x 1.
Bytes bank(int n) {
  Bytes b(size_t(2 * n + 4 * n), 0);
  for (int k = 0; k < n; ++k) {
    size_t at = size_t(2 * n + 4 * k);
    put16(b, size_t(2 * k), int(at));
    b[at] = 2;
    b[at + 1] = 1;
  }
  return b;
}

Bytes message_file(const std::vector<std::string>& records, int length) {
  Bytes b(3, 0);
  b[0] = uint8_t(records.size() - 1);
  put16(b, 1, length);
  for (const auto& r : records) {
    Bytes rec(size_t(length), ' ');
    std::copy(r.begin(), r.end(), rec.begin());
    b.insert(b.end(), rec.begin(), rec.end());
  }
  return b;
}

// A song of one instrument: a program change to `program`, then `tail`.
Bytes song(int program, const Bytes& tail, size_t pad = 0) {
  Bytes b(40, 0);
  put16(b, 6, 40);   // instruments
  put16(b, 8, 56);   // music
  put16(b, 12, 96);  // ticks a second
  put16(b, 36, 1);
  b.resize(56, 0);
  b.insert(b.end(), {0x00, 0xC0, uint8_t(program)});
  b.insert(b.end(), tail.begin(), tail.end());
  b.resize(b.size() + pad, 0);
  return b;
}
const Bytes song_end = {0x00, 0xFF, 0x2F, 0x00};

Bytes archive(int highest, uint8_t palette_value = 10) {
  Bytes b(1 + size_t(highest + 1) * 64768, 0);
  b[0] = uint8_t(highest);
  for (int i = 0; i <= highest; ++i) std::fill_n(b.begin() + 1 + long(i) * 64768, 768, palette_value);
  return b;
}

struct Case {
  const char* name;
  Bytes bytes;
  const char* problem;  // "" when the file is sound
};

TEST(FileFormats, SoundFilesPassAndEachFaultIsNamed) {
  const std::vector<Case> cases = {
      // Run-length rectangles: literals and runs, the size their screen needs.
      {"NBOX4.MCB", mcb(2, 2, {1, 0xC0, 0xC3, 9}), ""},
      {"NBOX4.MCB", mcb(2, 2, {1, 2, 3}), "end after 3 of the picture's 4"},
      {"NBOX4.MCB", mcb(2, 2, {1, 2, 0xC2}), "end after 2 of the picture's 4"},
      {"NC5.MCB", mcb(176, 120, runs(176 * 120)), ""},
      {"NC5.MCB", mcb(170, 120, runs(170 * 120)), "needs 176 x 120"},
      {"NBOX10.MCB", mcb(200, 100, runs(200 * 100)), "more than the 176 x 120"},
      {"NBOX6.MCB", mcb(80, 20, runs(80 * 20)), "more than the 76 x 200"},
      {"NBOX4.MCB", Bytes(100, 0), "shorter than its 128-byte header"},
      // Full screens with their palette.
      {"NKIT0.MCP", mcp(64000), ""},
      {"NKIT0.MCP", mcp(63000), "end after 63000"},
      {"NKIT0.MCP", Bytes(800, 0), "too short"},
      // Raw pictures by the rows the programs read.
      {"NMON2.PIC", Bytes(64000, 1), ""},
      {"NMON2.PIC", Bytes(32000, 1), "holds 100 rows, the program reads 200"},
      {"CHARA1.PIC", Bytes(15680, 1), "holds 49 rows, the program reads 50"},
      {"NSTR2.PIC", Bytes(320 * 57, 1), "at least 58"},
      {"NGEG2.PIC", Bytes(16320, 1), "more than the 16000"},
      {"NOTHING.PIC", Bytes(321, 1), "not whole rows"},
      // Palettes of six-bit values.
      {"NDPAL1.PAL", Bytes(768, 63), ""},
      {"NDPAL1.PAL", Bytes(768, 64), "above 63"},
      {"NDPAL1.PAL", Bytes(767, 1), "a palette 768"},
      // Sprite banks by the sprites the game draws from them.
      {"NSC4.PEM", bank(18), ""},
      {"NSC4.PEM", bank(3), "holds 3 sprites, the game draws 18"},
      {"NSC9.PEM", bank(2), "holds 2 sprites, the game draws 3"},
      {"NTELE.PEM", Bytes{2, 0, 200, 0}, "offset table points outside"},
      {"NKISTE.PEM", Bytes(16002, 0), "more than the 16000 of a slot"},
      {"NPGB1.PEM", Bytes(10662, 0), ""},
      {"NPGB1.PEM", Bytes(10661, 0), "too short"},
      // The wire puzzle's archive.
      {"NPGS.000", archive(6), ""},
      {"NPGS.000", archive(1), "the wire puzzle shows 0 to 6"},
      {"NPGS.000", archive(6, 70), "above 63"},
      {"NPGS.000", Bytes(1000, 6), "not 1 + 7 records"},
      // Message files.
      {"N10.MES", message_file({"EINS*ZWEI#", "DREI#"}, 12), ""},
      {"N10.MES", message_file({"EINS*ZWEI#", "DREI"}, 12), "record 1 has no \"#\""},
      {"N10.MES", message_file({"EINS#"}, 403), "the page reader holds 1 to 402"},
      {"N10.MES", [] { Bytes b = message_file({"EINS#", "ZWEI#"}, 6); b.resize(b.size() - 2); return b; }(),
       "records 0 to 1 of 6 take 15"},
      {"N10.MES", message_file({std::string(40, '*') + "#"}, 60), "runs past the 38 lines"},
      // Songs.
      {"NPG1.CMF", song(0, song_end), ""},
      {"NPG1.CMF", song(3, song_end), "names instrument 3 of 1"},
      {"NPG1.CMF", song(0, {0x00, 0x90, 60, 100}), "ends before the song's end event"},
      {"NPG1.CMF", song(0, song_end, 12000), "the song buffer 12000"},
      {"DARK0.CMF", song(0, song_end, 12000), ""},
      // Sounds: a header, samples, a tail, and the part that is played.
      {"N3.REV", Bytes(400, 128), ""},
      {"N3.REV", Bytes(28, 128), "holds no sample"},
      {"N3.REV", Bytes(16001, 128), "only 16000 are played"},
      {"NA1.VOC", Bytes(32001, 128), "only 32000"},
      {"NV3.VOC", Bytes(32500, 128), ""},
      // Fonts and settings.
      {"Z66.FNT", Bytes(2048, 0), ""},
      {"Z66.FNT", Bytes(2047, 0), "a font 2048"},
      {"RPGSOU.INF", Bytes(5, 0), "the settings 6"},
  };
  for (const Case& c : cases) {
    datacheck::Problems p = datacheck::check_file(c.name, c.bytes);
    SCOPED_TRACE(std::string(c.name) + ": " + (c.problem[0] ? c.problem : "sound"));
    if (c.problem[0] == 0) {
      EXPECT_TRUE(p.empty()) << datacheck::report(p);
      continue;
    }
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0].file, c.name);
    EXPECT_NE(p[0].what.find(c.problem), std::string::npos) << p[0].what;
  }
}

TEST(FileFormats, NamesAreMatchedWhateverTheirCase) {
  datacheck::Problems p = datacheck::check_file("chara1.pic", Bytes(320, 0));
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].file, "CHARA1.PIC");
}

TEST(MessageFiles, SplitIntoLinesAsThePageReaderDoes) {
  auto f = datacheck::read_message_file(message_file({"<AB*C|D~E#rest", std::string(74, 'x') + "#"}, 80));
  ASSERT_TRUE(f.has_value());
  ASSERT_EQ(f->records.size(), 2u);
  EXPECT_EQ(f->records[0].lines, (std::vector<std::string>{"AB", "CDE"}));
  EXPECT_TRUE(f->records[0].more);
  EXPECT_TRUE(f->records[0].ended);
  // 74 characters end a line by themselves: the "#" then ends an empty one.
  EXPECT_EQ(f->records[1].lines, (std::vector<std::string>{std::string(74, 'x'), ""}));
  EXPECT_FALSE(f->records[1].more);
}

TEST(NumberedNames, TakeOnlyDigitsBetweenStemAndExtension) {
  int n = -1;
  EXPECT_TRUE(datacheck::numbered_name("NC12.MCB", "NC", "MCB", &n));
  EXPECT_EQ(n, 12);
  EXPECT_FALSE(datacheck::numbered_name("NC.MCB", "NC", "MCB"));
  EXPECT_FALSE(datacheck::numbered_name("NCX1.MCB", "NC", "MCB"));
  EXPECT_FALSE(datacheck::numbered_name("NC1.MCP", "NC", "MCB"));
}

}  // namespace
