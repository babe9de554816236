// Message sources: the readable text becomes records that the game's
// reader splits back into the lines that were written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/message_pages.h"
#include "tools/datagen/messages/message_source.h"
#include "tools/datagen/text_source.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Copies the lines of the page loaded last out of the library's shared state. text_line_last is an
// index and counts as well, so an empty page gives one empty line rather than none.
std::vector<std::string> page_lines() {
  std::vector<std::string> lines;
  for (int i = 0; i <= lib::text_line_last; ++i) lines.emplace_back(lib::text_line(i));
  return lines;
}

TEST(MessageSource, RecordsReadBackAsTheirLines) {
  // A star ends a shown line and # ends the record; the line breaks of the source are not part of
  // the text. Blanks at the start of a source line are kept, those after the # are dropped. Record
  // 1 is missing on purpose.
  const std::string source =
      "; a comment\n"
      "width 40\n"
      "\n"
      "@ 0\n"
      "Erste Zeile*\n"
      "  eingerückt*und weiter#   \n"
      "; between records\n"
      "@ 2\n"
      "<|~Marken#\n";
  Bytes file = datagen::encode_message_file(datagen::parse_message_source(source, "n9.txt"));
  ASSERT_GE(file.size(), 3u);
  EXPECT_EQ(file[0], 2) << "the highest record";
  // The length takes two bytes, the low one first.
  uint16_t length = uint16_t(file[1] | file[2] << 8);
  // In the source ü takes two bytes of UTF-8, in the record a single one, hence the 1 taken off:
  // 37 bytes become 36.
  EXPECT_EQ(length, std::string("Erste Zeile*  eingerückt*und weiter#").size() - 1) << "the longest record";
  // Every record takes the full length, the missing record 1 too: 3 + 3 * 36 = 111 bytes. That
  // lets a reader find a record by its number alone.
  EXPECT_EQ(file.size(), 3u + 3u * length);

  lib::message_pages_reset();
  ASSERT_EQ(lib::message_page_from_bytes(0, file), 1);
  // The literal is split after \x81 because a hex escape takes in every hex digit that follows,
  // and the c of "ckt" is one.
  EXPECT_EQ(page_lines(), (std::vector<std::string>{"Erste Zeile", "  einger\x81" "ckt", "und weiter"}));
  ASSERT_EQ(lib::message_page_from_bytes(1, file), 1);
  EXPECT_EQ(page_lines(), (std::vector<std::string>{""})) << "a record left out is an empty page";
  ASSERT_EQ(lib::message_page_from_bytes(2, file), 1);
  EXPECT_EQ(page_lines(), (std::vector<std::string>{"Marken"}));
  // The marks <, | and ~ in front of the text are not shown as part of the line; they turn up in
  // these three values instead.
  EXPECT_EQ(lib::text_speaker_flag + lib::text_more_pages + lib::text_tilde_flag, 3);
  // Record 2 has 10 bytes with its marks and its #, so 26 blanks fill it up to 36.
  EXPECT_EQ(file.back(), ' ') << "records are padded with blanks";
}

TEST(MessageSource, UmlautsBecomeCodePage437) {
  // Eight characters of two UTF-8 bytes each become eight single bytes. The closing # stays in the
  // record, since the reader needs it to find the end.
  auto m = datagen::parse_message_source("@ 0\nÄÖÜäöüßé#\n", "t.txt");
  EXPECT_EQ(m.records[0], (Bytes{0x8E, 0x99, 0x9A, 0x84, 0x94, 0x81, 0xE1, 0x82, '#'}));
}

TEST(MessageSource, ALengthGivenIsKept) {
  // The record "A#" needs 2 bytes, and without the directive the longest record would set the
  // length. 402 is stored as 92h, 01h.
  auto m = datagen::parse_message_source("length 402\n@ 0\nA#\n", "t.txt");
  Bytes file = datagen::encode_message_file(m);
  EXPECT_EQ(file.size(), 3u + 402u);
  EXPECT_EQ(file[1] | file[2] << 8, 402);
}

