/*
 * Reads a font drawn as text and writes it as a table with one byte per glyph row.
 * parse_font_source goes through the lines in one of two states: inside a glyph each line must be
 * a row, otherwise it may be blank, a comment or a header. rows_read holds that state. Mistakes
 * throw SourceError with file and line through Place, and write_font_files parses the whole source
 * before writing, so a faulty source leaves the output files untouched.
 */
#include "tools/datagen/font_source.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/datagen/generator.h"
#include "tools/datagen/text_source.h"

namespace datagen {
namespace {

std::string hex_code(int code) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", unsigned(code));
  return text;
}

// Keeps a reference to the file name, so it must not outlive that string. The parser advances line
// as it reads.
struct Place {
  const std::string& file;
  int line;
  [[noreturn]] void fail(const std::string& why) const {
    throw SourceError(file + ":" + std::to_string(line) + ": " + why);
  }
};

// Rows start with '#', so a comment needs a blank after its '#'.
bool skipped_line(std::string_view text) {
  // Also true for an empty line, so text[0] below is sure to exist.
  if (text.find_first_not_of(" \t") == std::string_view::npos) return true;
  return text[0] == '#' && (text.size() == 1 || text[1] == ' ' || text[1] == '\t');
}

bool valid_row(std::string_view text) {
  return text.size() == font_glyph_columns && text.find_first_not_of("#.") == std::string_view::npos;
}

// "glyph 41 A": the hex code, then the character itself for printable ASCII
// (a check that the drawing sits under the code it is meant for) or any
// words for the others.
int header_code(const std::string& text, const Place& at) {
  std::istringstream words(text);
  std::string keyword, code_word;
  words >> keyword >> code_word;
  if (keyword != "glyph" || code_word.empty()) at.fail("expected \"glyph CODE LABEL\", got \"" + text + "\"");
  unsigned long code = 0;
  const char* end = code_word.data() + code_word.size();
  auto [stop, ec] = std::from_chars(code_word.data(), end, code, 16);
  // Requiring the whole word to be used rejects \"4G\" and \"0x41\". An overlong number does
  // consume all its digits, so it passes here and gets the message about FF instead.
  if (stop != end || ec == std::errc::invalid_argument) at.fail("not a hex code: " + code_word);
  if (ec == std::errc::result_out_of_range || code > 0xFF) at.fail("code " + code_word + " is over FF");
  std::string label;
  // Skips the blanks before the label but keeps those after it, so a trailing space makes a
  // printable character's label fail. Space itself, code 20, is exempt since its label could not
  // survive this step.
  words >> std::ws;
  std::getline(words, label);
  if (code > 0x20 && code < 0x7F && label != std::string(1, char(code)))
    at.fail("glyph " + hex_code(int(code)) + " is labelled \"" + label + "\", not \"" + char(code) + "\"");
  return int(code);
}

}  // namespace

// The leftmost column becomes the lowest bit: \"#...#\" gives 1 + 16 = 0x11. Callers check the
// row's length first.
uint8_t glyph_row_byte(std::string_view row) {
  unsigned bits = 0;
  for (size_t column = 0; column < row.size(); ++column)
    if (row[column] == '#') bits |= 1u << column;
  return uint8_t(bits);
}

std::vector<uint8_t> parse_font_source(std::istream& in, const std::string& file) {
  // Glyphs the source does not define stay all zero, that is, blank.
  std::vector<uint8_t> font(font_file_size, 0);
  std::array<int, font_glyph_count> defined_at{};  // line of each glyph's header, 0 if none
  int code = 0;
  // Starting as if a glyph were complete makes the parser expect a header or comment first.
  size_t rows_read = font_glyph_rows;
  Place at{file, 0};
  for (std::string text; std::getline(in, text);) {
    ++at.line;
    // Accepts sources with Windows line ends, whose leftover carriage return would make each row
    // too long.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // This test comes before skipped_line, so blank lines and comments inside a glyph are errors.
    if (rows_read < font_glyph_rows) {
      if (!valid_row(text))
        at.fail("glyph " + hex_code(code) + " needs 8 rows of 5 characters of # and ., got \"" + text + "\"");
      // Glyphs lie in code order: row 3 of code 41 hex goes to 65 * 8 + 3 = 523.
      font[size_t(code) * font_glyph_rows + rows_read++] = glyph_row_byte(text);
      continue;
    }
    if (skipped_line(text)) continue;
    code = header_code(text, at);
    // Lines count from 1, which leaves 0 free to mean not yet defined.
    if (defined_at[size_t(code)] != 0)
      at.fail("glyph " + hex_code(code) + " given twice (first on line " +
              std::to_string(defined_at[size_t(code)]) + ")");
    defined_at[size_t(code)] = at.line;
    rows_read = 0;
  }
  // The loop can end in the middle of a glyph; without this check the missing rows would silently
  // stay blank.
  if (rows_read < font_glyph_rows)
    at.fail("glyph " + hex_code(code) + " ends after " + std::to_string(rows_read) + " of 8 rows");
  return font;
}

std::vector<uint8_t> read_font_source(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw SourceError(path.string() + ": cannot be read");
  return parse_font_source(in, path.filename().string());
}

// One design for all three programs (see the source's header).
void write_font_files(const std::filesystem::path& source, const std::filesystem::path& out) {
  const auto font = read_font_source(source / "fonts" / "z66.txt");
  for (const char* name : {"Z66.FNT", "C_Z66.FNT", "C_Z88.FNT"}) write_bytes(out / name, font);
}

namespace {
const RegisterGenerator font_generator("fonts", 10, &write_font_files);
}  // namespace

}  // namespace datagen
