// The launcher runs the programs in the data folder with the token.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/run_program.h"

namespace {

// Both tests start the launcher through e2e::run and choose its data folder with KAVOST_DATA,
// first a fresh copy and then a path that does not exist. Exit status, trace and stderr tell
// whether the game was reached.
TEST(Launcher, StartsTheGameWithTheTokenInTheDataFolder) {
  e2e::RunRequest req{"kavost", {}, "frames 3\nquit\n"};
  req.env["KAVOST_DATA"] = e2e::fresh_data_dir("launcher-data").string();
  auto r = e2e::run(req);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_NE(e2e::find_line(r, "mode 13h"), -1) << "the game accepted the token";
  EXPECT_EQ(r.trace.back(), "exit 0");
}

TEST(Launcher, RefusesAMissingDataFolder) {
  e2e::RunRequest req{"kavost", {}, "quit\n"};
  req.env["KAVOST_DATA"] = "/nonexistent/kavost-data";
  auto r = e2e::run(req);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.stderr_text.find("data directory"), std::string::npos) << r.stderr_text;
}

}  // namespace
