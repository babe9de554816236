// The whole start program on a scripted machine: sound settings that the
// disk fails in any way keep the old file, one line on stderr says why (the
// screen says nothing), and the program goes on to its music and its voice.
#include "companions/intro/start_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "lib/launch_check.h"
#include "lib/message_pages.h"
#include "platform/backend/program.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "records/sound_settings.h"
#include "support/scratch_folder.h"
#include "support/scripted_machine.h"
#include "support/trace_capture.h"
#include "support/write_faults.h"

namespace {

std::vector<std::string> opened_after_the_write(const std::vector<std::string>& lines) {
  auto write = std::find_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find(" write RPGSOU.INF ") != std::string::npos; });
  std::vector<std::string> out;
  for (auto it = write; it != lines.end(); ++it)
    if (auto at = it->find(" open "); at != std::string::npos) out.push_back(it->substr(at + 6));
  return out;
}

TEST(StartProgram, SoundSettingsThatCannotBeWrittenStayAsTheyWereAndTheProgramGoesOn) {
  std::string program = "intro", token(lib::launch_token());
  char* argv[] = {program.data(), token.data(), nullptr};
  for (const test_support::WriteFaultCase& f : test_support::write_fault_cases()) {
    // A limit below six bytes would cut the stderr line too (the record's own test has it).
    if (f.size_limit) continue;
    SCOPED_TRACE(f.label);
    test_support::ScratchFolder folder("start_program", "run");
    const std::vector<uint8_t> old = {1, 0, 5, 0, 0xDC, 0, 0x77};  // a byte too many: kept as it is
    folder.put(records::sound_settings_file_name, old);
    // The setup screen's OK, then a while of the title.
    test_support::power_on_scripted_machine("wait 400\n" + test_support::click_at(150, 160) + "wait 2000\n",
                                            folder.root());
    platform::mem::reset();
    test_support::TraceFile trace;
    testing::internal::CaptureStderr();
    int code = -1;
    {
      test_support::FailingDisk disk(f, records::sound_settings_size);
      code = companions::intro::intro_main(2, argv);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    platform::power_off_devices();
    platform::machine::remove_backend();
    platform::machine::reset_for_tests();
    lib::message_pages_reset();

    EXPECT_EQ(code, 0);
    EXPECT_EQ(folder.contents(records::sound_settings_file_name), old);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) names.insert(entry.path().filename());
    EXPECT_EQ(names, std::set<std::string>{records::sound_settings_file_name}) << "nothing is left beside it";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(records::sound_settings_file_name), std::string::npos) << err;
    EXPECT_NE(err.find(f.says), std::string::npos) << err;
    const std::vector<std::string> opened = opened_after_the_write(trace.lines());
    EXPECT_NE(std::find(opened.begin(), opened.end(), "DARK0.CMF missing"), opened.end());
    EXPECT_NE(std::find(opened.begin(), opened.end(), "N0.VOC missing"), opened.end());
  }
}

}  // namespace
