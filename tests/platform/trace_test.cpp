// The trace: its line format and the quoting of code page 437 text.
#include "platform/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "support/scratch_folder.h"
#include "support/test_backend.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Opens the file afresh, so it sees only what has been written out so far. A file that cannot be
// opened gives an empty list, which fails the comparisons with expected lines.
std::vector<std::string> read_lines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(TraceQuote, EscapesQuotesAndBackslashes) {
  EXPECT_EQ(trace::quote(""), "\"\"");
  EXPECT_EQ(trace::quote("plain text 123"), "\"plain text 123\"");
  EXPECT_EQ(trace::quote("say \"hi\" C:\\X"), "\"say \\\"hi\\\" C:\\\\X\"");
}

TEST(TraceQuote, CodePage437BecomesUtf8) {
  const struct {
    unsigned char cp437;
    const char* utf8;
  } cases[] = {
      {0x84, "\xC3\xA4"},     {0x94, "\xC3\xB6"},     {0x81, "\xC3\xBC"},     {0x8E, "\xC3\x84"},
      {0x99, "\xC3\x96"},     {0x9A, "\xC3\x9C"},     {0xE1, "\xC3\x9F"},     {0x80, "\xC3\x87"},
      {0x9E, "\xE2\x82\xA7"}, {0xB0, "\xE2\x96\x91"}, {0xC4, "\xE2\x94\x80"}, {0xDB, "\xE2\x96\x88"},
      {0xE0, "\xCE\xB1"},     {0xF8, "\xC2\xB0"},     {0xFE, "\xE2\x96\xA0"}, {0xFF, "\xC2\xA0"},
      {'A', "A"},             {'~', "~"},
  };
  // The cast makes a failure print the byte's number instead of a raw character.
  for (const auto& c : cases) EXPECT_EQ(trace::cp437_to_utf8(c.cp437), c.utf8) << int(c.cp437);
  EXPECT_EQ(trace::quote("F\x9A" "HREN \x84"), "\"F\xC3\x9C" "HREN \xC3\xA4\"");
}

// Decodes one UTF-8 sequence of one to three bytes; 0 when it is malformed.
char32_t decode(const std::string& s) {
  // True when byte i exists and has the form 10xxxxxx, which marks a continuation byte.
  auto cont = [&](size_t i) { return i < s.size() && (uint8_t(s[i]) & 0xC0) == 0x80; };
  uint8_t b0 = uint8_t(s[0]);
  if (s.size() == 1 && b0 < 0x80) return b0;
  // Five bits come from the first byte and six from the second: C3 A4 gives 3 << 6 | 0x24, which
  // is 0xE4.
  if (s.size() == 2 && (b0 & 0xE0) == 0xC0 && cont(1)) return char32_t((b0 & 0x1F) << 6 | (uint8_t(s[1]) & 0x3F));
  if (s.size() == 3 && (b0 & 0xF0) == 0xE0 && cont(1) && cont(2))
    return char32_t((b0 & 0x0F) << 12 | (uint8_t(s[1]) & 0x3F) << 6 | (uint8_t(s[2]) & 0x3F));
  // Zero lies below the 0xA0 the caller demands, so a malformed sequence fails there.
  return 0;
}

TEST(TraceQuote, EveryHighByteIsItsOwnCharacter) {
  std::set<char32_t> seen;
  // The counter is an int because an 8-bit one would wrap from 0xFF to 0 and never end the loop.
  for (int b = 0x80; b <= 0xFF; ++b) {
    std::string u = trace::cp437_to_utf8(uint8_t(b));
    char32_t cp = decode(u);
    // 0xA0, the no-break space that byte 0xFF maps to, is the lowest code point allowed.
    ASSERT_GE(cp, 0xA0u) << "byte " << b << " is not a well-formed non-ASCII character";
    EXPECT_TRUE(seen.insert(cp).second) << "byte " << b << " repeats an earlier character";
  }
}

class TraceOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace("trace_test", test_support::not_current);
    path_ = folder_->path() / "trace.txt";
    auto owned = std::make_unique<test_support::TestBackend>();
    clock_ = &owned->clock_ns;
    machine::install_backend(std::move(owned));
  }
  void TearDown() override {
    trace::close();
    machine::remove_backend();
    folder_.reset();
  }
  std::optional<test_support::ScratchFolder> folder_;
  fs::path path_;
  uint64_t* clock_ = nullptr;
};

TEST_F(TraceOutput, OneEventALineWithTheTimeInMilliseconds) {
  trace::open(path_.string());
  ASSERT_TRUE(trace::enabled());
  trace::event("open", "FONT.DAT found");
  *clock_ = 1234999999;  // whole milliseconds, not rounded
  trace::event("text", trace::quote("HALLO"));
  *clock_ = 3600000000000ull;
  trace::event("exit", "0");
  // An event with empty details ends after its name, with no trailing space.
  trace::event("song", "");
  EXPECT_EQ(read_lines(path_), (std::vector<std::string>{"0 open FONT.DAT found", "1234 text \"HALLO\"",
                                                        "3600000 exit 0", "3600000 song"}));
}

TEST_F(TraceOutput, LinesAreOnDiskAtOnce) {
  trace::open(path_.string());
  trace::event("mode", "13h");
  // The trace is still open here, so the line must have reached the file without waiting for
  // close.
  EXPECT_EQ(read_lines(path_), std::vector<std::string>{"0 mode 13h"}) << "a crash must not lose the trace";
}

TEST_F(TraceOutput, NoPathNoTrace) {
  trace::open("");
  EXPECT_FALSE(trace::enabled());
  trace::event("exit", "0");  // goes nowhere, harmlessly
  // The folder does not exist and open does not create it; the failure leaves tracing off instead
  // of stopping the program.
  trace::open((path_.parent_path() / "no such folder" / "trace.txt").string());
  EXPECT_FALSE(trace::enabled());
}

TEST_F(TraceOutput, OpeningAgainClosesTheFirstTrace) {
  trace::open(path_.string());
  trace::event("song", "INTRO.CMF");
  trace::open(path_.string() + ".2");
  trace::event("song", "stop");
  trace::close();
  EXPECT_FALSE(trace::enabled());
  // The first file keeps just its own line, so the second open redirected all later events.
  EXPECT_EQ(read_lines(path_), std::vector<std::string>{"0 song INTRO.CMF"});
  EXPECT_EQ(read_lines(path_.string() + ".2"), std::vector<std::string>{"0 song stop"});
}

TEST_F(TraceOutput, AppendingKeepsWhatTheProgramsBeforeWrote) {
  trace::open(path_.string(), trace::Mode::append);
  trace::event("program", "intro");
  trace::open(path_.string(), trace::Mode::append);
  trace::event("program", "dungeon");
  trace::close();
  EXPECT_EQ(read_lines(path_), (std::vector<std::string>{"0 program intro", "0 program dungeon"}));
  trace::open(path_.string());
  trace::close();
  EXPECT_TRUE(read_lines(path_).empty()) << "a test's own trace starts empty";
}

}  // namespace
}  // namespace platform
