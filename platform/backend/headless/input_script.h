// The headless input script: text in, a flat list of steps out. `type` and
// `click` become the keys, moves, presses and waits they stand for, so the
// runner only knows the primitive steps.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace platform::script {

enum class Op { wait, frames, key, move, press, release, shot, quit };

struct Command {
  Op op = Op::quit;
  uint32_t amount = 0;      // wait: milliseconds; frames: count
  keyboard::Key key{0, 0};  // key
  int x = 0, y = 0;         // move: driver coordinates (screen x doubled)
  int button = 0;           // press, release: 0 left, 1 right
  std::string name;         // shot: file name without ".png"
  int line = 0;             // where it came from, for messages

  bool operator==(const Command& o) const {
    return op == o.op && amount == o.amount && key.ch == o.key.ch && key.scan == o.key.scan &&
           x == o.x && y == o.y && button == o.button && name == o.name && line == o.line;
  }
};

struct ParseError : std::runtime_error {
  int line;
  ParseError(int at_line, const std::string& what);
};

// Milliseconds between the keys of `type`.
constexpr uint32_t type_gap_ms = 20;
// A click moves first and lets the program read the new position (the
// programs take a press where they last read the pointer), then holds the
// button this long.
constexpr uint32_t click_settle_ms = 50;
constexpr uint32_t click_hold_ms = 30;

// Throws ParseError naming the first bad line.
std::vector<Command> parse(std::string_view text);

// The programs one script can serve under the launcher.
constexpr std::string_view script_programs[] = {"intro", "creation", "dungeon"};

// The part of a script that `program` reads: the lines after its
// `program NAME` line up to the next `program` line, every other line
// blanked so that messages keep their line numbers; a script without
// `program` lines whole. Throws ParseError for a `program` line naming no
// program or one named twice, and for a command before the first of them.
std::string program_part(std::string_view text, std::string_view program);

// One UTF-8 character as its code page 437 byte (printable ones only);
// 0 when it has none. `used` gets the bytes it took.
unsigned char utf8_to_cp437(std::string_view text, size_t& used);

}  // namespace platform::script
