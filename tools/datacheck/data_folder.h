// A built data set as the checks see it: every file's bytes by its name in
// upper case (the programs find names regardless of case), and the problems
// the checks find, each naming the file and what is wrong.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace datacheck {

using Bytes = std::vector<uint8_t>;

class DataFolder {
 public:
  // Throws std::runtime_error when the folder cannot be read.
  static DataFolder read(const std::filesystem::path& folder);

  void add(std::string_view name, Bytes bytes);
  void remove(std::string_view name);
  const Bytes* find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }
  // The upper-case names in order.
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Bytes> files_;
};

std::string upper(std::string_view name);

struct Problem {
  std::string file;
  std::string what;
  bool operator==(const Problem&) const = default;
};
using Problems = std::vector<Problem>;

// "FILE: what", one a line.
std::string report(const Problems& problems);

// Little-endian words as the programs read them; 0 past the end.
int16_t word_at(std::span<const uint8_t> bytes, size_t at);
uint16_t unsigned_word_at(std::span<const uint8_t> bytes, size_t at);

// "row 27, column 15"
std::string cell_name(int cell);

}  // namespace datacheck
