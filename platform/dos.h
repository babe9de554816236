// DOS services: files in the current directory (8.3 names, looked up
// case-insensitively), the directory search, the environment, the clock.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dos {

// A name the file service accepts: no path, no device, an 8.3 form.
bool is_8_3_name(std::string_view name);

// Reads a whole data file; nothing when it is missing or the name is not a plain file name.
std::optional<std::vector<uint8_t>> read_file(std::string_view name);

// Writes a whole file through a temporary file that is checked, flushed to
// the disk and then renamed over the old one, so a failed write keeps the
// old file. On failure `why` (when given) says what went wrong.
bool write_file(std::string_view name, const std::vector<uint8_t>& bytes, std::string* why = nullptr);

// For tests: from now on every write fails as a disk makes it fail, until
// set back to none. A read-only folder refuses the temporary file, a full
// disk takes half of it, and a failing rename leaves it written but not
// put in the old file's place.
enum class WriteFault { none, read_only_folder, full_disk, rename_fails };
void set_write_fault(WriteFault fault);

// findfirst/findnext over the current directory: regular files whose names
// are 8.3 and match the mask (* and ? per field), in byte-wise name order.
std::vector<std::string> find_files(std::string_view mask);
bool mask_matches(std::string_view mask, std::string_view name);

// The environment (BLASTER and the like).
std::optional<std::string> get_env(const char* name);

// Seconds since the epoch (the DOS clock).
uint32_t time_seconds();

}  // namespace platform::dos
