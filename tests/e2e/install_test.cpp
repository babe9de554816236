// The installed game: programs, data set, desktop entry and icons in their
// places, a read-only data set that stays untouched, and a folder of the
// player's own that keeps the player's files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "e2e/launcher_parts.h"
#include "e2e/run_program.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> contents(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename().string()] = slurp(e.path());
  return out;
}

int shell(const std::string& command) { return std::system(command.c_str()); }

void make_read_only(const fs::path& dir, bool read_only) {
  const auto bits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const auto how = read_only ? fs::perm_options::remove : fs::perm_options::add;
  fs::permissions(dir, bits, how);
  for (const auto& e : fs::directory_iterator(dir)) fs::permissions(e.path(), bits, how);
}

// One installation for the whole suite: installing copies the data set.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = new fs::path(e2e::fresh_dir("install-prefix"));
    const std::string command = std::string(KAVOST_CMAKE) + " --install " + KAVOST_BUILD_DIR + " --prefix " +
                                prefix_->string() + " > " + (*prefix_ / "install.log").string() + " 2>&1";
    install_status_ = shell(command);
    if (install_status_ == 0) make_read_only(data(), true);
  }
  static void TearDownTestSuite() {
    if (fs::exists(data())) make_read_only(data(), false);
    delete prefix_;
  }
  void SetUp() override { ASSERT_EQ(install_status_, 0) << slurp(*prefix_ / "install.log"); }

  static fs::path data() { return *prefix_ / "share/kavost/data"; }
  static std::string launcher() { return (*prefix_ / "bin/kavost").string(); }

  // The installed launcher, headless, with the player folder given.
  static e2e::RunResult play(const fs::path& home, const std::string& script) {
    e2e::RunRequest req{launcher(), {}, script};
    req.env["KAVOST_HOME"] = home.string();
    req.cwd = home.parent_path();
    return e2e::run(req);
  }

  static fs::path* prefix_;
  static int install_status_;
};
fs::path* Installed::prefix_ = nullptr;
int Installed::install_status_ = -1;

