#include "tools/datagen/messages/message_source.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "lib/message_pages.h"
#include "tools/datagen/text_source.h"

namespace datagen {
namespace {

constexpr int highest_record = 255;
// A line of all 74 characters ends by itself, and the marker after it would
// end a second, empty line: one character less keeps every line whole.
constexpr int widest_line = lib::text_line_chars - 1;
constexpr uint8_t filler = ' ';

// Holds a reference to the file name, so it must not outlive the string it was made from.
struct Where {
  const std::string& file;
  int line;
  [[noreturn]] void fail(const std::string& what) const {
    throw SourceError(file + ":" + std::to_string(line) + ": " + what);
  }
};

void append_cp437(std::string_view text, std::vector<uint8_t>& out, const Where& at) {
  const std::string bytes = cp437_text(text, at.file + ":" + std::to_string(at.line));
  out.insert(out.end(), bytes.begin(), bytes.end());
}

std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(uint8_t(line[i]))) ++i;
    size_t start = i;
    while (i < line.size() && !std::isspace(uint8_t(line[i]))) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

int number_in(std::string_view word, int lo, int hi, const Where& at) {
  int v = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  // The whole word must be used up, so "12x" fails. A value too large for int also sets ec and is
  // reported as not a number.
  if (ec != std::errc() || end != word.data() + word.size()) at.fail("not a number: " + std::string(word));
  if (v < lo || v > hi)
    at.fail(std::string(word) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
  return v;
}

struct Record {
  int number = -1;
  int width = widest_line;
  // The line of the "@", which check_record names in its errors, since the joined bytes no longer
  // know their source lines.
  int first_line = 0;
  std::vector<uint8_t> bytes;
};

// The record as the reader will split it: a page that ends with "#" and
// holds nothing after it, lines no wider than the screen shows, at most the
// lines a page can hold.
void check_record(const Record& r, const std::string& file) {
  Where at{file, r.first_line};
  std::string name = "record " + std::to_string(r.number);
  auto page_end = std::find(r.bytes.begin(), r.bytes.end(), lib::marker_page_end);
  if (page_end == r.bytes.end()) at.fail(name + " does not end with \"#\"");
  // Reached only when a "#" was found, so page_end + 1 is at most end(). Together the two tests
  // mean exactly one "#", in last place.
  if (page_end + 1 != r.bytes.end()) at.fail(name + " has text after its \"#\", which is never shown");
  if (r.bytes.size() > size_t(lib::message_record_bytes))
    at.fail(name + " is " + std::to_string(r.bytes.size()) + " bytes, more than " +
            std::to_string(lib::message_record_bytes));
  // Lines are counted from 1 and only "*" adds one: "AB*CD#" is 2 lines of 2 characters, while
  // "AB*#" also counts 2, the second one empty.
  int lines = 1, column = 0;
  for (uint8_t c : r.bytes) {
    if (c == lib::marker_line_end || c == lib::marker_page_end) {
      if (c == lib::marker_line_end) ++lines;
      column = 0;
    } else if (c != lib::marker_speaker && c != lib::marker_more_pages && c != lib::marker_tilde) {
      // The three markers excluded above take no column: "~AB#" is 2 wide.
      if (++column > r.width) at.fail(name + " has a line wider than " + std::to_string(r.width) + " characters");
    }
  }
  if (lines > lib::text_page_lines)
    at.fail(name + " has " + std::to_string(lines) + " lines, more than a page holds (" +
            std::to_string(lib::text_page_lines) + ")");
}

std::string_view without_trailing_blanks(std::string_view s) {
  while (!s.empty() && std::isspace(uint8_t(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

MessageFile parse_message_source(std::string_view text, const std::string& file) {
  int width = widest_line;
  std::optional<int> length;
  std::vector<Record> records;
  int number = 0;
  // Does nothing before the first record. It runs at each "@" line and once more after the loop,
  // as no "@" follows the last record.
  auto close_record = [&] {
    if (!records.empty()) check_record(records.back(), file);
  };
  while (!text.empty()) {
    ++number;
    size_t end = text.find('\n');
    // Without a newline, end is npos and substr takes all that is left, so a last line without a
    // line end still counts.
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    line = without_trailing_blanks(line);
    Where at{file, number};
    // This holds inside records too, so a line of record text cannot begin with ";".
    if (line.empty() || line.front() == ';') continue;
    auto words = words_of(line);
    if (line.front() == '@') {
      // The "@" must stand alone as a word: "@ 5" opens a record, "@5" is an error. An "@" in the
      // first column is never record text, but an indented one inside a record is.
      if (words.size() < 2 || words[0] != "@" || (words.size() != 2 && (words.size() != 4 || words[2] != "width")))
        at.fail("a record starts with \"@ N\" or \"@ N width W\"");
      close_record();
      int n = number_in(words[1], 0, highest_record, at);
      // Rising numbers rule out duplicates and make the last record the highest, which the sizing
      // of out.records relies on.
      if (!records.empty() && n <= records.back().number) at.fail("record numbers must rise");
      // Takes the file's width as it stands; a width on the "@" line replaces it for this record
      // alone.
      Record r{n, width, number, {}};
      if (words.size() == 4) r.width = number_in(words[3], 1, widest_line, at);
      records.push_back(std::move(r));
    } else if (!records.empty()) {
      append_cp437(line, records.back().bytes, at);
    } else if (words.size() == 2 && words[0] == "width") {
      width = number_in(words[1], 1, widest_line, at);
    } else if (words.size() == 2 && words[0] == "length") {
      length = number_in(words[1], 1, lib::message_record_bytes, at);
    } else {
      at.fail("\"width W\", \"length L\" or a record \"@ N\" expected");
    }
  }
  close_record();
  if (records.empty()) throw SourceError(file + ": holds no record");

  MessageFile out;
  size_t longest = 0;
  for (const Record& r : records) longest = std::max(longest, r.bytes.size());
  // A given length may exceed the longest record, and encoding then pads the rest, but it may not
  // cut a record short.
  if (length && size_t(*length) < longest)
    throw SourceError(file + ": a record is " + std::to_string(longest) + " bytes, longer than length " +
                      std::to_string(*length));
  out.record_length = uint16_t(length.value_or(int(longest)));
  // Records left out are empty pages, so any number up to the highest reads something.
  out.records.assign(size_t(records.back().number) + 1, std::vector<uint8_t>{lib::marker_page_end});
  for (Record& r : records) out.records[size_t(r.number)] = std::move(r.bytes);
  return out;
}

std::vector<uint8_t> encode_message_file(const MessageFile& messages) {
  // Needs at least one record, which parse_message_source ensures. The first byte is the highest
  // number, not the count, so 256 records still fit as 255. The length follows low byte first: 402
  // is 0x92, 0x01.
  std::vector<uint8_t> out{uint8_t(messages.records.size() - 1), uint8_t(messages.record_length & 0xFF),
                           uint8_t(messages.record_length >> 8)};
  for (const auto& record : messages.records) {
    // Must come before the padding: the subtraction below is unsigned and would wrap to a huge
    // count for a record that is too long.
    if (record.size() > messages.record_length) throw SourceError("a record is longer than the record length");
    out.insert(out.end(), record.begin(), record.end());
    out.insert(out.end(), messages.record_length - record.size(), filler);
  }
  return out;
}

std::string message_file_name(const std::filesystem::path& source) {
  std::string stem = source.stem().string();
  for (char& c : stem) c = char(std::toupper(uint8_t(c)));
  return stem + ".MES";
}

}  // namespace datagen
