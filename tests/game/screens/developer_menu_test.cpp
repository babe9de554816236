// The developer menu on the small event floor, its keys typed ahead: the
// passcode against the setting (unset, wrong, empty, without a digit), the
// unlock kept for the run, the modes and what each leaves set, the item and
// its bounds, the free memory; and the frame's numbers of each mode with the
// heroes kept at full strength.
#include "game/screens/developer_menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/commands/player_commands.h"
#include "game/party/backpack.h"
#include "game/world/floor_map.h"
#include "game/world/monster_table.h"
#include "lib/font_text.h"
#include "lib/message_pages.h"
#include "lib/pointer.h"
#include "lib/video.h"
#include "platform/memory.h"
#include "platform/settings.h"
#include "tests/game/screens/screen_floor.h"

namespace {

constexpr long passcode = 4711;

// --- The passcode as a number -----------------------------------------------------------

TEST(DeveloperPasscode, IsComparedAsTheNumberOfTheTextsLeadingDigits) {
  struct Case {
    const char* typed;
    std::optional<long> configured;
    bool matches;
  };
  const Case cases[] = {
      {"4711", 4711, true},
      {"04711", 4711, true},         // the number, not the text
      {"4711AB", 4711, true},        // as the standard conversion reads it
      {"471", 4711, false},
      {"", 4711, false},
      {"0", 0, true},
      {"A", 0, false},               // no digit: never the code 0
      {"_0", 0, false},
      {"", 0, false},
      {"9999999", 9999999, true},
      {"99999990", 9999999, false},
      {"4711", std::nullopt, false},  // no passcode set: nothing opens
      {"0", std::nullopt, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::passcode_matches(c.typed, c.configured), c.matches)
        << "\"" << c.typed << "\" against " << (c.configured ? std::to_string(*c.configured) : "none");
}

// --- The menu ---------------------------------------------------------------------------

class DeveloperMenu : public screen_test::ScreenFloor {
 protected:
  void SetUp() override {
    ScreenFloor::SetUp();
    game::reset_developer_menu();
    saved_settings = platform::settings();
    set_passcode(passcode);
  }
  void TearDown() override {
    game::reset_developer_menu();
    game::empty_backpack();
    platform::set_settings(saved_settings);
    ScreenFloor::TearDown();
  }
  static void set_passcode(std::optional<long> code) {
    platform::Settings s = platform::settings();
    s.dev_passcode = code;
    platform::set_settings(s);
  }
  // The menu with each text typed in turn.
  void menu(const std::vector<std::string>& texts) {
    for (const auto& t : texts) type_line(t);
    game::developer_menu();
  }
  std::vector<std::string> developer_lines() const {
    std::vector<std::string> out;
    for (const auto& l : trace())
      if (l.rfind("developer ", 0) == 0 || l.rfind("line ", 0) == 0 || l.rfind("screen ", 0) == 0) out.push_back(l);
    return out;
  }
  platform::Settings saved_settings;
};

TEST_F(DeveloperMenu, ThePasscodeOpensItOnlyWhenRight) {
  struct Case {
    const char* label;
    std::optional<long> configured;
    std::string typed;
    bool opens;
  };
  const Case cases[] = {
      {"right", passcode, "4711", true},
      {"wrong", passcode, "4712", false},
      {"empty", passcode, "", false},
      {"none set", std::nullopt, "4711", false},
      {"no digit against a code of 0", 0, "X", false},
      {"0 against a code of 0", 0, "0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    game::reset_developer_menu();
    set_passcode(c.configured);
    forget_trace();
    platform::keyboard::clear();  // a refused code leaves the mode's line unread
    menu({c.typed, ""});  // the passcode, then an empty mode closes
    EXPECT_EQ(game::developer_unlocked, c.opens ? 1 : 0);
    std::vector<std::string> expected{"screen developer", "line \"PASSCODE -\""};
    if (c.opens) expected.insert(expected.end(), {"developer unlocked", "line \"MODUS ??\""});
    else expected.push_back("developer refused");
    EXPECT_EQ(developer_lines(), expected);
    EXPECT_STREQ(lib::text_line(0), "") << "the typed code is not left behind";
    for (const auto& l : trace()) {
      if (!c.typed.empty()) {
        EXPECT_EQ(l.find(c.typed), std::string::npos) << "traced: " << l;
      }
    }
  }
}

TEST_F(DeveloperMenu, OnceUnlockedItAsksOnlyForTheMode) {
  menu({"4711", "1"});
  forget_trace();
  menu({"2"});
  EXPECT_EQ(developer_lines(),
            (std::vector<std::string>{"screen developer", "line \"MODUS ??\"", "developer mode 2"}));
  EXPECT_EQ(game::developer_mode, 2);
}

TEST_F(DeveloperMenu, EachModeLeavesItsDisplayOnOrAllOff) {
  struct Case {
    std::string typed;
    uint8_t mode_after;  // from mode 5
    const char* traced;  // the mode as the menu took it; none for an empty text
  };
  const Case cases[] = {
      {"1", 1, "1"},   {"2", 2, "2"},   {"3", 3, "3"},       {"5", 5, "5"},  {"6", 6, "6"},
      {"8", 8, "8"},   {"4", 0, "4"},   {"11", 0, "11"},     {"19", 0, "19"}, {"21", 0, "21"},
      {"99999", 0, "-31073"},  // taken as 16 bits
      {"3AB", 3, "3"}, {"", 5, nullptr}, {"7", 5, "7"},
  };
  game::developer_unlocked = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + c.typed + "\"");
    game::developer_mode = 5;
    forget_trace();
    menu({c.typed});
    EXPECT_EQ(game::developer_mode, c.mode_after);
    EXPECT_EQ(traced_line(std::string("developer mode ") + (c.traced ? c.traced : "")), c.traced != nullptr);
    EXPECT_FALSE(traced_line("ending start"));
  }
}

TEST_F(DeveloperMenu, SevenMakesTheCellUnderThePartyFloor) {
  game::developer_unlocked = 1;
  game::floor_map[size_t(game::party_cell)] = 12;
  game::floor_map[size_t(game::party_cell + 1)] = 12;
  menu({"7"});
  EXPECT_EQ(game::floor_map[size_t(game::party_cell)], 0);
  EXPECT_EQ(game::floor_map[size_t(game::party_cell + 1)], 12) << "only the party's own cell";
}

TEST_F(DeveloperMenu, TenPutsAnItemOfTheTableIntoTheBackpackThenPlaysTheEnding) {
  struct Case {
    std::string typed;
    int16_t entry_after;  // from 17
    bool ending;
  };
  const Case cases[] = {{"299", 299, true}, {"1", 1, true}, {"0", 0, true},
                        {"300", 17, false}, {"999", 17, false}, {"", 17, false}};
  game::developer_unlocked = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + c.typed + "\"");
    game::backpack[1] = 17;
    game::backpack[2] = 5;
    forget_trace();
    menu({"10", c.typed});
    EXPECT_EQ(game::backpack[1], c.entry_after);
    EXPECT_EQ(game::backpack[2], 5);
    EXPECT_TRUE(traced_line("line \"GEGENSTAND 1-299\""));
    EXPECT_EQ(traced_line("ending end"), c.ending);
  }
}

