// The start program and the game started as they must not be: without the
// launcher's token they show the message, wait for a key and end.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/run_program.h"

namespace {

using e2e::find_line;
using e2e::run;
using e2e::RunRequest;

const std::string token = KAVOST_LAUNCH_TOKEN;

std::string lower(std::string s) {
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct RefusedStart {
  const char* label;
  std::vector<std::string> args;
};

class RefusedLaunch : public ::testing::TestWithParam<std::tuple<const char*, RefusedStart>> {};

TEST_P(RefusedLaunch, ShowsTheMessageWaitsForAKeyAndOpensNothing) {
  const std::string program = std::get<0>(GetParam());
  const std::vector<std::string>& args = std::get<1>(GetParam()).args;
  RunRequest req{program, args, "wait 500\nkey enter\n"};
  req.cwd = e2e::fresh_data_dir("refused-" + program);
  auto r = run(req);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_EQ(r.trace, (std::vector<std::string>{"program " + program, "mode 3",
                                               "text \"BITTE PROGRAMM KAVOST.BAT STARTEN !\"", "exit 0"}))
      << "nothing opened, written or set up before the refusal";
  // The key wait really waited for the scripted key.
  EXPECT_GE(r.trace_ms.back(), 500);
  EXPECT_EQ(r.stderr_text.find(token), std::string::npos) << "the token is never printed";
  EXPECT_FALSE(std::filesystem::exists(req.cwd / "RPGSOU.INF"));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, RefusedLaunch,
    ::testing::Combine(::testing::Values("dungeon", "intro"),
                       ::testing::Values(RefusedStart{"no_argument", {}}, RefusedStart{"wrong_token", {"XYZ"}},
                                         RefusedStart{"other_case", {lower(token)}},
                                         RefusedStart{"longer", {token + "X"}},
                                         RefusedStart{"shorter", {token.substr(0, 2)}},
                                         RefusedStart{"empty", {""}})),
    [](const auto& param_info) {
      return std::string(std::get<0>(param_info.param)) + "_" + std::get<1>(param_info.param).label;
    });

class RefusedLaunchWithoutScript : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedLaunchWithoutScript, EndsWithStatusThree) {
  RunRequest req{GetParam(), {"XYZ"}};
  req.with_script = false;
  auto r = run(req);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.stderr_text.find("input script exhausted"), std::string::npos) << r.stderr_text;
  EXPECT_EQ(r.trace.back(), "exit 3");
}

INSTANTIATE_TEST_SUITE_P(Programs, RefusedLaunchWithoutScript, ::testing::Values("dungeon", "intro"));

}  // namespace
