#include "platform/backend/headless/input_script.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/keys.h"
#include "platform/trace.h"

namespace platform::script {
namespace {

// The mouse moves over the 320 x 200 picture.
constexpr int screen_width = 320;
constexpr int screen_height = 200;

struct Token {
  std::string text;  // quoted: with its escapes resolved, still UTF-8
  // Kept apart from the text because the commands tell the two forms apart: a bare word after key
  // is looked up as a key name, a quoted one is typed as a character.
  bool quoted = false;
};

bool is_space(char c) { return c == ' ' || c == '\t'; }

// Reads a "..." token starting at line[i]; leaves i after the closing quote.
Token read_quoted(std::string_view line, size_t& i, int n) {
  Token t{"", true};
  // The first step skips the opening quote. Blanks and # are plain text in here, so "a # b" stays
  // one token.
  for (++i; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      ++i;
      if (i < line.size() && !is_space(line[i]) && line[i] != '#')
        throw ParseError(n, "nothing may follow a closing quote directly");
      return t;
    }
    if (c == '\\') {
      // The increment comes first, so a backslash at the very end of the line is caught before
      // line[i] is read.
      if (++i == line.size() || (line[i] != '"' && line[i] != '\\'))
        throw ParseError(n, "only \\\" and \\\\ may follow a backslash");
      c = line[i];
    }
    t.text += c;
  }
  throw ParseError(n, "a quote is not closed");
}

// Words and quoted strings up to the end of the line or a # outside quotes.
std::vector<Token> tokenize(std::string_view line, int n) {
  std::vector<Token> tokens;
  size_t i = 0;
  for (;;) {
    while (i < line.size() && is_space(line[i])) ++i;
    // The only way out apart from an error: trailing blanks are already skipped, and a # drops the
    // rest of the line.
    if (i == line.size() || line[i] == '#') return tokens;
    if (line[i] == '"') {
      tokens.push_back(read_quoted(line, i, n));
      continue;
    }
    // A word is never empty, since its first character is no blank, # or quote. It also ends at a
    // quote: ab"c" gives the word ab and then the quoted c.
    size_t start = i;
    while (i < line.size() && !is_space(line[i]) && line[i] != '#' && line[i] != '"') ++i;
    tokens.push_back({std::string(line.substr(start, i - start)), false});
  }
}

// The line being read: its number and its arguments after the command word.
struct Line {
  int n;
  std::string_view command;
  std::vector<Token> args;

  [[noreturn]] void fail(const std::string& what) const {
    throw ParseError(n, std::string(command) + ": " + what);
  }
  void expect_args(size_t lo, size_t hi, const char* usage) const {
    if (args.size() < lo || args.size() > hi) fail(std::string("expected ") + usage);
  }
  // Doesn't check i against the argument count, so expect_args has to come first.
  const Token& bare(size_t i, const char* what) const {
    if (args[i].quoted) fail(std::string("expected ") + what + " without quotes");
    return args[i];
  }
};

uint32_t number(const Line& l, size_t i, const char* what, uint32_t max) {
  const std::string& s = l.bare(i, what).text;
  uint32_t v = 0;
  // from_chars takes no leading blank or plus sign, and no minus for an unsigned type. Comparing
  // end with the end of the word rejects leftovers such as 12x; a value too big for 32 bits shows
  // up in ec.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v > max)
    l.fail(std::string("expected ") + what + ", not \"" + s + "\"");
  return v;
}

int button_of(const Line& l, size_t i) {
  const std::string& s = l.bare(i, "left or right").text;
  if (s == "left") return 0;
  if (s == "right") return 1;
  l.fail("expected left or right, not \"" + s + "\"");
}

// The code page 437 bytes of a quoted text.
std::string cp437_text(const Line& l, const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    size_t used = 0;
    unsigned char c = utf8_to_cp437(std::string_view(utf8).substr(i), used);
    // 0 is the mark for "no such character", so control characters, a tab included, are refused as
    // well.
    if (c == 0) l.fail("\"" + utf8 + "\" holds a character the keyboard cannot type");
    out += char(c);
    i += used;
  }
  return out;
}

