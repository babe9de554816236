// The records the companion programs write, the party file and the sound
// settings, failed by the disk in each way a disk fails: the old file stays
// byte for byte, the writer says why, and the next write works.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "records/hero_codec.h"
#include "records/party_file.h"
#include "records/sound_settings.h"
#include "support/file_size_limit.h"
#include "support/scratch_folder.h"
#include "support/trace_capture.h"

namespace {

using platform::dos::WriteFault;

struct Writer {
  const char* file;
  size_t size;
  std::function<bool(std::string*)> write;
};

std::vector<Writer> writers() {
  return {
      {records::party_file_name, size_t(records::party_file_size),
       [](std::string* why) {
         records::Party p{};
         p[1].hit_points = 77;
         return records::write_party_file(p, why);
       }},
      {records::sound_settings_file_name, records::sound_settings_size,
       [](std::string* why) { return records::write_sound_settings(records::SoundSettings{0, 3, 250}, why); }},
  };
}

struct Fault {
  const char* label;
  WriteFault injected;
  bool size_limit;  // a real limit on the file's size, smaller than the record
  const char* says;
};

TEST(RecordWrites, AFailedWriteKeepsTheOldFileSaysWhyAndTheNextOneWorks) {
  const Fault faults[] = {
      {"read-only folder", WriteFault::read_only_folder, false, "Read-only file system"},
      {"full disk", WriteFault::full_disk, false, "No space left on device"},
      {"file size limit", WriteFault::none, true, "File too large"},
      {"rename refused", WriteFault::rename_fails, false, "cannot replace the old file"},
  };
  for (const Writer& w : writers()) {
    for (const Fault& f : faults) {
      SCOPED_TRACE(std::string(w.file) + ", " + f.label);
      test_support::ScratchFolder folder("record_writes");
      test_support::TraceFile trace;
      const std::vector<uint8_t> old(w.size + 3, 0xA5);  // not even the record's size: kept as it is
      folder.put(w.file, old);
      std::string why;
      bool written = true;
      {
        std::optional<test_support::FileSizeLimit> limit;
        if (f.size_limit) limit.emplace(w.size / 2);
        platform::dos::set_write_fault(f.injected);
        written = w.write(&why);
        platform::dos::set_write_fault(WriteFault::none);
      }
      EXPECT_FALSE(written);
      EXPECT_EQ(folder.contents(w.file), old);
      EXPECT_NE(why.find(f.says), std::string::npos) << why;
      // Under a size limit smaller than the record the trace cannot grow either.
      if (!f.size_limit) {
        ASSERT_FALSE(trace.lines().empty());
        EXPECT_NE(trace.lines().back().find(std::string("write ") + w.file + " failed"), std::string::npos);
      }
      EXPECT_TRUE(w.write(nullptr)) << "the writer works once the disk does";
      EXPECT_EQ(folder.contents(w.file).size(), w.size);
    }
  }
}

}  // namespace
