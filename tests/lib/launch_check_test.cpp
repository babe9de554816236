// The launch check both programs make on their first argument.
#include "lib/launch_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TokenCase {
  std::vector<std::string> args;
  bool accepted;
};

TEST(LaunchToken, OnlyAnExactMatchPasses) {
  const std::vector<TokenCase> cases = {
      {{}, false}, {{"ABC"}, true}, {{"abc"}, false}, {{"ABCD"}, false}, {{"AB"}, false}, {{""}, false},
      {{"ABC", "0", "66"}, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> all = {"dungeon"};
    all.insert(all.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(lib::launch_token_matches(int(all.size()), argv.data(), "ABC"), c.accepted)
        << (c.args.empty() ? "(none)" : c.args[0]);
  }
}

}  // namespace
