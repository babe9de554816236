// The party file on disk: read over the party as far as it goes, written
// whole through a checked temporary file, so that a failed write keeps the
// old file.
#include "records/party_file.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "records/hero_codec.h"
#include "support/file_size_limit.h"
#include "support/scratch_folder.h"
#include "support/trace_capture.h"

namespace {

std::vector<uint8_t> counting(size_t n, uint8_t first) {
  std::vector<uint8_t> v(n);
  std::iota(v.begin(), v.end(), first);
  return v;
}

TEST(PartyFile, IsReadAsFarAsItGoes) {
  test_support::ScratchFolder folder("party_file");
  struct Case {
    const char* label;
    std::vector<uint8_t> file;  // empty: no file
    records::PartyFileRead read;
    size_t kept_from;  // the party's bytes from here on stay
  };
  const std::vector<Case> cases = {
      {"whole", counting(261, 1), records::PartyFileRead::whole, 261},
      {"short", counting(100, 1), records::PartyFileRead::short_file, 100},
      {"longer", counting(300, 1), records::PartyFileRead::whole, 261},
      {"missing", {}, records::PartyFileRead::missing, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove(folder.path() / "NPARTY.DAT");
    if (!c.file.empty()) folder.put("NPARTY.DAT", c.file);
    records::Party party{};
    records::decode_party_into(std::vector<uint8_t>(261, 0xEE), party);
    EXPECT_EQ(records::read_party_file(party), c.read);
    const auto bytes = records::encode_party(party);
    for (size_t i = 0; i < bytes.size(); ++i)
      ASSERT_EQ(bytes[i], i < c.kept_from ? c.file[i] : 0xEE) << i;
  }
}

TEST(PartyFile, IsWrittenWholeAndAFailedWriteKeepsTheOldFile) {
  test_support::ScratchFolder folder("party_file");
  test_support::TraceFile trace;
  records::Party party{};
  records::decode_party_into(counting(261, 3), party);
  ASSERT_TRUE(records::write_party_file(party));
  EXPECT_EQ(folder.contents("NPARTY.DAT"), counting(261, 3));

  records::Party other{};
  std::string why;
  {
    test_support::FileSizeLimit full_disk(200);
    EXPECT_FALSE(records::write_party_file(other, &why));
  }
  EXPECT_EQ(folder.contents("NPARTY.DAT"), counting(261, 3));
  EXPECT_NE(why.find("File too large"), std::string::npos) << why;
  const auto lines = trace.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("write NPARTY.DAT ok"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("write NPARTY.DAT failed"), std::string::npos) << lines[1];
}

}  // namespace
