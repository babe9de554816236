// The whole program on a scripted machine: a party file that the disk fails
// in any way keeps the old one, says so in one line, and the program still
// ends with 0, so that the launcher goes on to the game with the old party.
#include "companions/creation/creation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "companions/creation/edited_party.h"
#include "lib/message_pages.h"
#include "platform/backend/program.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "records/hero_codec.h"
#include "support/scratch_folder.h"
#include "support/scripted_machine.h"
#include "support/write_faults.h"

namespace {

TEST(CreationProgram, APartyFileThatCannotBeWrittenStaysAsItWasAndTheProgramEndsWithZero) {
  for (const test_support::WriteFaultCase& f : test_support::write_fault_cases()) {
    SCOPED_TRACE(f.label);
    test_support::ScratchFolder folder("creation_program", "run");
    std::vector<uint8_t> old(261);
    std::iota(old.begin(), old.end(), uint8_t(9));
    folder.put("NPARTY.DAT", old);
    // Past the title, then straight to the leave zone.
    test_support::power_on_scripted_machine(
        "wait 400\n" + test_support::click_at(100, 100) + "wait 400\n" + test_support::click_at(300, 190),
        folder.root());
    platform::mem::reset();  // the program sets up its screen buffers itself
    testing::internal::CaptureStderr();
    int code = -1;
    {
      test_support::FailingDisk disk(f, records::party_file_size);
      code = creation::creation_main(0, nullptr);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    platform::power_off_devices();
    platform::machine::remove_backend();
    platform::machine::reset_for_tests();
    creation::party = {};
    creation::selected_hero = 0;
    lib::message_pages_reset();

    EXPECT_EQ(code, 0);
    EXPECT_EQ(folder.contents("NPARTY.DAT"), old);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) names.insert(entry.path().filename());
    EXPECT_EQ(names, std::set<std::string>{"NPARTY.DAT"}) << "nothing is left beside it";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("NPARTY.DAT"), std::string::npos) << err;
    EXPECT_NE(err.find(f.says), std::string::npos) << err;
  }
}

}  // namespace
