// The checks of single files against their formats, chosen by the file's
// name. Each adds what it finds to the problems, naming the file.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/datacheck/data_folder.h"

namespace datacheck {

// name is STEM, a decimal number, "." and EXT ("NC12.MCB"); the number
// goes to `number` when given.
bool numbered_name(std::string_view name, std::string_view stem, std::string_view ext, int* number = nullptr);
std::string_view extension_of(std::string_view name);

void check_picture_file(const std::string& name, const Bytes& bytes, Problems& out);
void check_media_file(const std::string& name, const Bytes& bytes, Problems& out);

// The number of sprites a bank's offset table holds, when the table is sound.
std::optional<int> sprite_count(const Bytes& bank);

// A message file as the page reader splits it: per record the lines of its
// page and whether a "#" ended it within the record.
struct MessageRecord {
  std::vector<std::string> lines;
  bool ended = false;
  bool more = false;  // a "|": the next record is the next page
};
struct MessageFile {
  int record_length = 0;
  std::vector<MessageRecord> records;
};
std::optional<MessageFile> read_message_file(const Bytes& bytes);

}  // namespace datacheck