TEST_F(DeveloperMenu, TwentyPlaysTheEndingAndLeavesTheExitCodeAlone) {
  game::developer_unlocked = 1;
  game::exit_code = 0;
  menu({"20"});
  EXPECT_TRUE(traced_line("ending end"));
  EXPECT_EQ(game::exit_code, 0);
  EXPECT_EQ(game::party_cell, event_test::party_start);
}

TEST_F(DeveloperMenu, NineShowsTheFreeMemoryUntilAClick) {
  game::developer_unlocked = 1;
  const std::string expected =
      "text \"MEMORY: " + std::to_string(platform::mem::dos_largest_free() * 16) + " bytes\\n\"";
  next_click_ns = backend->clock_ns + 2000 * 1000000ull;  // the click comes two seconds on
  menu({"9"});
  EXPECT_TRUE(traced_line(expected)) << expected;
  EXPECT_GE(ms_of("open NKITN1"), ms_of("text \"MEMORY") + 2000) << "the menu waited for the click";
  EXPECT_EQ(lib::read_pixel(lib::surface_segment(lib::BUFFER_SCREEN), lib::pixel_offset(300, 190)), 0)
      << "on a black screen";
}

// --- The frame's numbers ----------------------------------------------------------------

class DeveloperNumbers : public DeveloperMenu {
 protected:
  static constexpr int row = 134;
  void SetUp() override {
    DeveloperMenu::SetUp();
    saved_glyphs = lib::font_glyphs;
    lib::font_glyphs.fill(0x1F);  // every glyph a solid block: a number shows as its width
    lib::fill_buffer(blank, 5);
    for (auto& h : game::party) {
      h.hit_points = 3;
      h.hit_points_max = 40;
      h.magic = 1;
      h.magic_max = 25;
    }
  }
  void TearDown() override {
    lib::font_glyphs = saved_glyphs;
    DeveloperMenu::TearDown();
  }
  decltype(lib::font_glyphs) saved_glyphs{};
  struct Run {
    int colour, first, last;
    bool operator==(const Run&) const = default;
  };
  // The runs of each colour along the numbers' top row.
  static std::vector<Run> runs() {
    std::vector<Run> out;
    for (int x = 0; x < 320; ++x) {
      const int c = lib::read_pixel(lib::surface_segment(5), lib::pixel_offset(x, row));
      if (c == blank) continue;
      // A number's digits are one run: each glyph is followed by a blank column.
      if (!out.empty() && out.back().colour == c && out.back().last >= x - 2) out.back().last = x;
      else out.push_back({c, x, x});
    }
    return out;
  }
  static constexpr int blank = 99;
};

