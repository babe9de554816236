// The records the companion programs write, the party file and the sound
// settings, failed by the disk in each way a disk fails: the old file stays
// byte for byte, the writer says why, and the next write works.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "records/hero_codec.h"
#include "records/party_file.h"
#include "records/sound_settings.h"
#include "support/scratch_folder.h"
#include "support/trace_capture.h"
#include "support/write_faults.h"

namespace {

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

TEST(RecordWrites, AFailedWriteKeepsTheOldFileSaysWhyAndTheNextOneWorks) {
  for (const Writer& w : writers()) {
    for (const test_support::WriteFaultCase& f : test_support::write_fault_cases()) {
      SCOPED_TRACE(std::string(w.file) + ", " + f.label);
      test_support::ScratchFolder folder("record_writes");
      test_support::TraceFile trace;
      const std::vector<uint8_t> old(w.size + 3, 0xA5);  // not even the record's size: kept as it is
      folder.put(w.file, old);
      std::string why;
      bool written = true;
      {
        test_support::FailingDisk disk(f, w.size);
        written = w.write(&why);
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
