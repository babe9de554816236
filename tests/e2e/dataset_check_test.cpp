// The strict check of the built data set (bin/datacheck): every file meets
// its format and every reference between the files holds; once the sources
// declare the floors a campaign, its rules hold too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/run_program.h"

namespace {
namespace fs = std::filesystem;

e2e::RunResult datacheck(const std::vector<std::string>& args) {
  e2e::RunRequest req{"datacheck", args};
  req.with_script = false;
  req.cwd = e2e::fresh_dir("datacheck");
  return e2e::run(req);
}

TEST(DataSetCheck, EveryBuiltFileMeetsItsFormatAndItsReferencesHold) {
  auto r = datacheck({KAVOST_DATA_DIR});
  EXPECT_EQ(r.status, 0) << r.stdout_text << r.stderr_text;
  EXPECT_EQ(r.stdout_text, "");
}

TEST(DataSetCheck, AFaultInABuiltFileIsNamed) {
  fs::path data = e2e::fresh_data_dir("datacheck-broken");
  // A map file cut short, and a song whose music runs off its end.
  fs::resize_file(data / "NSUN.DAT", 14000);
  fs::resize_file(data / "NPG3.CMF", fs::file_size(data / "NPG3.CMF") - 3);
  auto r = datacheck({data.string()});
  EXPECT_EQ(r.status, 1) << r.stdout_text << r.stderr_text;
  EXPECT_NE(r.stdout_text.find("NSUN.DAT: holds 14000 bytes, sixteen maps 14400"), std::string::npos) << r.stdout_text;
  EXPECT_NE(r.stdout_text.find("NPG3.CMF: the music data ends"), std::string::npos) << r.stdout_text;
}

bool declares_campaign(const fs::path& file) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('#'));
    line.erase(0, line.find_first_not_of(" \t"));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (line == "campaign") return true;
  }
  return false;
}

TEST(DataSetCheck, TheCampaignCanBePlayedToItsEndFromEverywhere) {
  const fs::path declaration = fs::path(KAVOST_SOURCE_DIR) / "data" / "campaign.txt";
  auto r = datacheck({KAVOST_DATA_DIR, "--campaign", declaration.string()});
  if (!declares_campaign(declaration)) {
    EXPECT_NE(r.status, 1) << "the format check fails:\n" << r.stdout_text;
    GTEST_SKIP() << "data/campaign.txt does not declare the floors a campaign yet (the line \"campaign\"); "
                 << "until then the campaign's rules only report:\n"
                 << (r.stdout_text.empty() ? "nothing\n" : r.stdout_text);
  }
  EXPECT_EQ(r.status, 0) << r.stdout_text << r.stderr_text;
}

}  // namespace