TEST_F(DeveloperNumbers, EachModeDrawsItsNumbersAndKeepsTheHeroesWhole) {
  game::party_cell = 310;
  game::current_floor = 6;
  game::hand_item = 123;
  game::hand_item_icon = 45;
  lib::pointer_x = 7;
  lib::pointer_y = 1234;
  game::view_slots.types[game::party_slot] = 13;
  game::view_slots.types[game::ahead_slot] = 150;
  game::view_slots.cells[game::ahead_slot] = 280;
  game::view_slots.cells[game::party_slot] = 310;
  struct Case {
    uint8_t mode;
    std::vector<Run> drawn;  // a digit is 5 pixels and a gap
  };
  const Case cases[] = {
      {1, {{31, 2, 18}, {31, 42, 46}, {15, 70, 80}, {15, 104, 120}}},  // cell, floor; icon and item end at 82, 122
      {2, {{31, 2, 12}, {31, 42, 58}, {31, 82, 98}, {31, 122, 138}}},
      {3, {{31, 2, 6}, {31, 42, 64}}},  // the pointer as the frame before read it
      {5, {}},
      {6, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    lib::fill_buffer(blank, 5);
    game::developer_mode = c.mode;
    game::draw_developer_numbers();
    EXPECT_EQ(runs(), c.drawn);
    for (auto& h : game::party) {
      EXPECT_EQ(h.hit_points, 40);
      EXPECT_EQ(h.magic, 25);
      h.hit_points = 3;
      h.magic = 1;
    }
  }
}

TEST_F(DeveloperNumbers, EightShowsTheMonsterAheadAndItsHitPointsOnlyWhenThere) {
  game::developer_mode = 8;
  game::view_slots.monsters[game::ahead_slot] = 0;
  game::draw_developer_numbers();
  EXPECT_EQ(runs(), (std::vector<Run>{{31, 122, 126}})) << "no monster: only its number 0";
  lib::fill_buffer(blank, 5);
  game::view_slots.monsters[game::ahead_slot] = 42;
  game::monster_table[42].hit_points = 250;
  game::draw_developer_numbers();
  EXPECT_EQ(runs(), (std::vector<Run>{{31, 2, 12}, {31, 82, 98}, {31, 122, 132}}));
  lib::fill_buffer(blank, 5);
  game::monster_table[42].hit_points = 0;
  game::draw_developer_numbers();
  EXPECT_EQ(runs(), (std::vector<Run>{{31, 2, 12}, {31, 122, 132}})) << "a monster without hit points: no number";
}

TEST_F(DeveloperNumbers, WithNoModeNothingIsDrawnAndNobodyIsHealed) {
  game::developer_mode = 0;
  game::draw_developer_numbers();
  EXPECT_TRUE(runs().empty());
  for (const auto& h : game::party) EXPECT_EQ(h.hit_points, 3);
}

}  // namespace
