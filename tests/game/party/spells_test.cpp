// Casting on the open room: the spell table, costs and refusals against the
// heroes' magic, every spell's effect on the heroes' fields, the missiles
// and the door spell through the view slots, the teleport dialog's clicks
// (mark set, jump, cancel, ignored clicks, marks that cannot be reached)
// and the magic sight's lifted wall and map.
#include "game/party/spells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/party/party_panel.h"
#include "game/party/spell_effects.h"
#include "game/party/spell_screens.h"
#include "game/party/spell_table.h"
#include "game/state.h"
#include "game/view/floor_graphics.h"
#include "game/world/floor_change.h"
#include "game/world/floor_map.h"
#include "lib/font_text.h"
#include "lib/pointer.h"
#include "lib/video.h"
#include "support/mouse_script.h"
#include "support/scratch_folder.h"
#include "tests/game/party/hero_fixture.h"

namespace {

using game::party;
using records::Hero;

constexpr int ahead = 795, two_ahead = 765, three_ahead = 735;

uint8_t* surface(lib::ScreenBufferId id) { return lib::surface_base(lib::surface_segment(id)); }

class Spells : public test_support::HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    folder_.reset();  // a test that starts over keeps one current folder
    folder_ = std::make_unique<test_support::ScratchFolder>("spells");
    game::map_all_floor_pages();
    for (Hero& h : party) {
      h.hit_points = 30;
      h.hit_points_max = 100;
      h.face_x = game::face_normal * game::face_column_width;
    }
    std::copy_n("ALRIK", 5, party[0].name.begin());
  }
  void TearDown() override {
    folder_.reset();
    HeroTest::TearDown();
  }
  void restart() {
    TearDown();
    SetUp();
  }

  // Hero 0 with the spell ready in entry 1 and the magic given.
  static Hero& ready(int spell, int16_t magic) {
    Hero& h = party[0];
    h.spells[1] = uint8_t(spell);
    h.selected_spell = 1;
    h.magic = magic;
    return h;
  }

  std::unique_ptr<test_support::ScratchFolder> folder_;
};

// --- The table ------------------------------------------------------------------

TEST(SpellTable, NamesAndCosts) {
  const std::vector<std::pair<std::string, int>> table = {
      {"KEIN ZAUBER", 0},   {"GIFTBALL", 20},         {"FROSTBALL", 28},     {"FEUERBALL", 35},
      {"FEUERSCHWEIF", 46}, {"LICHTSCHWARM", 60},     {"HAMMERKUGEL", 98},   {"HEILE WUNDEN", 35},
      {"HEILE VERLETZUNG", 55}, {"WIEDERBELEBEN", 130}, {"TELEPORTATION", 76}, {"KRANKHEIT HEILEN", 65},
      {"TOR BEWEGEN", 33},  {"MAGISCHE SICHT", 22},   {"ENTGIFTUNG", 85},    {"NAHRUNGSZAUBER", 72}};
  for (int s = 0; s < game::spell_count; ++s) {
    EXPECT_EQ(game::spell_name(s), table[size_t(s)].first);
    EXPECT_EQ(game::spell_cost(s), table[size_t(s)].second);
  }
}

TEST(SpellTable, ANumberOutsideTheTableIsNoSpell) {
  for (int s : {16, 17, 255, -1, 1000}) {
    EXPECT_EQ(game::spell_name(s), "KEIN ZAUBER") << s;
    EXPECT_EQ(game::spell_cost(s), 0) << s;
  }
  Hero h{};
  h.spells[15] = 9;
  h.selected_spell = 15;
  EXPECT_EQ(game::ready_spell(h), 9);
  h.spells[15] = 200;
  EXPECT_EQ(game::ready_spell(h), 0) << "a damaged entry";
  h.selected_spell = 16;
  EXPECT_EQ(game::ready_spell(h), 0) << "a selection past the sixteen entries";
}

// --- Costs ----------------------------------------------------------------------

TEST_F(Spells, TheCostIsPaidWhenTheMagicSuffices) {
  // The spells that wait for no click.
  for (int spell : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 15}) {
    SCOPED_TRACE(spell);
    restart();
    const int16_t cost = game::spell_cost(spell);
    ready(spell, cost);
    game::cast_spell(0);
    EXPECT_EQ(party[0].magic, 0);
    EXPECT_EQ(status_text(), "ALRIK ZAUBERT " + std::string(game::spell_name(spell)));
    EXPECT_EQ(game::status_message.frames, 40);

    restart();
    ready(spell, int16_t(cost - 1));
    game::cast_spell(0);
    EXPECT_EQ(party[0].magic, cost - 1) << "refused, the magic kept";
    EXPECT_EQ(status_text(), "ZU WENIG MAGISCHE ENERGIE");
    EXPECT_EQ(game::status_message.frames, 40);
    EXPECT_TRUE(traced("missile").empty()) << "no effect";
    EXPECT_EQ(party[1].hit_points, 30);
  }
}

