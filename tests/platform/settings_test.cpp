#include "platform/settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace platform {
namespace {

using Env = std::map<std::string, std::string>;

// A name missing from the map yields null, meaning unset, while an empty string counts as set:
// KAVOST_BUDGET_MS gives 600000 when absent but is refused when empty. The pointer handed out
// belongs to the map's string, so env has to live until parsing ends.
Settings parse(const Env& env) {
  return parse_settings([&](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
}

TEST(Settings, EmptyEnvironmentGivesTheDefaults) {
  Settings s = parse({});
  EXPECT_EQ(s.backend, BackendKind::sdl);
  EXPECT_EQ(s.script_path, "");
  EXPECT_EQ(s.trace_path, "");
  EXPECT_EQ(s.shots_dir, ".");
  EXPECT_EQ(s.budget_ms, 600000u);
  EXPECT_EQ(s.cpu_class, 9);
  EXPECT_FALSE(s.seed.has_value());
  EXPECT_EQ(s.scale, 0);
  EXPECT_FALSE(s.fullscreen);
  EXPECT_FALSE(s.dev_passcode.has_value());
  EXPECT_EQ(s.ems_fault, EmsFault::none);
  EXPECT_TRUE(s.sb_present);
  EXPECT_EQ(s.sb_port, 0x220);
  EXPECT_EQ(s.sb_irq, 5);
}

TEST(Settings, ReadsEveryVariable) {
  Settings s = parse({{"KAVOST_BACKEND", "headless"},
                      {"KAVOST_SCRIPT", "run.txt"},
                      {"KAVOST_TRACE", "out/trace.txt"},
                      {"KAVOST_SHOTS", "shots"},
                      {"KAVOST_RECORD", "play.script"},
                      {"KAVOST_BUDGET_MS", "1234"},
                      {"KAVOST_CPU_CLASS", "6"},
                      {"KAVOST_SEED", "4294967295"},
                      {"KAVOST_SCALE", "3"},
                      {"KAVOST_FULLSCREEN", "1"},
                      {"KAVOST_DEV_PASSCODE", "0"},
                      {"KAVOST_EMS", "map-fails-after=7"},
                      {"KAVOST_SB", "240:7"}});
  EXPECT_EQ(s.backend, BackendKind::headless);
  EXPECT_EQ(s.script_path, "run.txt");
  EXPECT_EQ(s.trace_path, "out/trace.txt");
  EXPECT_EQ(s.shots_dir, "shots");
  EXPECT_EQ(s.record_path, "play.script");
  EXPECT_EQ(s.budget_ms, 1234u);
  EXPECT_EQ(s.cpu_class, 6);
  EXPECT_EQ(s.seed, 4294967295u);
  EXPECT_EQ(s.scale, 3);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_EQ(s.dev_passcode, 0);
  EXPECT_EQ(s.ems_fault, EmsFault::map_fails_after);
  EXPECT_EQ(s.ems_map_fails_after, 7u);
  EXPECT_TRUE(s.sb_present);
  EXPECT_EQ(s.sb_port, 0x240);
  EXPECT_EQ(s.sb_irq, 7);
}

TEST(Settings, EmsWords) {
  const std::pair<const char*, EmsFault> cases[] = {
      {"ok", EmsFault::none},
      {"absent", EmsFault::absent},
      {"few-pages", EmsFault::few_pages},
      {"alloc-fails", EmsFault::alloc_fails},
      {"free-fails", EmsFault::free_fails},
      {"map-fails-after=0", EmsFault::map_fails_after},
  };
  for (const auto& [text, fault] : cases)
    EXPECT_EQ(parse({{"KAVOST_EMS", text}}).ems_fault, fault) << text;
}

// The developer menu's passcode: up to 7 digits, leading zeros among them.
TEST(Settings, PasscodeOfUpToSevenDigits) {
  EXPECT_EQ(parse({{"KAVOST_DEV_PASSCODE", "9999999"}}).dev_passcode, 9999999);
  EXPECT_EQ(parse({{"KAVOST_DEV_PASSCODE", "0012345"}}).dev_passcode, 12345);
  for (const char* unusable : {"12345678", "98765x"}) {
    try {
      parse({{"KAVOST_DEV_PASSCODE", unusable}});
      ADD_FAILURE() << unusable << " was accepted";
    } catch (const SettingsError& e) {
      EXPECT_EQ(std::string(e.what()).find(std::string(unusable).substr(0, 5)), std::string::npos)
          << "the code is not repeated: " << e.what();
    }
  }
}

TEST(Settings, NoSoundCard) {
  Settings s = parse({{"KAVOST_SB", "none"}});
  EXPECT_FALSE(s.sb_present);
}

struct BadValue {
  const char* variable;
  const char* value;
};

class SettingsRejects : public ::testing::TestWithParam<BadValue> {};

// A value a program cannot use names its variable, so the message can say which.
TEST_P(SettingsRejects, NamingTheVariable) {
  const BadValue& bad = GetParam();
  try {
    parse({{bad.variable, bad.value}});
    // Reached only if parse did not throw. An exception of another type is not caught here and
    // fails the test as well.
    ADD_FAILURE() << bad.variable << "=" << bad.value << " was accepted";
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.variable, bad.variable);
    EXPECT_NE(std::string(e.what()).find(bad.variable), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingsRejects,
    ::testing::Values(BadValue{"KAVOST_BACKEND", "SDL"}, BadValue{"KAVOST_BACKEND", ""},
                      BadValue{"KAVOST_BUDGET_MS", "0"}, BadValue{"KAVOST_BUDGET_MS", "10s"},
                      BadValue{"KAVOST_BUDGET_MS", "-5"}, BadValue{"KAVOST_BUDGET_MS", ""},
                      BadValue{"KAVOST_CPU_CLASS", "5"}, BadValue{"KAVOST_CPU_CLASS", "10"},
                      BadValue{"KAVOST_CPU_CLASS", " 9"}, BadValue{"KAVOST_SEED", "4294967296"},
                      BadValue{"KAVOST_SEED", "x"}, BadValue{"KAVOST_SCALE", "0"},
                      BadValue{"KAVOST_FULLSCREEN", "2"}, BadValue{"KAVOST_FULLSCREEN", "yes"},
                      BadValue{"KAVOST_DEV_PASSCODE", "-1"}, BadValue{"KAVOST_DEV_PASSCODE", "12a"},
                      BadValue{"KAVOST_DEV_PASSCODE", "12345678"}, BadValue{"KAVOST_DEV_PASSCODE", "00000001"},
                      BadValue{"KAVOST_DEV_PASSCODE", ""},
                      BadValue{"KAVOST_EMS", "OK"}, BadValue{"KAVOST_EMS", "map-fails-after="},
                      BadValue{"KAVOST_EMS", "map-fails-after=x"}, BadValue{"KAVOST_SB", "220"},
                      BadValue{"KAVOST_SB", "220:4"}, BadValue{"KAVOST_SB", "200:5"},
                      BadValue{"KAVOST_SB", "225:5"}, BadValue{"KAVOST_SB", "270:5"},
                      BadValue{"KAVOST_SB", "0x220:5"}, BadValue{"KAVOST_SB", "220:"},
                      BadValue{"KAVOST_SB", ":5"}, BadValue{"KAVOST_SB", "220:5x"}));

}  // namespace
}  // namespace platform
