// Data-set letter and processor timings of the game's start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data_set.h"
#include "game/startup.h"
#include "game/timings.h"

namespace {

// One command line and the six names it must lead to. The label becomes part of the test's name,
// so it has to be unique and made of letters, digits and underscores.
struct LetterCase {
  const char* label;
  std::vector<std::string> args;  // after the program name
  const char* items;
  const char* monsters;
  const char* maps;
  const char* events;
  const char* mask;
  const char* extension;
};

// The names are global state that the call under test rewrites, so they are reset before each case
// and again afterwards for whatever test runs next.
class DataSetLetter : public ::testing::TestWithParam<LetterCase> {
 protected:
  void SetUp() override { game::reset_data_set(); }
  void TearDown() override { game::reset_data_set(); }
};

// Builds a C-style argv from the case. The pointers refer to the strings inside all, so that
// vector must be complete before the first pointer is taken. The closing null is not counted in
// the argument count.
TEST_P(DataSetLetter, ReachesTheSixNames) {
  const auto& c = GetParam();
  std::vector<std::string> all = {"dungeon"};
  all.insert(all.end(), c.args.begin(), c.args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  game::take_data_set_letter(int(all.size()), argv.data());
  EXPECT_EQ(game::name_of(game::data_names.item_file), c.items);
  EXPECT_EQ(game::name_of(game::data_names.monster_file), c.monsters);
  EXPECT_EQ(game::name_of(game::data_names.map_file), c.maps);
  EXPECT_EQ(game::name_of(game::data_names.event_prefix), c.events);
  EXPECT_EQ(game::name_of(game::data_names.save_mask), c.mask);
  EXPECT_EQ(game::name_of(game::data_names.save_extension), c.extension);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, DataSetLetter,
    ::testing::Values(
        LetterCase{"letter_b", {"TOK", "0", "66"}, "BSEG.DAT", "BSMO.DAT", "BSUN.DAT", "BSCT", "*.BNG", ".BNG"},
        LetterCase{"low_byte", {"TOK", "0", "322"}, "BSEG.DAT", "BSMO.DAT", "BSUN.DAT", "BSCT", "*.BNG", ".BNG"},
        LetterCase{"negative", {"TOK", "0", "-190"}, "BSEG.DAT", "BSMO.DAT", "BSUN.DAT", "BSCT", "*.BNG", ".BNG"},
        LetterCase{"lower_case_folds", {"TOK", "x", "98"}, "BSEG.DAT", "BSMO.DAT", "BSUN.DAT", "BSCT", "*.BNG",
                   ".BNG"},
        LetterCase{"digit", {"TOK", "0", "55"}, "7SEG.DAT", "7SMO.DAT", "7SUN.DAT", "7SCT", "*.7NG", ".7NG"},
        LetterCase{"one_argument", {"TOK", "66"}, "NSEG.DAT", "NSMO.DAT", "NSUN.DAT", "NSCT", "*.NNG", ".NNG"},
        LetterCase{"four_arguments", {"TOK", "1", "66", "x"}, "NSEG.DAT", "NSMO.DAT", "NSUN.DAT", "NSCT",
                   "*.NNG", ".NNG"},
        LetterCase{"not_a_number", {"TOK", "0", "abc"}, "", "", "", "", "*.", "."},
        // A slash, a dot or a backslash would make the names paths: they act like code 0.
        LetterCase{"slash", {"TOK", "0", "47"}, "", "", "", "", "*.", "."},
        LetterCase{"dot", {"TOK", "0", "46"}, "", "", "", "", "*.", "."},
        LetterCase{"backslash", {"TOK", "0", "92"}, "", "", "", "", "*.", "."},
        LetterCase{"colon", {"TOK", "0", "58"}, "", "", "", "", "*.", "."},
        LetterCase{"control", {"TOK", "0", "1"}, "", "", "", "", "*.", "."},
        LetterCase{"high", {"TOK", "0", "255"}, "", "", "", "", "*.", "."}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

// The values expected after one processor class has been applied, with the schedule in the order
// of its entries.
struct TimingCase {
  int cls;
  std::array<int16_t, 11> schedule;
  int16_t shot_threshold;
  uint8_t attack, spell, missile;
  bool retrace;
};

// Classes 6 to 8 must leave the defaults. Class 9 doubles the whole schedule and both cooldowns,
// but the other two do not double: the missile period goes from 2 to 3 and the shot threshold from
// 9600 to 9900.
TEST(ProcessorTimings, OnlyTheFastestClassChangesThem) {
  const std::vector<TimingCase> cases = {
      {6, {0, 10, 20, 30, 40, 45, 50, 60, 35, 15, 70}, 9600, 30, 50, 2, false},
      {7, {0, 10, 20, 30, 40, 45, 50, 60, 35, 15, 70}, 9600, 30, 50, 2, false},
      {8, {0, 10, 20, 30, 40, 45, 50, 60, 35, 15, 70}, 9600, 30, 50, 2, false},
      {9, {0, 20, 40, 60, 80, 90, 100, 120, 70, 30, 140}, 9900, 60, 100, 3, true},
  };
  for (const auto& c : cases) {
    // Every class starts from the defaults, so a row cannot pass on values left by the one before.
    game::reset_timings();
    game::apply_processor_class(c.cls);
    EXPECT_EQ(game::event_schedule, c.schedule) << "class " << c.cls;
    EXPECT_EQ(game::monster_shot_threshold, c.shot_threshold) << "class " << c.cls;
    EXPECT_EQ(game::attack_cooldown, c.attack) << "class " << c.cls;
    EXPECT_EQ(game::spell_cooldown, c.spell) << "class " << c.cls;
    EXPECT_EQ(game::missile_period, c.missile) << "class " << c.cls;
    EXPECT_EQ(game::waits_for_retrace(), c.retrace) << "class " << c.cls;
  }
  // Class 9 comes last, and its timings would otherwise stay in the globals for later tests.
  game::reset_timings();
}

}  // namespace
