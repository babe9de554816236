// The ways a disk fails a write, for the tests of every writer: a read-only
// folder, a full disk and a refused rename injected in the file service
// (so that they hold for the superuser too), and a real limit on the size
// of a file, smaller than the record.
#pragma once
#include <optional>
#include <sys/resource.h>
#include <vector>

#include "platform/dos.h"
#include "support/file_size_limit.h"

namespace test_support {

struct WriteFaultCase {
  const char* label;
  platform::dos::WriteFault injected;
  bool size_limit;
  const char* says;  // in the reason the writer gives
};

inline std::vector<WriteFaultCase> write_fault_cases() {
  using platform::dos::WriteFault;
  return {
      {"read-only folder", WriteFault::read_only_folder, false, "Read-only file system"},
      {"full disk", WriteFault::full_disk, false, "No space left on device"},
      {"file size limit", WriteFault::none, true, "File too large"},
      {"rename refused", WriteFault::rename_fails, false, "cannot replace the old file"},
  };
}

// While it lives the disk fails as the case says; a size limit lets no file
// grow past half the record (the trace neither).
class FailingDisk {
 public:
  FailingDisk(const WriteFaultCase& c, rlim_t record_bytes) {
    if (c.size_limit) limit_.emplace(record_bytes / 2);
    platform::dos::set_write_fault(c.injected);
  }
  ~FailingDisk() { platform::dos::set_write_fault(platform::dos::WriteFault::none); }
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

 private:
  std::optional<FileSizeLimit> limit_;
};

}  // namespace test_support
