#include "platform/backend/headless/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::script {
namespace {

// The builders leave unused fields at their defaults and set the line too, because the comparison
// in the tests covers whole commands.
Command wait_ms(uint32_t ms, int line = 1) {
  Command c;
  c.op = Op::wait;
  c.amount = ms;
  c.line = line;
  return c;
}
Command frames(uint32_t n) {
  Command c;
  c.op = Op::frames;
  c.amount = n;
  c.line = 1;
  return c;
}
Command key(uint8_t ch, uint8_t scan, int line = 1) {
  Command c;
  c.op = Op::key;
  c.key = {ch, scan};
  c.line = line;
  return c;
}
// x is in mouse driver units, twice the script's column: "move 319 199" must give move(638, 199).
Command move(int x, int y) {
  Command c;
  c.op = Op::move;
  c.x = x;
  c.y = y;
  c.line = 1;
  return c;
}
// Index 0 is the left button and 1 the right.
Command button(Op op, int index) {
  Command c;
  c.op = op;
  c.button = index;
  c.line = 1;
  return c;
}
Command shot(const std::string& name) {
  Command c;
  c.op = Op::shot;
  c.name = name;
  c.line = 1;
  return c;
}
Command quit() {
  Command c;
  c.op = Op::quit;
  c.line = 1;
  return c;
}

struct GoodLine {
  const char* text;
  std::vector<Command> expected;
};

class GoodLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLines, ParseToTheirSteps) {
  EXPECT_EQ(parse(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Script, GoodLines,
    ::testing::Values(
        GoodLine{"wait 250", {wait_ms(250)}},
        GoodLine{"wait 0", {wait_ms(0)}},
        GoodLine{"wait 4294967295", {wait_ms(4294967295u)}},
        GoodLine{"frames 3", {frames(3)}},
        GoodLine{"key \"y\"", {key('y', 21)}},
        GoodLine{"key \"Y\"", {key('Y', 21)}},
        GoodLine{"key \"1\"", {key('1', 2)}},
        GoodLine{"key \" \"", {key(' ', 57)}},
        GoodLine{"key \"#\"  # a hash in quotes is no comment", {key('#', 0)}},
        GoodLine{"key \"\\\"\"", {key('"', 0)}},
        GoodLine{"key \"\\\\\"", {key('\\', 0)}},
        GoodLine{"key \"\xC3\xA4\"", {key(0x84, 0)}},  // a-umlaut
        GoodLine{"key enter", {key(13, 28)}},
        GoodLine{"key esc", {key(27, 1)}},
        GoodLine{"key up", {key(0, 72)}},
        GoodLine{"key f10", {key(0, 68)}},
        GoodLine{"key space", {key(32, 57)}},
        GoodLine{"type \"ab\"", {key('a', 30), wait_ms(type_gap_ms), key('b', 48)}},
        GoodLine{"type \"\xC3\xBC\xC3\x9F\"", {key(0x81, 0), wait_ms(type_gap_ms), key(0xE1, 0)}},
        GoodLine{"move 0 0", {move(0, 0)}},
        GoodLine{"move 319 199", {move(638, 199)}},
        GoodLine{"press left", {button(Op::press, 0)}},
        GoodLine{"release right", {button(Op::release, 1)}},
        GoodLine{"click 100 50",
                 {move(200, 50), wait_ms(click_settle_ms), button(Op::press, 0), wait_ms(click_hold_ms), button(Op::release, 0)}},
        GoodLine{"click 10 20 right",
                 {move(20, 20), wait_ms(click_settle_ms), button(Op::press, 1), wait_ms(click_hold_ms), button(Op::release, 1)}},
        GoodLine{"shot title-1", {shot("title-1")}},
        GoodLine{"shot a.b", {shot("a.b")}},
        GoodLine{"quit", {quit()}},
        GoodLine{"\t  wait   5  \r", {wait_ms(5)}},
        GoodLine{"quit # the end", {quit()}},
        GoodLine{"# only a comment", {}},
        GoodLine{"", {}}));

TEST(Script, KeepsOrderAndLineNumbersAcrossBlanksAndComments) {
  auto got = parse("# start\n\nwait 10\r\n  # note\nkey \"x\"\nwait 1");
  EXPECT_EQ(got, (std::vector<Command>{wait_ms(10, 3), key('x', 45, 5), wait_ms(1, 6)}));
}

struct BadLine {
  const char* text;
  // The line the error must name, counted from 1.
  int line;
};

class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, FailNamingTheLine) {
  try {
    parse(GetParam().text);
    FAIL() << "parsed: " << GetParam().text;
  } catch (const ParseError& e) {
    EXPECT_EQ(e.line, GetParam().line) << GetParam().text;
    EXPECT_NE(std::string(e.what()).find("line " + std::to_string(GetParam().line)), std::string::npos)
        << e.what();
  }
}

// The limits are tried one step outside: 4294967296 no longer fits 32 bits, and column 320 and row
// 200 lie just past a 320 by 200 screen. Shot names with a path separator or a leading dot are
// refused, which keeps pictures inside their folder.
INSTANTIATE_TEST_SUITE_P(
    Script, BadLines,
    ::testing::Values(BadLine{"jump 3", 1},
                      BadLine{"wait 5\n\nWait 5", 3},  // commands are lower case
                      BadLine{"wait", 1},
                      BadLine{"wait -5", 1},
                      BadLine{"wait 5ms", 1},
                      BadLine{"wait 4294967296", 1},
                      BadLine{"wait \"5\"", 1},
                      BadLine{"wait 5 6", 1},
                      BadLine{"frames", 1},
                      BadLine{"# fine\nkey", 2},
                      BadLine{"key enterr", 1},
                      BadLine{"key F1", 1},
                      BadLine{"key \"ab\"", 1},
                      BadLine{"key \"\"", 1},
                      BadLine{"key \"a", 1},
                      BadLine{"key \"\\n\"", 1},
                      BadLine{"key \"a\"b", 1},
                      BadLine{"key \"\xE2\x82\xAC\"", 1},  // the euro sign has no code page 437 byte
                      BadLine{"key \"\t\"", 1},
                      BadLine{"type abc", 1},
                      BadLine{"type \"\"", 1},
                      BadLine{"move 10", 1},
                      BadLine{"move 320 0", 1},
                      BadLine{"move 0 200", 1},
                      BadLine{"move -1 0", 1},
                      BadLine{"press middle", 1},
                      BadLine{"release", 1},
                      BadLine{"click 1 2 up", 1},
                      BadLine{"click 1", 1},
                      BadLine{"shot", 1},
                      BadLine{"shot dir/name", 1},
                      BadLine{"shot ..\\name", 1},
                      BadLine{"shot .hidden", 1},
                      BadLine{"shot \"name\"", 1},
                      BadLine{"quit now", 1},
                      BadLine{"\"wait\" 5", 1}));

// One script under the launcher: each program takes only its own part,
// with the line numbers of the whole script.
TEST(ScriptParts, EachProgramReadsOnlyItsOwnPart) {
  const std::string script =
      "# the three programs in turn\n"
      "program intro\n"
      "wait 1\n"
      "program creation\n"
      "\n"
      "program dungeon\n"
      "wait 3\n"
      "key \"x\"\n";
  struct Case {
    const char* program;
    std::vector<Command> commands;
  };
  for (const Case& c : {Case{"intro", {wait_ms(1, 3)}}, Case{"creation", {}},
                        Case{"dungeon", {wait_ms(3, 7), key('x', 45, 8)}}, Case{"companion_pieces", {}}}) {
    EXPECT_EQ(parse(program_part(script, c.program)), c.commands) << c.program;
  }
  // Without program lines every program reads the whole script.
  EXPECT_EQ(parse(program_part("wait 2\n", "creation")), std::vector<Command>{wait_ms(2)});
}

TEST(ScriptParts, BadPartsFailNamingTheLine) {
  struct Case {
    const char* text;
    int line;
  };
  for (const Case& c : {Case{"program intro\nprogram game\n", 2}, Case{"program\n", 1},
                        Case{"program intro dungeon\n", 1}, Case{"program \"intro\"\n", 1},
                        Case{"program intro\nwait 1\nprogram intro\n", 3},
                        Case{"# fine\nwait 1\nprogram intro\n", 2}}) {
    try {
      program_part(c.text, "intro");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ParseError& e) {
      EXPECT_EQ(e.line, c.line) << c.text;
    }
  }
}

TEST(Script, Utf8ToCodePage437) {
  struct Case {
    const char* utf8;
    unsigned char cp437;
    size_t used;
  };
  // A result of 0 means that no character could be converted, as for a lone C3 whose second byte
  // is missing. The x after the second umlaut must be left alone: 2 bytes used out of 3.
  for (const Case& c : {Case{"A", 'A', 1}, Case{"~", '~', 1}, Case{"\xC3\x84", 0x8E, 2},
                        Case{"\xC3\xB6x", 0x94, 2}, Case{"\xE2\x96\x91", 0xB0, 3},
                        Case{"\xC2\xA0", 0xFF, 2}, Case{"\x7F", 0, 1}, Case{"\xC3", 0, 1}}) {
    size_t used = 0;
    EXPECT_EQ(utf8_to_cp437(c.utf8, used), c.cp437) << c.utf8;
    if (c.cp437 != 0) {
      EXPECT_EQ(used, c.used) << c.utf8;
    }
  }
}

}  // namespace
}  // namespace platform::script
