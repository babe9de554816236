#include "tools/datacheck/file_checks.h"

#include <cctype>

#include "tools/datacheck/file_formats.h"
#include "tools/datacheck/table_checks.h"

namespace datacheck {

std::string_view extension_of(std::string_view name) {
  size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

bool numbered_name(std::string_view name, std::string_view stem, std::string_view ext, int* number) {
  if (name.size() <= stem.size() + ext.size() + 1 || name.substr(0, stem.size()) != stem) return false;
  size_t dot = name.size() - ext.size() - 1;
  if (name[dot] != '.' || name.substr(dot + 1) != ext) return false;
  std::string_view digits = name.substr(stem.size(), dot - stem.size());
  if (digits.empty() || digits.size() > 5) return false;
  int n = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    n = n * 10 + (c - '0');
  }
  if (number) *number = n;
  return true;
}

Problems check_file(std::string_view name, const Bytes& bytes) {
  Problems out;
  const std::string n = upper(name);
  check_picture_file(n, bytes, out);
  check_media_file(n, bytes, out);
  return out;
}

Problems check_data_set(const DataFolder& data) {
  Problems out;
  for (const auto& name : data.names()) {
    Problems p = check_file(name, *data.find(name));
    out.insert(out.end(), p.begin(), p.end());
  }
  Problems t = check_tables(data, read_game_tables(data));
  out.insert(out.end(), t.begin(), t.end());
  return out;
}

}  // namespace datacheck
