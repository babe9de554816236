// The trace of one test, written to a file of its own and read back line by line.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/trace.h"
#include "support/scratch_folder.h"

namespace test_support {

class TraceFile {
 public:
  TraceFile() : path_(folder_.path() / "trace.txt") { platform::trace::open(path_.string()); }
  ~TraceFile() { platform::trace::close(); }
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  std::vector<std::string> lines() const {
    std::ifstream in(path_);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

 private:
  ScratchFolder folder_{"kavost_trace", not_current};
  std::filesystem::path path_;
};

// The details of the trace's events of one word, in order: each line
// without its time and the word.
inline std::vector<std::string> traced_details(const TraceFile& trace, const std::string& word) {
  std::vector<std::string> out;
  for (const auto& l : trace.lines()) {
    std::string rest = l.substr(l.find(' ') + 1);
    if (rest.rfind(word + " ", 0) == 0) out.push_back(rest.substr(word.size() + 1));
  }
  return out;
}

// The texts of the trace's `line` events, unquoted.
inline std::vector<std::string> traced_line_texts(const TraceFile& trace) {
  std::vector<std::string> out;
  for (const auto& l : traced_details(trace, "line")) out.push_back(l.substr(1, l.size() - 2));
  return out;
}

}  // namespace test_support
