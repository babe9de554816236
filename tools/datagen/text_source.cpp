#include "tools/datagen/text_source.h"

#include <charconv>
#include <fstream>
#include <sstream>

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

void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw SourceError(path.string() + ": cannot be written");
}

}  // namespace datagen