// Fields that an op doesn't use keep their defaults, so two commands compare equal when their used
// fields do.
Command make(Op op, int n) {
  Command c;
  c.op = op;
  c.line = n;
  return c;
}

Command key_command(keyboard::Key k, int n) {
  Command c = make(Op::key, n);
  c.key = k;
  return c;
}

Command wait_command(uint32_t ms, int n) {
  Command c = make(Op::wait, n);
  c.amount = ms;
  return c;
}

Command move_command(const Line& l) {
  Command c = make(Op::move, l.n);
  // The script counts picture columns while the driver's x is doubled: column 319 becomes 638.
  // Rows are passed on unchanged.
  c.x = int(number(l, 0, "a column 0-319", screen_width - 1)) * 2;
  c.y = int(number(l, 1, "a row 0-199", screen_height - 1));
  return c;
}

void parse_key(const Line& l, std::vector<Command>& out) {
  l.expect_args(1, 1, "a key name or one character in quotes");
  const Token& t = l.args[0];
  if (!t.quoted) {
    auto k = keys::named(t.text);
    if (!k) l.fail("unknown key name \"" + t.text + "\"");
    out.push_back(key_command(*k, l.n));
    return;
  }
  std::string text = cp437_text(l, t.text);
  // Counted after conversion, so a character of several UTF-8 bytes is still one; an empty text
  // fails here too.
  if (text.size() != 1) l.fail("expected one character in quotes, not \"" + t.text + "\"");
  out.push_back(key_command(keys::for_char(uint8_t(text[0])), l.n));
}

void parse_type(const Line& l, std::vector<Command>& out) {
  l.expect_args(1, 1, "a text in quotes");
  if (!l.args[0].quoted) l.fail("expected a text in quotes");
  std::string text = cp437_text(l, l.args[0].text);
  if (text.empty()) l.fail("the text is empty");
  for (size_t i = 0; i < text.size(); ++i) {
    // The gap goes between keys only: "abc" becomes key, wait 20, key, wait 20, key, with no wait
    // after the last.
    if (i > 0) out.push_back(wait_command(type_gap_ms, l.n));
    out.push_back(key_command(keys::for_char(uint8_t(text[i])), l.n));
  }
}

void parse_click(const Line& l, std::vector<Command>& out) {
  l.expect_args(2, 3, "a column, a row and optionally left or right");
  int button = l.args.size() == 3 ? button_of(l, 2) : 0;
  out.push_back(move_command(l));
  out.push_back(wait_command(click_settle_ms, l.n));
  Command press = make(Op::press, l.n);
  press.button = button;
  out.push_back(press);
  out.push_back(wait_command(click_hold_ms, l.n));
  Command release = make(Op::release, l.n);
  release.button = button;
  out.push_back(release);
}

void parse_shot(const Line& l, std::vector<Command>& out) {
  l.expect_args(1, 1, "a file name");
  const std::string& name = l.bare(0, "a file name").text;
  // Shots land in the shots folder and nowhere else.
  if (name.find_first_of("/\\") != std::string::npos || name[0] == '.')
    l.fail("\"" + name + "\" is not a plain file name");
  Command c = make(Op::shot, l.n);
  c.name = name;
  out.push_back(c);
}

