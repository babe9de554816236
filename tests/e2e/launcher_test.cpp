// The launcher runs the three programs in turn in the player's folder, the
// start program and the game with the token; one script serves them by its
// parts and they write one trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/launcher_parts.h"
#include "e2e/run_program.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Launcher, StartsTheGameWithTheTokenInTheDataFolder) {
  e2e::RunRequest req{"kavost", {}, e2e::launcher_script("frames 3\nquit\n")};
  req.env["KAVOST_DATA"] = e2e::fresh_data_dir("launcher-data").string();
  auto r = e2e::run(req);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  int game = e2e::find_line(r, "program dungeon");
  ASSERT_NE(game, -1);
  EXPECT_NE(e2e::find_line(r, "mode 13h", game), -1) << "the game accepted the token";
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

TEST(Launcher, TheStartProgramAndThePartyCreationWriteWhatTheGameThenReads) {
  // The party creation makes the first hero female and leaves.
  const std::string creation = "wait 400\nclick 100 100\nwait 400\nclick 200 70\nwait 200\nclick 300 190\n";
  e2e::RunRequest req{"kavost", {}, e2e::launcher_script("frames 3\nquit\n", creation)};
  const fs::path data = e2e::fresh_data_dir("launcher-three");
  req.env["KAVOST_DATA"] = data.string();
  const fs::path home = e2e::fresh_dir("launcher-three-home");
  req.env["KAVOST_HOME"] = home.string();
  auto r = e2e::run(req);
  ASSERT_EQ(r.status, 0) << r.stderr_text;

  // Each program's lines after its own first line, in turn, each from time 0.
  const int intro = e2e::find_line(r, "program intro"), party = e2e::find_line(r, "program creation"),
            game = e2e::find_line(r, "program dungeon");
  ASSERT_EQ(intro, 0);
  ASSERT_GT(party, intro);
  ASSERT_GT(game, party);
  EXPECT_EQ(r.trace[size_t(party - 1)], "exit 0") << "the start program was closed and ended with 0";
  EXPECT_EQ(r.trace_ms[size_t(party)], 0);
  EXPECT_EQ(r.trace_ms[size_t(game)], 0);
  const int settings_written = e2e::find_line(r, "write RPGSOU.INF ok");
  EXPECT_TRUE(settings_written > intro && settings_written < party);
  const int party_written = e2e::find_line(r, "write NPARTY.DAT ok");
  EXPECT_TRUE(party_written > party && party_written < game);
  EXPECT_NE(e2e::find_line(r, "open RPGSOU.INF found", game), -1);
  EXPECT_NE(e2e::find_line(r, "open NPARTY.DAT found", game), -1);
  EXPECT_NE(e2e::find_line(r, "song ", game), -1) << "sound on in the settings: the game's music plays";

  // Both files are the player's own, in the player folder; the data set is as it was.
  EXPECT_EQ(bytes_of(home / "RPGSOU.INF"), (std::vector<uint8_t>{1, 0, 7, 0, 220, 0}));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(home / "NPARTY.DAT")));
  std::vector<uint8_t> party_file = bytes_of(home / "NPARTY.DAT"), shipped = bytes_of(data / "NPARTY.DAT");
  ASSERT_EQ(party_file.size(), shipped.size());
  EXPECT_EQ(party_file[0], 0) << "the first hero was made female";
  EXPECT_EQ(shipped[0], 1);
  EXPECT_FALSE(fs::exists(data / "RPGSOU.INF"));
}

TEST(Launcher, RefusesAMissingDataFolder) {
  e2e::RunRequest req{"kavost", {}, "quit\n"};
  req.env["KAVOST_DATA"] = "/nonexistent/kavost-data";
  auto r = e2e::run(req);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.stderr_text.find("data directory"), std::string::npos) << r.stderr_text;
}

}  // namespace
