// Message pages: records split at their markers, the record number clamped
// to the highest, and files that are short, cut off or lie about their size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/message_pages.h"
#include "support/scratch_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// H, L and the records, each padded with "." to L bytes.
Bytes message_file(const std::vector<std::string>& records, uint16_t length) {
  // The first byte is the highest record number, not the count, then the length with its low byte
  // first. Two records of 8 bytes begin 01 08 00. The list must not be empty, or the first byte
  // would wrap to 255.
  Bytes out{uint8_t(records.size() - 1), uint8_t(length & 0xFF), uint8_t(length >> 8)};
  for (const auto& r : records) {
    out.insert(out.end(), r.begin(), r.end());
    // The test keeps the unsigned subtraction from wrapping. A record longer than the length is
    // not cut and would shift those after it.
    if (r.size() < length) out.insert(out.end(), length - r.size(), '.');
  }
  return out;
}

Bytes one_record(const std::string& record) { return message_file({record}, uint16_t(record.size())); }

// text_line_last is an index, not a count, so even an empty page gives one line, "". Lines are
// read as C strings and end at a zero byte.
std::vector<std::string> page_lines() {
  std::vector<std::string> lines;
  for (int i = 0; i <= lib::text_line_last; ++i) lines.emplace_back(lib::text_line(i));
  return lines;
}

// Three lines give "L0*L1*L2#": * ends a line, # the page.
std::string numbered_lines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "L" + std::to_string(i) + (i + 1 < n ? "*" : "#");
  return s;
}

std::vector<std::string> first_numbered_lines(int n) {
  std::vector<std::string> lines;
  for (int i = 0; i < n; ++i) lines.push_back("L" + std::to_string(i));
  return lines;
}

// The page and its flags are library globals, so they are reset on both sides of a test to keep
// one page out of the next.
class MessagePages : public ::testing::Test {
 protected:
  void SetUp() override { lib::message_pages_reset(); }
  void TearDown() override { lib::message_pages_reset(); }
};

struct PageCase {
  const char* what;
  Bytes file;
  int index;
  std::vector<std::string> lines;
  int speaker, more, tilde;
  int clamped = 0;
};

