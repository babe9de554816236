// The hero sheet on the open room, driven by mouse input given as it polls:
// which slots admit which items, taking, putting and swapping with the hand
// and the values that follow at once, the spell buttons, the ways to close
// it, the clamped pointer, switching heroes on a page, the portrait and the
// strip, and what a frame draws where.
#include "game/screens/hero_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/party/backpack.h"
#include "game/party/conditions.h"
#include "game/party/item_use.h"
#include "game/party/party_panel.h"
#include "game/view/floor_graphics.h"
#include "lib/font_text.h"
#include "lib/pictures.h"
#include "lib/pointer.h"
#include "lib/video.h"
#include "support/mouse_script.h"
#include "support/scratch_folder.h"
#include "tests/game/party/hero_fixture.h"

namespace {

using game::party;
using records::Hero;
namespace kind = records;

uint8_t* surface(lib::ScreenBufferId id) { return lib::surface_base(lib::surface_segment(id)); }

// Items of the tests: a sword, armour of each kind, a shield, a scroll, a
// bow with 17 shots, and a sword numbered past what a slot can hold.
constexpr int sword = 3, helmet = 4, mail = 5, greaves = 6, boots = 7, shield = 8, scroll = 9, bow = 10;
constexpr int big_sword = 260;

class HeroSheet : public test_support::HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    folder_ = std::make_unique<test_support::ScratchFolder>("hero_sheet");
    struct Made {
      int number;
      int16_t kind, value;
    };
    for (const Made m : {Made{sword, kind::ITEM_WEAPON, 6}, Made{helmet, kind::ITEM_ARMOUR_1, 2},
                         Made{mail, kind::ITEM_ARMOUR_2, 4}, Made{greaves, kind::ITEM_ARMOUR_3, 3},
                         Made{boots, kind::ITEM_ARMOUR_4, 1}, Made{shield, kind::ITEM_SHIELD, 5},
                         Made{scroll, kind::ITEM_SPELL_SCROLL, 12}, Made{bow, 103, 17},
                         Made{big_sword, kind::ITEM_WEAPON, 9}})
      item(m.number) = game::Item{5, records::item_carried_cell, int16_t(20 + m.number % 50), 3, m.kind, m.value};
    for (int h = 0; h < 3; ++h) {
      party[size_t(h)].level = 1;
      game::update_hero_values(h);
    }
    game::item_names[3] = records::make_item_name("SWORD");
    lib::pointer_button_state = 1;  // the click on the portrait that opens the sheet
  }
  void TearDown() override {
    game::backpack.fill(0);
    game::item_names = {};
    lib::pointer_button_state = 0;
    folder_.reset();
    HeroTest::TearDown();
  }

  // Opens the sheet of hero 0 with the clicks given, then closes it with
  // the right button where the last click was.
  void run_sheet(test_support::MouseScript& mouse, int hero = 0) {
    mouse.press(1).idle(2).release(1);
    game::show_hero_sheet(hero);
    EXPECT_TRUE(mouse.pressed_all()) << "the sheet read every click";
    platform::mouse::clear();  // the closing button let go
  }
  static void hold_item(int number) {
    game::hand_item = int16_t(number);
    game::hand_item_icon = game::item_icon(number);
  }
  std::unique_ptr<test_support::ScratchFolder> folder_;
};

// --- Slots ---------------------------------------------------------------------------

TEST_F(HeroSheet, EachSlotAdmitsItsKindAndTheHandsAnyKind) {
  struct Case {
    int item;
    std::array<bool, 6> admitted;  // slots 0 to 5
  };
  const std::vector<Case> cases = {
      {helmet, {true, false, true, true, false, false}},  {mail, {false, true, true, true, false, false}},
      {greaves, {false, false, true, true, true, false}}, {boots, {false, false, true, true, false, true}},
      {sword, {false, false, true, true, false, false}},  {shield, {false, false, true, true, false, false}},
      {scroll, {false, false, true, true, false, false}}, {big_sword, {false, false, false, false, false, false}},
      {0, {false, false, false, false, false, false}},    {-3, {false, false, false, false, false, false}},
  };
  for (const Case& c : cases)
    for (int slot = 0; slot < 6; ++slot)
      EXPECT_EQ(game::slot_admits(slot, c.item), c.admitted[size_t(slot)]) << "item " << c.item << ", slot " << slot;
}