TEST_F(Spells, NoSpellSelectedOrAnEmptyEntry) {
  Hero& h = ready(1, 50);
  h.selected_spell = 0;
  game::cast_spell(0);
  EXPECT_EQ(status_text(), "KEIN ZAUBER PARAT");
  EXPECT_EQ(game::status_message.frames, 40);
  EXPECT_EQ(h.magic, 50);

  h.selected_spell = 2;  // entry 2 holds no spell
  game::cast_spell(0);
  EXPECT_EQ(status_text(), "ALRIK ZAUBERT KEIN ZAUBER") << "costs nothing, does nothing";
  EXPECT_EQ(h.magic, 50);
  EXPECT_TRUE(traced("missile").empty());
}

TEST_F(Spells, ADamagedEntryOrSelectionCountsAsNoSpell) {
  Hero& h = ready(99, 50);
  game::cast_spell(0);
  EXPECT_EQ(status_text(), "ALRIK ZAUBERT KEIN ZAUBER");
  EXPECT_EQ(h.magic, 50);
  h.selected_spell = 200;
  game::cast_spell(0);
  EXPECT_EQ(status_text(), "ALRIK ZAUBERT KEIN ZAUBER");
  EXPECT_EQ(h.magic, 50);
}

TEST_F(Spells, ALongNameIsCutAtTwentyCharacters) {
  Hero& h = ready(1, 20);
  h.name.fill('W');  // no terminator at all
  game::cast_spell(0);
  EXPECT_EQ(status_text(), std::string(20, 'W') + " ZAUBERT GIFTBALL");
}

TEST_F(Spells, ADeadCasterWithMagicLeftCasts) {
  Hero& h = ready(1, 20);
  h.hit_points = 0;
  game::cast_spell(0);
  EXPECT_EQ(h.magic, 0);
  EXPECT_EQ(traced("missile").size(), 1u);
}

// --- Effects on the heroes -------------------------------------------------------

TEST_F(Spells, TheSixMissilesFlyFromThePartyFiveCells) {
  for (int spell = 1; spell <= 6; ++spell) {
    SCOPED_TRACE(spell);
    restart();
    game::party_facing = game::facing_east;
    ready(spell, 100);
    game::cast_spell(0);
    const game::Missile& m = game::missiles[0];
    EXPECT_EQ((std::vector<int>{m.cell, m.direction, m.launch_flag, m.range, m.missile_class, m.carried_item}),
              (std::vector<int>{game::start_cell, game::facing_east, 1, 5, spell, 0}));
    EXPECT_EQ(traced("missile"), std::vector<std::string>{"launch 825 3 " + std::to_string(spell)});
  }
}

TEST_F(Spells, HealsGiveTheLivingOneAmountNotAboveTheMaximum) {
  struct Case {
    int spell, low, high, step;
  };
  for (const Case c : {Case{7, 10, 15, 1}, Case{8, 30, 45, 3}}) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(testing::Message() << "spell " << c.spell << " seed " << seed);
      restart();
      lib::seed_random(seed);
      ready(c.spell, 100);
      party[1].hit_points = 0;  // dead
      party[2].hit_points = 95;
      party[2].face_x = game::face_normal * game::face_column_width;
      game::cast_spell(0);
      const int gained = party[0].hit_points - 30;
      EXPECT_GE(gained, c.low);
      EXPECT_LE(gained, c.high);
      EXPECT_EQ(gained % c.step, 0);
      EXPECT_EQ(party[1].hit_points, 0) << "the dead stay dead";
      EXPECT_EQ(party[2].hit_points, 100) << "capped at the maximum";
      for (int h : {0, 2}) {
        EXPECT_EQ(face_of(h), game::face_pleased);
        EXPECT_EQ(party[size_t(h)].face_timer, 50);
      }
      EXPECT_EQ(party[1].face_timer, 0);
    }
  }
}

TEST_F(Spells, AHealBringsHitPointsAboveTheMaximumDownToIt) {
  ready(7, 100);
  party[1].hit_points = 120;
  game::cast_spell(0);
  EXPECT_EQ(party[1].hit_points, 100);
}

