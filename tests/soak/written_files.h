// What the programs write, judged by the loaders that read it back: the
// party file, the sound settings and the save games. Shared by the soak and
// the closing tests.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace soak {

// Empty when the file `name` in `dir` is whole and its loader takes it;
// otherwise what is wrong.
std::string judge_written_file(const std::filesystem::path& dir, const std::string& name);

// The folder's files and their bytes.
using Snapshot = std::map<std::string, std::string>;
Snapshot snapshot(const std::filesystem::path& dir);

// Each file that changed from `before` (or is new) must be whole for its
// loader; a file that went is a fault too. The faults, one a line.
std::vector<std::string> changed_files_faults(const std::filesystem::path& dir, const Snapshot& before);

// Lines of a sanitizer's report in a program's stderr, empty when none.
std::string sanitizer_report(const std::string& stderr_text);

}  // namespace soak