TEST_F(MessagePages, RecordsGiveTheirLinesAndFlags) {
  const std::string a74(74, 'a');
  const std::vector<PageCase> cases = {
      {"two lines", one_record("ABC*DEF#"), 0, {"ABC", "DEF"}, 0, 0, 0},
      {"a page end first", one_record("#"), 0, {""}, 0, 0, 0},
      {"the three marks take no column", one_record("AB<C|D~E#"), 0, {"ABCDE"}, 1, 1, 1},
      {"80 characters wrap after 74", one_record(std::string(80, 'x') + "#"), 0,
       {std::string(74, 'x'), std::string(6, 'x')}, 0, 0, 0},
      {"a marker right after 74 characters ends an empty line", one_record(a74 + "#"), 0, {a74, ""}, 0, 0, 0},
      {"an empty line between two", one_record("A**B#"), 0, {"A", "", "B"}, 0, 0, 0},
      {"at most 38 lines", one_record(numbered_lines(40)), 0, first_numbered_lines(38), 0, 0, 0},
      {"the filler after # is never read", message_file({"HI#", "NO#"}, 8), 0, {"HI"}, 0, 0, 0},
      {"a zero byte is a character", one_record(std::string("A\0B#", 4)), 0, {"A"}, 0, 0, 0},
      {"the record asked for", message_file({"R0#", "R1#", "R2#"}, 4), 1, {"R1"}, 0, 0, 0},
      {"a larger number reads the last record", message_file({"R0#", "R1#", "R2#", "R3#", "R4#"}, 5), 9,
       {"R4"}, 0, 0, 0, 1},
      {"the last record asked for is no clamp", message_file({"R0#", "R1|#"}, 4), 1, {"R1"}, 0, 1, 0, 0},
      {"one past the last record, the clamp is told", message_file({"R0#", "R1|#"}, 4), 2, {"R1"}, 0, 1, 0, 1},
      {"a record without # ends with its bytes", message_file({"ABC*DE", "ZZZZZ#"}, 6), 0, {"ABC", "DE"}, 0, 0,
       0},
      {"the last record cut short by the file's end",
       Bytes{1, 8, 0, 'O', 'L', 'D', 'O', 'L', 'D', '#', '.', 'N', 'E', 'W'}, 1, {"NEW"}, 0, 0, 0},
      {"a record past the file's end is an empty page", Bytes{3, 4, 0, 'A', 'B', '#', '.'}, 2, {""}, 0, 0, 0},
      {"a record length of 0 gives an empty page", Bytes{2, 0, 0, 'A', '#'}, 1, {""}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A page before, so that left-over text or marks of it would show.
    ASSERT_EQ(lib::message_page_from_bytes(5, one_record(std::string(200, 'Q') + "|~<#")), 1);
    ASSERT_EQ(lib::text_record_clamped, 1);
    EXPECT_EQ(lib::message_page_from_bytes(c.index, c.file), 1);
    EXPECT_EQ(page_lines(), c.lines);
    EXPECT_EQ(lib::text_speaker_flag, c.speaker);
    EXPECT_EQ(lib::text_more_pages, c.more);
    EXPECT_EQ(lib::text_tilde_flag, c.tilde);
    EXPECT_EQ(lib::text_record_clamped, c.clamped);
  }
}

TEST_F(MessagePages, LinesNotFilledAreSpacesWithAnEnd) {
  lib::message_page_from_bytes(0, one_record("A#"));
  EXPECT_EQ(std::string(lib::text_line(1)), std::string(74, ' '));
  EXPECT_EQ(std::string(lib::text_line(38)), std::string(74, ' '));
}

TEST_F(MessagePages, ALengthBeyondTheRecordBufferReadsOnlyWhatFits) {
  // L = 1000: the record's first 402 bytes are read, so the Z after them never shows.
  Bytes file{0, 0xE8, 0x03};
  file.insert(file.end(), 402, 'x');
  for (char c : std::string("ZZZ#")) file.push_back(uint8_t(c));
  // 402 + 4 + 594 makes the full 1000 bytes, so the record is not short: the limit on reading
  // alone ends the page.
  file.insert(file.end(), 1000 - 406, '.');
  ASSERT_EQ(lib::message_page_from_bytes(0, file), 1);
  // 402 = 5 * 74 + 32. No # lies within those bytes, so the page ends where they do.
  std::vector<std::string> expected(5, std::string(74, 'x'));
  expected.push_back(std::string(32, 'x'));
  EXPECT_EQ(page_lines(), expected);
}

TEST_F(MessagePages, UnreadableFilesChangeOnlyTheFlags) {
  const std::vector<std::pair<const char*, Bytes>> unreadable = {
      {"an empty file", {}},
      {"H alone", {5}},
      {"H and half of L", {5, 10}},
      {"a negative record", message_file({"R0#"}, 4)},
  };
  for (const auto& [what, file] : unreadable) {
    SCOPED_TRACE(what);
    ASSERT_EQ(lib::message_page_from_bytes(3, one_record("KEEP*ME|~<#")), 1);
    EXPECT_EQ(lib::message_page_from_bytes(file.size() > 3 ? -1 : 0, file), 0);
    EXPECT_EQ(page_lines(), (std::vector<std::string>{"KEEP", "ME"}));
    EXPECT_EQ(lib::text_speaker_flag + lib::text_more_pages + lib::text_tilde_flag + lib::text_record_clamped, 0);
  }
}

TEST_F(MessagePages, TheCompanionsShowTheSpeakerMarkAsText) {
  // With the marker off, < takes a column like any other character and raises no flag.
  lib::set_speaker_marker(false);
  lib::message_page_from_bytes(0, one_record("A<B#"));
  EXPECT_EQ(std::string(lib::text_line(0)), "A<B");
  EXPECT_EQ(lib::text_speaker_flag, 0);
}

TEST_F(MessagePages, FilesAreReadByName) {
  test_support::ScratchFolder folder("message_pages");
  folder.put("N7.MES", message_file({"R0#", "R1*TWO#"}, 8));
  EXPECT_EQ(lib::load_message_page(1, "n7.mes"), 1);
  EXPECT_EQ(page_lines(), (std::vector<std::string>{"R1", "TWO"}));
  EXPECT_EQ(lib::load_message_page(0, "N8.MES"), 0);
  EXPECT_EQ(page_lines(), (std::vector<std::string>{"R1", "TWO"})) << "a missing file keeps the last page";
}

TEST_F(MessagePages, NameLinesAreCutToTheirLength) {
  // A line set by name holds 75 characters, one more than a page line. The shorter name after it
  // must bring its own end, or the rest of the Ns would follow it.
  lib::set_text_line(0, std::string(100, 'N'));
  EXPECT_EQ(std::string(lib::text_line(0)), std::string(75, 'N'));
  lib::set_text_line(0, "SAVE1.NNG");
  EXPECT_STREQ(lib::text_line(0), "SAVE1.NNG");
}

}  // namespace