TEST_F(Spells, ReviveGivesTheDeadTenHitPointsWithTheGlow) {
  folder_->put("NEX1.PIC", std::vector<uint8_t>(320 * 34, 0));
  ready(9, 200);
  party[1].hit_points = 0;
  party[2].hit_points = 0;
  party[2].hit_points_max = 6;
  const int frames = backend->frames;
  game::cast_spell(0);
  EXPECT_EQ(party[0].magic, 70);
  EXPECT_EQ(party[1].hit_points, 10);
  EXPECT_EQ(party[2].hit_points, 10) << "even above a lower maximum";
  EXPECT_EQ(party[1].magic, 0);
  EXPECT_EQ(party[0].hit_points, 30) << "the living are not healed";
  EXPECT_EQ(backend->frames - frames, 16) << "eight frames for each revived hero";
  for (int h : {1, 2}) EXPECT_EQ(face_of(h), game::face_sheet) << "the revived face";
  EXPECT_EQ(face_of(0), game::face_normal);
  EXPECT_EQ(traced("open"), std::vector<std::string>{"NEX1.PIC found"});
}

TEST_F(Spells, ReviveWithNobodyDeadSpendsTheMagic) {
  ready(9, 130);
  const int frames = backend->frames;
  game::cast_spell(0);
  EXPECT_EQ(party[0].magic, 0);
  EXPECT_EQ(backend->frames, frames);
}