TEST_F(Installed, PutsEveryPieceInItsPlace) {
  const fs::path p = *prefix_;
  EXPECT_TRUE(fs::exists(p / "bin/kavost"));
  EXPECT_FALSE(fs::exists(p / "bin/dungeon")) << "only the launcher is on the PATH";
  EXPECT_TRUE(fs::exists(p / "libexec/kavost/dungeon"));
  EXPECT_TRUE(fs::exists(p / "libexec/kavost/creation"));
  EXPECT_FALSE(fs::exists(p / "bin/creation"));
  EXPECT_TRUE(fs::exists(p / "libexec/kavost/intro"));
  EXPECT_FALSE(fs::exists(p / "bin/intro"));
  EXPECT_TRUE(fs::exists(data() / "NSUN.DAT"));
  EXPECT_TRUE(fs::exists(data() / "NPARTY.DAT"));
  EXPECT_EQ(contents(data()).size(), contents(KAVOST_DATA_DIR).size());
  EXPECT_TRUE(fs::exists(p / "share/applications/kavost.desktop"));
  for (int size : {16, 32, 48, 64, 128, 256})
    EXPECT_TRUE(fs::exists(p / ("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                                "/apps/kavost.png")))
        << size;
}

TEST_F(Installed, DesktopEntryValidates) {
  if (shell("command -v desktop-file-validate > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "desktop-file-validate is not installed (Debian's desktop-file-utils)";
  const fs::path entry = *prefix_ / "share/applications/kavost.desktop";
  const fs::path log = *prefix_ / "validate.log";
  EXPECT_EQ(shell("desktop-file-validate " + entry.string() + " > " + log.string() + " 2>&1"), 0) << slurp(log);
  EXPECT_EQ(slurp(log), "");
}

TEST_F(Installed, APlayerFolderKeepsThePlayersFilesAndTheDataSetStaysAsItWas) {
  const auto shipped = contents(data());
  const fs::path home = e2e::fresh_dir("install-player") / "kavost";

  // A save game through the options box: the save button, a new name, typed.
  const std::string save_game =
      "wait 1000\nclick 300 190\nwait 200\nclick 50 70\nwait 300\nclick 80 130\nwait 300\n"
      "type \"MEIN\"\nkey enter\nwait 300\nquit\n";
  auto first = play(home, e2e::launcher_script(save_game));
  EXPECT_EQ(first.status, 0) << first.stderr_text;
  EXPECT_NE(e2e::find_line(first, "write MEIN.NNG ok"), -1);
  EXPECT_EQ(fs::file_size(home / "MEIN.NNG"), 46132u);
  EXPECT_NE(e2e::find_line(first, "mode 13h"), -1) << "the game found its data through the links";
  // The party file is the player's own copy; the rest are links into the data set.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(home / "NPARTY.DAT")));
  EXPECT_EQ(slurp(home / "NPARTY.DAT"), shipped.at("NPARTY.DAT"));
  ASSERT_TRUE(fs::is_symlink(home / "NSUN.DAT"));
  EXPECT_EQ(fs::read_symlink(home / "NSUN.DAT"), fs::canonical(data() / "NSUN.DAT"));
  // The start program's sound settings, written into the player folder.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(home / "RPGSOU.INF")));
  EXPECT_EQ(slurp(home / "RPGSOU.INF"), std::string("\x01\x00\x07\x00\xDC\x00", 6));
  EXPECT_NE(e2e::find_line(first, "open RPGSOU.INF found", e2e::find_line(first, "program dungeon")), -1)
      << "the game read them";

  // The player's files: a changed party and a save game of the player's own.
  std::string party = shipped.at("NPARTY.DAT");
  party[0] = 'Q';
  std::ofstream(home / "NPARTY.DAT", std::ios::binary | std::ios::trunc) << party;
  std::ofstream(home / "MEINS.NNG", std::ios::binary) << "a save game";

  auto second = play(home, e2e::launcher_script("frames 3\nquit\n"));
  EXPECT_EQ(second.status, 0) << second.stderr_text;
  EXPECT_EQ(slurp(home / "NPARTY.DAT"), party) << "a later start never overwrites the player's party";
  EXPECT_EQ(slurp(home / "MEINS.NNG"), "a save game");
  EXPECT_EQ(fs::file_size(home / "MEIN.NNG"), 46132u);

  // A new version of the data set: a new file and a changed one.
  make_read_only(data(), false);
  std::ofstream(data() / "NEU.DAT", std::ios::binary) << "new";
  std::ofstream(data() / "NSUN.DAT", std::ios::binary | std::ios::app) << "x";
  auto changed = contents(data());
  make_read_only(data(), true);

  auto third = play(home, e2e::launcher_script("frames 3\nquit\n"));
  EXPECT_EQ(third.status, 0) << third.stderr_text;
  EXPECT_TRUE(fs::is_symlink(home / "NEU.DAT")) << "the links follow the data set";
  EXPECT_EQ(slurp(home / "NSUN.DAT"), changed.at("NSUN.DAT"));
  EXPECT_EQ(slurp(home / "NPARTY.DAT"), party);
  EXPECT_EQ(slurp(home / "MEINS.NNG"), "a save game");
  EXPECT_EQ(contents(data()), changed) << "nothing the programs did reached the data set";

  // Put the data set back for the other tests of the suite.
  make_read_only(data(), false);
  fs::remove(data() / "NEU.DAT");
  std::ofstream(data() / "NSUN.DAT", std::ios::binary | std::ios::trunc) << shipped.at("NSUN.DAT");
  make_read_only(data(), true);
}

TEST_F(Installed, ThePartyCreationWritesThePlayersPartyAndTheDataSetStaysAsItWas) {
  const auto shipped = contents(data());
  const fs::path home = e2e::fresh_dir("install-creation") / "kavost";
  // The party creation passes its title, makes the first hero female and
  // leaves; the game then quits.
  auto r = play(home, e2e::launcher_script("wait 300\nquit\n",
                                           "wait 400\nclick 100 100\nwait 400\nclick 200 70\nwait 200\nclick 300 190\n"));
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(home / "NPARTY.DAT")));
  std::string party = shipped.at("NPARTY.DAT");
  ASSERT_EQ(party[0], 1) << "the first hero is shipped male";
  party[0] = 0;
  EXPECT_EQ(slurp(home / "NPARTY.DAT"), party);
  EXPECT_EQ(contents(data()), shipped) << "nothing the programs did reached the data set";
  for (const auto& e : fs::directory_iterator(home))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "no temporary file is left";
}

TEST_F(Installed, APlayerFolderThatCannotBeMadeEndsWithAMessageAndWritesNothing) {
  const auto shipped = contents(data());
  const fs::path base = e2e::fresh_dir("install-blocked");
  std::ofstream(base / "plain-file") << "not a folder";
  const fs::path home = base / "plain-file" / "kavost";
  e2e::RunRequest req{launcher(), {}, "frames 3\nquit\n"};
  req.env["KAVOST_HOME"] = home.string();
  req.cwd = base;
  auto r = e2e::run(req);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.stderr_text.find(home.string()), std::string::npos) << r.stderr_text;
  EXPECT_EQ(e2e::find_line(r, "program"), -1) << "no program started";
  EXPECT_EQ(contents(data()), shipped);
}

TEST_F(Installed, ThePlayerFolderIsNeverTheDataSet) {
  e2e::RunRequest req{launcher(), {}, "frames 3\nquit\n"};
  req.env["KAVOST_HOME"] = data().string();
  req.cwd = *prefix_;
  auto r = e2e::run(req);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.stderr_text.find("data set"), std::string::npos) << r.stderr_text;
}

struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  const char* out;  // expected in stdout, or nullptr
  const char* err;  // expected in stderr, or nullptr
};

class LauncherOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(LauncherOptions, AnswerWithoutStartingAProgram) {
  const OptionCase& c = GetParam();
  e2e::RunRequest req{"kavost", c.args, "quit\n"};
  auto r = e2e::run(req);
  EXPECT_EQ(r.status, c.status) << r.stderr_text;
  if (c.out) {
    EXPECT_NE(r.stdout_text.find(c.out), std::string::npos) << r.stdout_text;
  }
  if (c.err) {
    EXPECT_NE(r.stderr_text.find(c.err), std::string::npos) << r.stderr_text;
  }
  EXPECT_TRUE(r.trace.empty()) << "no program ran";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherOptions,
    ::testing::Values(OptionCase{"help", {"--help"}, 0, "KAVOST_HOME", nullptr},
                      OptionCase{"help_names_the_folders", {"--help"}, 0, "player folder", nullptr},
                      OptionCase{"version", {"--version"}, 0, "kavost " KAVOST_VERSION, nullptr},
                      OptionCase{"unknown_option", {"--fly"}, 2, nullptr, "--fly"},
                      OptionCase{"extra_argument", {"--help", "x"}, 2, nullptr, "\"x\""}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