void parse_line(const Line& l, std::vector<Command>& out) {
  const std::string_view cmd = l.command;
  if (cmd == "wait" || cmd == "frames") {
    bool wait = cmd == "wait";
    l.expect_args(1, 1, wait ? "milliseconds" : "a number of frames");
    Command c = make(wait ? Op::wait : Op::frames, l.n);
    c.amount = number(l, 0, wait ? "milliseconds" : "a number of frames", UINT32_MAX);
    out.push_back(c);
  } else if (cmd == "key") {
    parse_key(l, out);
  } else if (cmd == "type") {
    parse_type(l, out);
  } else if (cmd == "move") {
    l.expect_args(2, 2, "a column and a row");
    out.push_back(move_command(l));
  } else if (cmd == "press" || cmd == "release") {
    l.expect_args(1, 1, "left or right");
    Command c = make(cmd == "press" ? Op::press : Op::release, l.n);
    c.button = button_of(l, 0);
    out.push_back(c);
  } else if (cmd == "click") {
    parse_click(l, out);
  } else if (cmd == "shot") {
    parse_shot(l, out);
  } else if (cmd == "quit") {
    l.expect_args(0, 0, "nothing after it");
    out.push_back(make(Op::quit, l.n));
  } else {
    throw ParseError(l.n, "unknown command \"" + std::string(cmd) + "\"");
  }
}

}  // namespace

ParseError::ParseError(int at_line, const std::string& what)
    : std::runtime_error("line " + std::to_string(at_line) + ": " + what), line(at_line) {}

unsigned char utf8_to_cp437(std::string_view text, size_t& used) {
  // Set before any return, so even a failed call reports a length that moves the caller forward.
  used = 1;
  if (text.empty()) return 0;
  unsigned char lead = uint8_t(text[0]);
  if (lead < 0x80) return lead >= 0x20 && lead < 0x7F ? lead : 0;
  // The lead byte alone gives the length. For é, the bytes C3 A9, it is 2, and the search below
  // finds code page byte 82 hex.
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A sequence cut off by the end of the text has no match; used stays 1.
  if (length > text.size()) return 0;
  used = length;
  std::string_view ch = text.substr(0, length);
  for (unsigned b = 0x80; b <= 0xFF; ++b)
    if (trace::cp437_to_utf8(uint8_t(b)) == ch) return uint8_t(b);
  return 0;
}

namespace {

// The script's lines, each without its line end.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    lines.push_back(raw);
  }
  return lines;
}

bool is_program_line(const std::vector<Token>& tokens) {
  return !tokens.empty() && !tokens[0].quoted && tokens[0].text == "program";
}

// The program a `program` line names, checked.
std::string program_named(const std::vector<Token>& tokens, int n) {
  Line l{n, "program", {tokens.begin() + 1, tokens.end()}};
  l.expect_args(1, 1, "intro, creation or dungeon");
  const std::string& name = l.bare(0, "intro, creation or dungeon").text;
  for (std::string_view known : script_programs)
    if (name == known) return name;
  l.fail("expected intro, creation or dungeon, not \"" + name + "\"");
}

}  // namespace

std::string program_part(std::string_view text, std::string_view program) {
  std::vector<std::string_view> lines = lines_of(text);
  std::vector<std::vector<Token>> tokens;
  bool parted = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    tokens.push_back(tokenize(lines[i], int(i + 1)));
    parted = parted || is_program_line(tokens.back());
  }
  if (!parted) return std::string(text);
  std::string out, current;
  std::vector<std::string> seen;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int n = int(i + 1);
    if (is_program_line(tokens[i])) {
      current = program_named(tokens[i], n);
      if (std::find(seen.begin(), seen.end(), current) != seen.end())
        throw ParseError(n, "program: a second part for " + current);
      seen.push_back(current);
    } else if (!tokens[i].empty() && current.empty()) {
      throw ParseError(n, "a command before the first program line belongs to no program");
    } else if (current == program) {
      out += lines[i];
    }
    out += '\n';
  }
  return out;
}

std::vector<Command> parse(std::string_view text) {
  std::vector<Command> out;
  int n = 0;
  for (std::string_view raw : lines_of(text)) {
    ++n;
    std::vector<Token> tokens = tokenize(raw, n);
    if (tokens.empty()) continue;
    if (tokens[0].quoted) throw ParseError(n, "a line starts with a command, not a quoted text");
    Line l{n, tokens[0].text, {tokens.begin() + 1, tokens.end()}};
    parse_line(l, out);
  }
  return out;
}

}  // namespace platform::script
