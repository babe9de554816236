#include "tools/datacheck/data_folder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace datacheck {

std::string upper(std::string_view name) {
  std::string s(name);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

DataFolder DataFolder::read(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) throw std::runtime_error(folder.string() + ": cannot be read");
  DataFolder data;
  for (const auto& entry : it) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    if (!in) throw std::runtime_error(entry.path().string() + ": cannot be read");
    data.add(entry.path().filename().string(),
             Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  return data;
}

void DataFolder::add(std::string_view name, Bytes bytes) { files_[upper(name)] = std::move(bytes); }

void DataFolder::remove(std::string_view name) { files_.erase(upper(name)); }

const Bytes* DataFolder::find(std::string_view name) const {
  auto it = files_.find(upper(name));
  return it == files_.end() ? nullptr : &it->second;
}

std::vector<std::string> DataFolder::names() const {
  std::vector<std::string> out;
  for (const auto& [name, bytes] : files_) out.push_back(name);
  return out;
}

std::string report(const Problems& problems) {
  std::string out;
  for (const auto& p : problems) out += p.file + ": " + p.what + "\n";
  return out;
}

uint16_t unsigned_word_at(std::span<const uint8_t> bytes, size_t at) {
  if (at + 1 >= bytes.size()) return 0;
  return uint16_t(bytes[at] | (bytes[at + 1] << 8));
}

int16_t word_at(std::span<const uint8_t> bytes, size_t at) { return int16_t(unsigned_word_at(bytes, at)); }

std::string cell_name(int cell) {
  return "row " + std::to_string(cell / 30) + ", column " + std::to_string(cell % 30);
}

}  // namespace datacheck
