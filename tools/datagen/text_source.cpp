#include "tools/datagen/text_source.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/trace.h"

namespace datagen {

std::vector<SourceLine> read_source(const std::filesystem::path& path) { return split_source(read_text_file(path)); }

std::string read_text_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<SourceLine> split_source(const std::string& source) {
  std::istringstream in(source);
  std::vector<SourceLine> lines;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    SourceLine line{number, {}};
    for (std::string w; words >> w;) line.words.push_back(w);
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// index counts from 0, the line's first word, and both lo and hi are allowed values.
long number_word(const SourceLine& line, size_t index, long lo, long hi, const std::string& file) {
  auto where = file + ":" + std::to_string(line.number) + ": ";
  if (index >= line.words.size()) throw SourceError(where + "a number is missing");
  const std::string& w = line.words[index];
  long v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || end != w.data() + w.size()) throw SourceError(where + "not a number: " + w);
  if (v < lo || v > hi)
    throw SourceError(where + w + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
  return v;
}

namespace {

// The code page 437 byte of each character above ASCII, by its UTF-8 form.
const std::map<std::string, uint8_t>& cp437_bytes() {
  static const std::map<std::string, uint8_t> table = [] {
    std::map<std::string, uint8_t> t;
    for (unsigned b = 0x80; b <= 0xFF; ++b) t.emplace(platform::trace::cp437_to_utf8(uint8_t(b)), uint8_t(b));
    return t;
  }();
  return table;
}

}  // namespace

std::string cp437_text(std::string_view text, const std::string& where) {
  auto fail = [&](const std::string& what) { throw SourceError(where + ": " + what); };
  std::string out;
  for (size_t i = 0; i < text.size();) {
    auto lead = uint8_t(text[i]);
    if (lead < 0x80) {
      if (lead < 0x20 || lead == 0x7F) fail("a control character cannot be shown");
      out += char(lead);
      ++i;
      continue;
    }
    size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    auto found = cp437_bytes().find(std::string(text.substr(i, n)));
    if (n == 1 || i + n > text.size() || found == cp437_bytes().end())
      fail("\"" + std::string(text.substr(i, std::min(n, text.size() - i))) + "\" has no code page 437 character");
    out += char(found->second);
    i += n;
  }
  return out;
}

void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this test covers it too.
  if (!out) throw SourceError(path.string() + ": cannot be written");
}

}  // namespace datagen