TEST_F(Spells, CuresAndFoodActOnTheLivingOnly) {
  struct Case {
    int spell;
    std::function<void(Hero&)> before;
    std::function<bool(const Hero&)> done;  // the spell's work on a living hero
    bool pleases_untouched;                 // also pleases a hero who needed nothing
  };
  const std::vector<Case> cases = {
      {11, [](Hero& h) { h.illness = 7; }, [](const Hero& h) { return h.illness == 0; }, false},
      {14, [](Hero& h) { h.poison = 9; }, [](const Hero& h) { return h.poison == 0; }, false},
      {15, [](Hero& h) { h.food = 12; }, [](const Hero& h) { return h.food == 100; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spell);
    restart();
    ready(c.spell, 100);
    c.before(party[1]);
    c.before(party[2]);
    party[2].hit_points = 0;
    party[2].face_x = game::face_dead * game::face_column_width;
    game::cast_spell(0);
    EXPECT_TRUE(c.done(party[1]));
    EXPECT_EQ(face_of(1), game::face_pleased);
    EXPECT_EQ(party[1].face_timer, 50);
    EXPECT_FALSE(c.done(party[2])) << "the dead keep it";
    EXPECT_EQ(face_of(2), game::face_dead);
    EXPECT_EQ(face_of(0), c.pleases_untouched ? game::face_pleased : game::face_normal);
  }
}

// --- The door spell ---------------------------------------------------------------

TEST_F(Spells, TheDoorSpellMovesTheFirstDoorOfThreeCellsAhead) {
  struct Case {
    const char* label;
    std::vector<std::pair<int, game::CellType>> cells;
    int cell, motion, style;  // the door animation started; cell 0: none
  };
  const std::vector<Case> cases = {
      {"closed, style 1", {{ahead, 130}}, ahead, 1, 1},
      {"closed, style 2", {{ahead, 135}}, ahead, 1, 2},
      {"open, style 1", {{ahead, 134}}, ahead, 2, 1},
      {"open, style 2", {{ahead, 139}}, ahead, 2, 2},
      {"through a wall", {{ahead, 150}, {two_ahead, 130}}, two_ahead, 1, 1},
      {"the nearest of two", {{two_ahead, 139}, {three_ahead, 130}}, two_ahead, 2, 2},
      {"three cells ahead", {{three_ahead, 135}}, three_ahead, 1, 2},
      {"half-open and locked doors are none", {{ahead, 132}, {two_ahead, 140}, {three_ahead, 141}}, 0, 0, 0},
      {"four cells ahead is too far", {{705, 130}}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    restart();
    for (auto [cell, type] : c.cells) game::floor_map[size_t(cell)] = type;
    game::compute_view_slots();
    ready(12, 33);
    game::cast_spell(0);
    EXPECT_EQ(party[0].magic, 0) << "spent also when nothing moves";
    const game::DoorAnimation& d = game::door_animations[0];
    EXPECT_EQ((std::vector<int>{d.cell, d.motion, d.style}), (std::vector<int>{c.cell, c.motion, c.style}));
    EXPECT_EQ(game::door_animations[1].cell, 0) << "one door only";
  }
}

// --- The teleport dialog ----------------------------------------------------------

class Teleport : public Spells {
 protected:
  void SetUp() override {
    Spells::SetUp();
    game::slot_bank_numbers[0] = 50;
    game::slot_bank_numbers[1] = 4;
    game::current_floor = 5;
    game::party_cell = 400;
    Hero& h = ready(10, 100);
    h.mark_floor = 7;
    h.mark_cell = 500;
    h.mark_bank0 = 61;
    h.mark_bank1 = 62;
  }
  std::string cast_with(test_support::MouseScript& mouse) {
    game::cast_spell(0);
    EXPECT_TRUE(mouse.pressed_all()) << "every click read";
    return status_text();
  }
};

TEST_F(Teleport, ALeftClickOnTheLeftHalfSetsTheMark) {
  test_support::MouseScript mouse(*backend);
  mouse.click(50, 100);
  EXPECT_EQ(cast_with(mouse), "ALRIK ZAUBERT TELEPORTATION SETZEN");
  EXPECT_EQ(game::status_message.frames, 40);
  const Hero& h = party[0];
  EXPECT_EQ((std::vector<int>{h.mark_floor, h.mark_cell, h.mark_bank0, h.mark_bank1}),
            (std::vector<int>{5, 400, 50, 4}));
  EXPECT_EQ(h.magic, 24);
  EXPECT_EQ(game::party_cell, 400);
  EXPECT_EQ(traced("status"), (std::vector<std::string>{"\"ALRIK ZAUBERT TELEPORTATION\" 40",
                                                        "\"ALRIK ZAUBERT TELEPORTATION SETZEN\" 40"}));
}

TEST_F(Teleport, TheRightButtonCancelsAndTheMagicIsSpent) {
  test_support::MouseScript mouse(*backend);
  mouse.click(150, 60, 1);
  EXPECT_EQ(cast_with(mouse), "ALRIK ZAUBERT TELEPORTATION NICHT");
  EXPECT_EQ(party[0].magic, 24);
  EXPECT_EQ(party[0].mark_cell, 500);
  EXPECT_EQ(game::party_cell, 400);
}

TEST_F(Teleport, ClicksOutsideTheDialogAreIgnored) {
  test_support::MouseScript mouse(*backend);
  mouse.click(50, 120).click(208, 50).click(300, 10).click(103, 119);
  EXPECT_EQ(cast_with(mouse), "ALRIK ZAUBERT TELEPORTATION SETZEN") << "the last click, at 103, 119";
}

TEST_F(Teleport, TheRightHalfJumpsToTheMarkWithItsBanks) {
  test_support::MouseScript mouse(*backend);
  mouse.click(104, 0);
  EXPECT_EQ(cast_with(mouse), "ALRIK ZAUBERT TELEPORTATION");
  EXPECT_EQ(game::current_floor, 7);
  EXPECT_EQ(game::party_cell, 500);
  EXPECT_EQ(game::slot_bank_numbers[0], 61);
  EXPECT_EQ(game::slot_bank_numbers[1], 62);
  EXPECT_EQ(traced("floor"), std::vector<std::string>{"7 500 2"});
  EXPECT_EQ(effects(), (std::vector<std::string>{"effect 1", "effect 1"})) << "a sparkle before and after";
  const auto opened = traced("open");
  const auto first_bank = std::find(opened.begin(), opened.end(), "NSC62.PEM missing");
  ASSERT_NE(first_bank, opened.end()) << "slot 1's bank first";
  EXPECT_EQ(*(first_bank + 1), "NSC61.PEM missing");
  EXPECT_EQ(game::arrival_flag, game::arrival_idle) << "no arrival";
}

TEST_F(Teleport, AJumpOnTheCurrentFloorLoadsItAgain) {
  party[0].mark_floor = 5;
  test_support::MouseScript mouse(*backend);
  mouse.click(207, 119);
  cast_with(mouse);
  EXPECT_EQ(traced("floor"), std::vector<std::string>{"5 500 2"});
}

TEST_F(Teleport, AMarkThatCannotBeReachedIsRefused) {
  struct Mark {
    uint8_t floor;
    int16_t cell;
  };
  for (const Mark m : {Mark{16, 500}, Mark{255, 500}, Mark{7, 29}, Mark{7, 30}, Mark{7, 869}, Mark{7, 899},
                       Mark{7, -5}, Mark{7, 1000}}) {
    SCOPED_TRACE(testing::Message() << int(m.floor) << " " << m.cell);
    restart();
    party[0].mark_floor = m.floor;
    party[0].mark_cell = m.cell;
    test_support::MouseScript mouse(*backend);
    mouse.click(150, 60);
    EXPECT_EQ(cast_with(mouse), "ALRIK ZAUBERT TELEPORTATION NICHT");
    EXPECT_EQ(party[0].magic, 24);
    EXPECT_EQ(game::current_floor, 5);
    EXPECT_EQ(game::party_cell, 400);
    EXPECT_EQ(game::slot_bank_numbers[0], 50);
    EXPECT_TRUE(effects().empty());
  }
}

TEST_F(Teleport, ThePointerShowsWhileTheDialogWaits) {
  lib::pointer_reset();  // hidden, as at the game's start
  test_support::MouseScript mouse(*backend);
  mouse.click(250, 10).click(50, 100);
  cast_with(mouse);
  EXPECT_EQ(mouse.pointer_at_presses(), (std::vector<bool>{true, true}));
  EXPECT_FALSE(platform::mouse::pointer_visible()) << "hidden again afterwards";
}

// --- The magic sight ---------------------------------------------------------------

class MagicSight : public Spells {
 protected:
  // The map tiles in wall kit 2, each all of one colour.
  void SetUp() override {
    Spells::SetUp();
    for (auto [x, colour] : std::vector<std::pair<int, uint8_t>>{{173, 101}, {179, 102}, {185, 103}, {191, 104}, {17, 105}})
      for (int y = 194; y < 200; ++y)
        for (int k = 0; k < 6; ++k) surface(game::wall_kit_2_buffer)[y * 320 + x + k] = colour;
  }
  static uint8_t tile_of_slot(int slot) {
    return surface(lib::BUFFER_SCREEN)[(30 + 6 * (slot / 5) + 2) * 320 + 250 + 6 * (slot % 5) + 2];
  }
};

TEST_F(MagicSight, TheWallAheadIsLiftedForOneTickThenPutBack) {
  game::floor_map[ahead] = 150;
  game::compute_view_slots();
  std::vector<int> seen_ahead;
  backend->on_frame = [&] { seen_ahead.push_back(game::view_slots.types[game::ahead_slot]); };
  test_support::MouseScript mouse(*backend);
  mouse.click(10, 10);
  const uint8_t ticks = game::schedule_tick;
  ready(13, 22);
  game::cast_spell(0);
  backend->on_frame = nullptr;
  EXPECT_TRUE(mouse.pressed_all()) << "it waited for the click";
  EXPECT_EQ(seen_ahead, std::vector<int>{0}) << "one frame, drawn without the wall";
  EXPECT_EQ(uint8_t(game::schedule_tick - ticks), 1);
  EXPECT_EQ(game::floor_map[ahead], 150);
  EXPECT_EQ(game::view_slots.types[game::ahead_slot], 150) << "the slots computed again";
  EXPECT_EQ(party[0].magic, 0);
}

TEST_F(MagicSight, TheMapShowsTheFortySlotsAroundTheParty) {
  game::floor_map[ahead] = 150;           // slot 17
  game::floor_map[two_ahead + 1] = 200;   // slot 13: an illusory wall
  game::floor_map[ahead - 1] = 149;       // slot 16: below the walls
  put_monster(1, three_ahead);            // slot 7
  game::compute_view_slots();
  const auto font = lib::font_glyphs;
  lib::font_glyphs.fill(0xFF);  // every glyph a block
  test_support::MouseScript mouse(*backend);
  mouse.click(10, 10);
  ready(13, 22);
  game::cast_spell(0);
  lib::font_glyphs = font;
  EXPECT_EQ(tile_of_slot(17), 101) << "wall";
  EXPECT_EQ(tile_of_slot(13), 103) << "the illusory wall's tile over the wall's";
  EXPECT_EQ(tile_of_slot(16), 102) << "floor";
  EXPECT_EQ(tile_of_slot(7), 104) << "monster";
  EXPECT_EQ(tile_of_slot(22), 105) << "the party";
  EXPECT_EQ(tile_of_slot(27), 102);
  EXPECT_EQ(tile_of_slot(32), 101) << "the border wall two cells behind";
  // The words below the view, typed in colour 7.
  int typed = 0;
  for (int y = 134; y < 142; ++y)
    for (int x = 5; x < 5 + 24 * 6; ++x) typed += surface(lib::BUFFER_SCREEN)[y * 320 + x] == 7;
  EXPECT_GT(typed, 50);
}

}  // namespace
