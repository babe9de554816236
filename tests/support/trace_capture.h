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

}  // namespace test_support