TEST(MessageSource, RefusesWhatTheGameCouldNotShowAsWritten) {
  // One more than the 73 characters allowed in a line when the source gives no width.
  const std::string wide(74, 'w');
  struct Case {
    const char* what;
    std::string source;
    const char* message;
  };
  // Each source breaks one rule, and the message is matched in part. A width can be set for the
  // whole file or in a record's header, and a directive counts only before the first record. The
  // bytes E2 82 AC are the euro sign in UTF-8, valid text without a place in code page 437.
  const std::vector<Case> cases = {
      {"no record", "; nothing\n", "holds no record"},
      {"a record without #", "@ 0\nText*\n", "does not end with"},
      {"text after the #", "@ 0\nText#more\n", "after its"},
      {"numbers out of order", "@ 3\nA#\n@ 2\nB#\n", "must rise"},
      {"the same number twice", "@ 3\nA#\n@ 3\nB#\n", "must rise"},
      {"a number above 255", "@ 256\nA#\n", "outside 0..255"},
      {"a line wider than the file's width", "width 10\n@ 0\n12345678901#\n", "wider than 10"},
      {"a line wider than its record's width", "@ 0 width 5\n123456*1#\n", "wider than 5"},
      {"a full line of 74 would end an extra empty line", "@ 0\n" + wide + "#\n", "wider than 73"},
      {"more lines than a page", "@ 0\n" + std::string(38, '*') + "#\n", "more than a page holds"},
      {"a record over 402 bytes", "@ 0\n" + [] {
         std::string s;
         // Each line stays within the 73 characters, so only the total is too much: 6 * 71 bytes
         // with the stars, plus the #, make 427.
         for (int i = 0; i < 6; ++i) s += std::string(70, 'x') + "*\n";
         return s;
       }() + "#\n", "more than 402"},
      {"a record longer than the length", "length 3\n@ 0\nABCD#\n", "longer than length 3"},
      {"a character outside code page 437", "@ 0\n\xE2\x82\xAC#\n", "no code page 437 character"},
      {"a tab", "@ 0\nA\tB#\n", "control character"},
      {"a directive after the first record is text, and so no width", "@ 0\nA#\nwidth 9\n", "after its"},
      {"an unknown line before the records", "colour 3\n@ 0\nA#\n", "expected"},
      {"a bad record header", "@ zwei\nA#\n", "not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      datagen::parse_message_source(c.source, "bad.txt");
      // Reached only if the parser accepted the source. ADD_FAILURE does not leave the test, so
      // the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const datagen::SourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // With a start position of 0, rfind can match only at the very beginning, which makes this a
      // test for the prefix.
      EXPECT_EQ(std::string(e.what()).rfind("bad.txt", 0), 0u) << "names the file";
    }
  }
}

TEST(MessageSource, NamesFollowTheSource) {
  // The folder is dropped, the name put in capitals and .txt replaced by .MES.
  EXPECT_EQ(datagen::message_file_name("data/messages/n4.txt"), "N4.MES");
  EXPECT_EQ(datagen::message_file_name("n123.txt"), "N123.MES");
}

// The delivered sources: every record a hero speaks leaves its first line
// for the speaker and fits the dialog panel.
TEST(MessageSource, TheDeliveredFilesReadBack) {
  fs::path folder = fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "messages";
  // Opened as binary so that the parser gets the bytes of the file unchanged.
  std::ifstream in(folder / "n4.txt", std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  Bytes file = datagen::encode_message_file(datagen::parse_message_source(text.str(), "n4.txt"));
  // The first byte is the highest record number. The assertion ends the test here if the records
  // read by the loop are not all there.
  ASSERT_GE(file[0], 38) << "illness strikes with records 33 to 37, poison with 38";
  for (int record = 33; record <= 38; ++record) {
    SCOPED_TRACE(record);
    ASSERT_EQ(lib::message_page_from_bytes(record, file), 1);
    EXPECT_EQ(std::string(lib::text_line(0)), "") << "the speaker line";
    // text_line_last is an index with the speaker line as 0, so 1 to 5 means one to five lines of
    // text below it.
    EXPECT_GE(lib::text_line_last, 1);
    EXPECT_LE(lib::text_line_last, 5) << "one screen of the dialog panel";
    EXPECT_EQ(lib::text_more_pages, 0);
  }
}

}  // namespace
