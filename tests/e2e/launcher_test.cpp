// The launcher runs the programs in the data folder with the token.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/run_program.h"

namespace {

TEST(Launcher, StartsTheGameWithTheTokenInTheDataFolder) {
  e2e::RunRequest req{"kavost", {}, "frames 3\nquit\n"};
  req.env["KAVOST_DATA"] = e2e::fresh_data_dir("launcher-data").string();
  auto r = e2e::run(req);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_NE(e2e::find_line(r, "mode 13h"), -1) << "the game accepted the token";
  EXPECT_EQ(r.trace.back(), "exit 0");
}

// A recording under the launcher starts afresh and names each program's part.
TEST(Launcher, StartsARecordingAfreshWithAPartForEachProgram) {
  const std::filesystem::path script = e2e::fresh_dir("launcher-recording") / "play.script";
  std::ofstream(script) << "key up\n";
  e2e::RunRequest req{"kavost", {}, "frames 3\nquit\n"};
  req.env["KAVOST_DATA"] = e2e::fresh_data_dir("launcher-data").string();
  req.env["KAVOST_RECORD"] = script.string();
  auto r = e2e::run(req);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  std::ifstream in(script);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Headless, the programs record nothing of their own; the last part is the game's.
  ASSERT_GE(text.size(), 16u) << text;
  EXPECT_EQ(text.substr(text.size() - 16), "program dungeon\n") << text;
  EXPECT_EQ(text.find("key up"), std::string::npos) << text;
}

TEST(Launcher, RefusesAMissingDataFolder) {
  e2e::RunRequest req{"kavost", {}, "quit\n"};
  req.env["KAVOST_DATA"] = "/nonexistent/kavost-data";
  auto r = e2e::run(req);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.stderr_text.find("data directory"), std::string::npos) << r.stderr_text;
}

}  // namespace
