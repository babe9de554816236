// Reading the data set's text sources: lines of words, comments after #.
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

struct SourceLine {
  int number;
  std::vector<std::string> words;
};

struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Non-empty lines split at blanks, comments removed.
std::vector<SourceLine> read_source(const std::filesystem::path& path);
std::vector<SourceLine> split_source(const std::string& text);

// The whole file as it is; throws SourceError when it cannot be read.
std::string read_text_file(const std::filesystem::path& path);

long number_word(const SourceLine& line, size_t index, long lo, long hi, const std::string& file);

// UTF-8 text as the code page 437 bytes the programs draw; throws
// SourceError starting with `where` for a control character or one that
// code page 437 does not have.
std::string cp437_text(std::string_view utf8, const std::string& where);

void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace datagen