TEST_F(HeroSheet, SlotZonesFromTheirTable) {
  struct Case {
    int x, y, slot;
  };
  for (const Case c : {Case{19, 10, 0}, Case{40, 31, 0}, Case{8, 35, 1}, Case{29, 56, 1}, Case{11, 61, 2},
                       Case{32, 82, 2}, Case{68, 50, 3}, Case{89, 71, 3}, Case{11, 87, 4}, Case{32, 108, 4},
                       Case{64, 76, 5}, Case{85, 97, 5}, Case{18, 10, -1}, Case{41, 20, -1}, Case{33, 70, -1},
                       Case{50, 100, -1}})
    EXPECT_EQ(game::equipment_slot_at(c.x, c.y), c.slot) << c.x << ", " << c.y;
}

TEST_F(HeroSheet, TakePutAndSwapWithTheHand) {
  struct Case {
    const char* label;
    int slot, in_slot, held;
    int slot_after, held_after;
    std::string status;  // shown for 60 frames
  };
  const std::vector<Case> cases = {
      {"take", 2, sword, 0, 0, sword, "SWORD"},
      {"put into a hand", 3, 0, sword, sword, 0, ""},
      {"put armour on its slot", 1, 0, mail, mail, 0, ""},
      {"refused: armour of another kind", 1, 0, helmet, 0, helmet, ""},
      {"swap", 3, sword, shield, shield, sword, "SWORD"},
      {"no swap where the held item is not admitted", 4, greaves, boots, greaves, boots, ""},
      {"an item numbered past 255 stays in the hand", 2, 0, big_sword, 0, big_sword, ""},
      {"nor is it swapped in", 2, sword, big_sword, sword, big_sword, ""},
      {"both empty", 0, 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Hero& h = party[1];
    h.equipment = {};
    h.equipment[size_t(c.slot)] = uint8_t(c.in_slot);
    hold_item(c.held);
    game::status_message = {};
    game::click_equipment_slot(1, c.slot);
    EXPECT_EQ(h.equipment[size_t(c.slot)], c.slot_after);
    EXPECT_EQ(game::hand_item, c.held_after);
    EXPECT_EQ(game::hand_item_icon, game::item_icon(c.held_after));
    EXPECT_EQ(status_text(), c.status);
    if (!c.status.empty()) {
      EXPECT_EQ(game::status_message.frames, 60);
    }
  }
}

TEST_F(HeroSheet, ValuesFollowEveryChangeAtOnce) {
  Hero& h = party[0];
  game::click_equipment_slot(0, 4);  // nothing to take
  EXPECT_EQ(h.attack, 7);
  hold_item(sword);
  game::click_equipment_slot(0, 2);
  EXPECT_EQ(h.attack, 13);
  hold_item(shield);
  game::click_equipment_slot(0, 3);
  EXPECT_EQ(h.attack, 14) << "any item in a hand adds 1";
  EXPECT_EQ(h.armour, 5);
  game::click_equipment_slot(0, 2);  // the sword into the empty hand
  EXPECT_EQ(h.attack, 8);
  EXPECT_EQ(game::hand_item, sword);
}

TEST_F(HeroSheet, AHeldItemWithIconZeroIsNeverLost) {
  item(scroll).icon = 0;
  game::hand_item = scroll;
  game::hand_item_icon = 0;
  party[0].equipment[3] = sword;
  game::click_equipment_slot(0, 3);
  EXPECT_EQ(party[0].equipment[3], scroll) << "swapped: the hand was not empty";
  EXPECT_EQ(game::hand_item, sword);
}

// --- The sheet's loop ------------------------------------------------------------------

TEST_F(HeroSheet, TakingTheWeaponOutLowersAttackInTheSameSheet) {
  party[0].equipment[2] = sword;
  game::update_hero_values(0);
  std::vector<int> attack_shown;
  backend->on_frame = [&] { attack_shown.push_back(party[0].attack); };
  test_support::MouseScript mouse(*backend);
  mouse.click(20, 70);
  run_sheet(mouse);
  backend->on_frame = nullptr;
  EXPECT_EQ(game::hand_item, sword);
  ASSERT_GE(attack_shown.size(), 2u);
  EXPECT_EQ(attack_shown.front(), 13);
  EXPECT_EQ(attack_shown.back(), 7) << "the frames after the click";
  EXPECT_EQ(traced("status"), std::vector<std::string>{"\"SWORD\" 60"}) << "its name for 60 frames";
}

TEST_F(HeroSheet, TheSpellButtons) {
  struct Case {
    const char* label;
    std::vector<int> spells;  // entries from 1 on
    uint8_t selected;
    int x;  // the button
    uint8_t after;
  };
  const std::vector<Case> cases = {
      {"next from 0 with entry 1 empty", {}, 0, 230, 0},
      {"next from 0 to entry 1", {5}, 0, 223, 1},
      {"next stops at the first empty entry", {5, 3}, 2, 251, 2},
      {"next from 14 to 15", std::vector<int>(15, 4), 14, 240, 15},
      {"not past 15", std::vector<int>(15, 4), 15, 240, 15},
      {"previous", {5, 3}, 2, 281, 1},
      {"previous never to entry 0", {5, 3}, 1, 319, 1},
      {"the gap between the buttons", {5, 3}, 1, 260, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Hero& h = party[0];
    h.spells = {};
    for (size_t i = 0; i < c.spells.size(); ++i) h.spells[i + 1] = uint8_t(c.spells[i]);
    h.selected_spell = c.selected;
    auto pressed_pictures = [this] {
      const auto opened = traced("open");
      return std::count(opened.begin(), opened.end(), "NBOX6.MCB missing");
    };
    const auto before = pressed_pictures();
    test_support::MouseScript mouse(*backend);
    mouse.click(250, 50).click(c.x, 60);  // the spell page, then the button
    run_sheet(mouse);
    EXPECT_EQ(h.selected_spell, c.after);
    EXPECT_EQ(pressed_pictures() - before, c.after != c.selected ? 1 : 0) << "the pressed button only for a change";
  }
}

TEST_F(HeroSheet, ClosingByTheRightButtonOrTheLowerRightCorner) {
  struct Case {
    const char* label;
    std::function<void(test_support::MouseScript&)> clicks;
  };
  const std::vector<Case> cases = {
      {"the right button", [](auto& m) { m.click(100, 60, 1); }},
      {"the corner's first pixel", [](auto& m) { m.click(234, 125); }},
      {"the corner's last pixel", [](auto& m) { m.click(319, 199); }},
      {"both buttons: the right one counts", [](auto& m) { m.move(100, 130).press(0).idle(2).press(1).idle(2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test_support::MouseScript mouse(*backend);
    c.clicks(mouse);
    game::show_hero_sheet(0);
    EXPECT_TRUE(mouse.pressed_all());
    EXPECT_EQ(game::in_hero_sheet, 0);
    platform::mouse::clear();
  }
  // Next to the corner nothing happens; the right button closes after it.
  test_support::MouseScript mouse(*backend);
  mouse.click(233, 125).click(234, 124).click(300, 150, 1);
  game::show_hero_sheet(0);
  EXPECT_TRUE(mouse.pressed_all()) << "the first two clicks left it open";
}

TEST_F(HeroSheet, ClosingPutsTheBackgroundBack) {
  test_support::MouseScript mouse(*backend);
  mouse.click(100, 60, 1);
  game::show_hero_sheet(0);
  const auto opened = traced("open");
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.front(), "NBOX3.MCB missing");
  EXPECT_NE(std::find(opened.begin(), opened.end(), "NKIT0.MCP missing"), opened.end()) << "the floor's background";
  EXPECT_EQ(game::click_latch, 1) << "the closing click is no command";
}

TEST_F(HeroSheet, ThePointerIsClampedForDrawingAndClicks) {
  for (int y = 190; y < 200; ++y)
    for (int x = 0; x < 11; ++x) surface(game::wall_kit_2_buffer)[y * 320 + x] = 44;  // the arrow
  std::vector<std::pair<int, int>> at;
  backend->on_frame = [&] { at.push_back({lib::pointer_x, lib::pointer_y}); };
  test_support::MouseScript mouse(*backend);
  mouse.move(310, 199).idle(2).click(310, 199, 1);
  game::show_hero_sheet(0);
  backend->on_frame = nullptr;
  ASSERT_FALSE(at.empty());
  EXPECT_EQ(at.back(), (std::pair<int, int>{300, 184}));
  EXPECT_EQ(surface(5)[184 * 320 + 300], 44) << "the arrow at the clamped place";
  EXPECT_NE(surface(5)[199 * 320 + 310], 44) << "not where the mouse is";
}

TEST_F(HeroSheet, AnotherHeroOnTheSamePage) {
  party[1].spells[1] = 5;
  test_support::MouseScript mouse(*backend);
  mouse.click(250, 50)   // the spell page
      .click(100, 160)   // hero 1's face
      .click(230, 60);   // next spell: the page stayed
  run_sheet(mouse);
  EXPECT_EQ(party[1].selected_spell, 1);
  EXPECT_EQ(party[0].selected_spell, 0);
  const auto opened = traced("open");
  EXPECT_EQ(std::count(opened.begin(), opened.end(), "NBOX5.MCB missing"), 1) << "the page is not loaded again";
}

TEST_F(HeroSheet, ThePortraitUsesTheHandItemAndTheStripTakesAndPuts) {
  hold_item(0);
  item(11) = game::Item{5, records::item_carried_cell, 14, 14, kind::ITEM_HEALING_POTION, 0};
  item(12) = game::Item{5, records::item_carried_cell, 28, 15, kind::ITEM_TELEPORT_STONE, 400};
  game::backpack[0] = 11;
  game::backpack[1] = 12;
  party[0].hit_points = 5;
  test_support::MouseScript mouse(*backend);
  mouse.click(30, 190)   // the potion from the strip
      .click(70, 20)     // used on the portrait
      .click(30, 190)    // the flask back into the strip
      .click(50, 190)    // the stone
      .click(92, 37);    // refused on the sheet
  run_sheet(mouse);
  EXPECT_EQ(party[0].hit_points, 2000);
  EXPECT_EQ(game::backpack[0], 11);
  EXPECT_EQ(item(11).kind, kind::ITEM_EMPTY);
  EXPECT_EQ(game::hand_item, 12);
  EXPECT_EQ(game::party_cell, game::start_cell);
  EXPECT_EQ(traced("status").back(), "\"HIER NICHT BENUTZBAR !\" 80");
  EXPECT_EQ(game::in_hero_sheet, 0);
}

TEST_F(HeroSheet, NoSuchHeroOpensNothing) {
  for (int hero : {3, 255, -1}) {
    game::show_hero_sheet(hero);
    EXPECT_TRUE(traced("open").empty()) << hero;
  }
}

// What one frame draws, with every glyph a block: the values end at x 200,
// the name in white over its shadow, the conditions, the bars.
TEST_F(HeroSheet, AFrameDrawsEachValueInItsPlace) {
  const auto font = lib::font_glyphs;
  lib::font_glyphs.fill(0xFF);
  std::fill_n(surface(game::background_buffer), 64000, uint8_t(9));  // the page, as no file replaces it
  lib::picture_pixels = 0;  // nor what an earlier test decoded last: a missing picture leaves its size
  lib::picture_width = 0;
  for (int y = 195; y < 199; ++y)
    for (int x = 217; x < 319; ++x) surface(game::wall_kit_2_buffer)[y * 320 + x] = uint8_t(x < 269 ? 77 : 78);
  Hero& h = party[0];
  h.experience = 1234;
  h.poison = 3;
  h.food = 60;
  h.water = 1;
  std::copy_n("AB", 2, h.name.begin());
  std::vector<uint8_t> frame;
  backend->on_frame = [&] {
    if (frame.empty()) frame.assign(surface(5), surface(5) + 64000);
  };
  test_support::MouseScript mouse(*backend);
  mouse.move(150, 170);
  run_sheet(mouse);
  backend->on_frame = nullptr;
  lib::font_glyphs = font;
  ASSERT_FALSE(frame.empty());
  auto at = [&](int x, int y) { return int(frame[size_t(y * 320 + x)]); };
  EXPECT_EQ(at(176, 34), 0) << "1234 begins 24 pixels before x 200";
  EXPECT_EQ(at(175, 34), 9);
  EXPECT_EQ(at(198, 34), 0);
  EXPECT_EQ(at(199, 34), 9) << "and ends there";
  EXPECT_EQ(at(100, 72), 0) << "VERGIFTET";
  EXPECT_EQ(at(100, 82), 255) << "the poison's count";
  EXPECT_EQ(at(160, 72), 9) << "not ill";
  EXPECT_EQ(at(75, 113), 255) << "the name";
  EXPECT_EQ(at(86, 121), 0) << "its shadow, one down and right";
  EXPECT_EQ(at(145, 93), 77) << "food 60: a bar of 30";
  EXPECT_EQ(at(146, 93), 9);
  EXPECT_EQ(at(116, 108), 78) << "water 1: a bar of one pixel";
  EXPECT_EQ(at(117, 108), 9);
  EXPECT_EQ(at(264, 94), 9) << "no spell page";
}

}  // namespace
