// Using the hand's item on a hero: every kind against the hero's values,
// the hand, the item record and the status line after; the three kinds
// that act on the world (the stone, the door tool, the bomb) and the hero
// sheet's refusal; and the items that do nothing.
#include "game/party/item_use.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/view/dungeon_view.h"
#include "game/world/floor_map.h"
#include "game/world/position.h"
#include "lib/video.h"
#include "support/scratch_folder.h"
#include "support/screen_player.h"
#include "tests/game/party/hero_fixture.h"

namespace {

using game::party;
using records::Hero;
namespace kind = records;

constexpr int number = 42;  // the item in the hand
constexpr int ahead = 795, two_ahead = 765, three_ahead = 735;

// -1: as it was before the use.
struct After {
  int16_t hand = number;  // hand_item afterwards
  int16_t hand_icon = -1;
  int16_t icon = -1, name = 3, kind = -1, value = -1;  // the record
  std::string status{};
  bool pleased = true;
};

struct UseCase {
  const char* label;
  int16_t kind, value = 0, icon = 5;
  std::function<void(Hero&)> before{};
  std::function<void(const Hero&)> check{};
  After after{};
};

After empty_flask() { return {.hand = number, .hand_icon = 11, .icon = 11, .name = 11, .kind = kind::ITEM_EMPTY}; }
After used_up() { return {.hand = 0, .hand_icon = 0}; }
After unchanged(std::string status = "", bool pleased = true) {
  return {.status = std::move(status), .pleased = pleased};
}

class ItemUse : public test_support::HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    for (Hero& h : party) {
      h.hit_points = 30;
      h.hit_points_max = 40;
      h.magic = 5;
      h.magic_max = 25;
      h.food = 50;
      h.water = 50;
    }
  }

  void run(const UseCase& c) {
    SCOPED_TRACE(c.label);
    SetUp();
    Hero& h = party[1];
    if (c.before) c.before(h);
    const game::Item& it = hold(number, c.kind, c.value, c.icon);
    game::use_item_on_hero(1);
    if (c.check) c.check(h);
    EXPECT_EQ(game::hand_item, c.after.hand);
    EXPECT_EQ(game::hand_item_icon, c.after.hand_icon < 0 ? c.icon : c.after.hand_icon);
    EXPECT_EQ(it.icon, c.after.icon < 0 ? c.icon : c.after.icon);
    EXPECT_EQ(it.name_index, c.after.name);
    EXPECT_EQ(it.kind, c.after.kind < 0 ? c.kind : c.after.kind);
    EXPECT_EQ(it.value, c.after.value < 0 ? c.value : c.after.value);
    EXPECT_EQ(it.cell, records::item_carried_cell) << "the record stays where it was";
    EXPECT_EQ(status_text(), c.after.status);
    if (c.after.pleased) {
      EXPECT_EQ(face_of(1), game::face_pleased);
      EXPECT_EQ(h.face_timer, 20);
    } else {
      EXPECT_EQ(h.face_timer, 0) << "no pleased face";
    }
    TearDown();
  }
};

TEST_F(ItemUse, PotionsLeaveAnEmptyFlask) {
  const UseCase cases[] = {
      {"antidote", kind::ITEM_ANTIDOTE, 0, 5, [](Hero& h) { h.poison = 9; },
       [](const Hero& h) { EXPECT_EQ(h.poison, 0); }, empty_flask()},
      {"antidote on the ill: no pleased face", kind::ITEM_ANTIDOTE, 0, 5, [](Hero& h) { h.illness = 2; },
       [](const Hero& h) { EXPECT_EQ(h.illness, 2); }, [] { After a = empty_flask(); a.pleased = false; return a; }()},
      {"magic potion", kind::ITEM_MAGIC_POTION, 0, 13, {}, [](const Hero& h) { EXPECT_EQ(h.magic, 25); },
       [] { After a = empty_flask(); return a; }()},
      {"healing potion", kind::ITEM_HEALING_POTION, 0, 14, {}, [](const Hero& h) { EXPECT_EQ(h.hit_points, 40); },
       empty_flask()},
      {"healing potion brings more than the maximum down", kind::ITEM_HEALING_POTION, 0, 14,
       [](Hero& h) { h.hit_points = 55; }, [](const Hero& h) { EXPECT_EQ(h.hit_points, 40); }, empty_flask()},
      {"illness cure", kind::ITEM_ILLNESS_CURE, 0, 15, [](Hero& h) { h.illness = 6; },
       [](const Hero& h) { EXPECT_EQ(h.illness, 0); }, empty_flask()},
      {"illness cure on the healthy", kind::ITEM_ILLNESS_CURE, 0, 15, {}, {}, unchanged("ICH BIN NICHT KRANK")},
      {"illness cure on the healthy but poisoned", kind::ITEM_ILLNESS_CURE, 0, 15, [](Hero& h) { h.poison = 1; }, {},
       unchanged("ICH BIN NICHT KRANK", false)},
  };
  for (const auto& c : cases) run(c);
}

TEST_F(ItemUse, TheNotBeingIllMessageShowsFortyFrames) {
  hold(number, kind::ITEM_ILLNESS_CURE);
  game::use_item_on_hero(0);
  EXPECT_EQ(game::status_message.frames, 40);
}

TEST_F(ItemUse, FoodIsEatenAndDrinkEmptiesTheFlaskIconByIcon) {
  const UseCase cases[] = {
      {"food 30 on 80", kind::ITEM_FOOD, 30, 16, [](Hero& h) { h.food = 80; },
       [](const Hero& h) { EXPECT_EQ(h.food, 100); }, used_up()},
      {"food 5 on 10 with a draw of 3", kind::ITEM_FOOD, 5, 16,
       [](Hero& h) {
         h.food = 10;
         seed_for_next_draw(6, 3, 3);
       },
       [](const Hero& h) { EXPECT_EQ(h.food, 18); }, used_up()},
      {"bad food takes nothing below 0", kind::ITEM_FOOD, -300, 16, [](Hero& h) { h.food = 10; },
       [](const Hero& h) { EXPECT_EQ(h.food, 0); }, used_up()},
      {"food above the top from a save", kind::ITEM_FOOD, 0, 16, [](Hero& h) { h.food = 250; },
       [](const Hero& h) { EXPECT_EQ(h.food, 100); }, used_up()},
      {"a full flask", kind::ITEM_DRINK, 0, 7,
       [](Hero& h) {
         h.water = 20;
         seed_for_next_draw(6, 5, 5);
       },
       [](const Hero& h) { EXPECT_EQ(h.water, 85); }, {.hand_icon = 8, .icon = 8}},
      {"the last drink", kind::ITEM_DRINK, 0, 10, [](Hero& h) { h.water = 90; },
       [](const Hero& h) { EXPECT_EQ(h.water, 100); }, empty_flask()},
  };
  for (const auto& c : cases) run(c);
}

TEST_F(ItemUse, AScrollTeachesANewSpellInTheFirstFreeEntry) {
  auto known = [](std::vector<int> spells) {
    return [spells](Hero& h) {
      size_t e = 1;
      for (int s : spells) h.spells[e++] = uint8_t(s);
    };
  };
  auto all_fifteen = [](Hero& h) {
    for (size_t e = 1; e <= 15; ++e) h.spells[e] = uint8_t(e == 9 ? 1 : e);
  };
  const UseCase cases[] = {
      {"into entry 1", kind::ITEM_SPELL_SCROLL, 5, 26, {}, [](const Hero& h) { EXPECT_EQ(h.spells[1], 5); },
       used_up()},
      {"into the lowest free entry", kind::ITEM_SPELL_SCROLL, 12, 26,
       [](Hero& h) {
         h.spells[1] = 3;
         h.spells[2] = 7;
         h.spells[4] = 9;
       },
       [](const Hero& h) {
         EXPECT_EQ(h.spells[3], 12);
         EXPECT_EQ(h.spells[5], 0);
       },
       used_up()},
      {"known", kind::ITEM_SPELL_SCROLL, 7, 26, known({2, 7}), {}, unchanged("DENN KENNE ICH SCHON !")},
      {"known with all fifteen taken", kind::ITEM_SPELL_SCROLL, 1, 26, all_fifteen, {},
       unchanged("DENN KENNE ICH SCHON !")},
      {"new with all fifteen taken", kind::ITEM_SPELL_SCROLL, 9, 26, all_fifteen,
       [](const Hero& h) { EXPECT_EQ(h.spells[9], 1); }, unchanged()},
      {"entry 0 is not looked at", kind::ITEM_SPELL_SCROLL, 6, 26, [](Hero& h) { h.spells[0] = 6; },
       [](const Hero& h) { EXPECT_EQ(h.spells[1], 6); }, used_up()},
      {"spell 0 is known while an entry is free", kind::ITEM_SPELL_SCROLL, 0, 26, {}, {},
       unchanged("DENN KENNE ICH SCHON !")},
      {"no spell past 15", kind::ITEM_SPELL_SCROLL, 16, 26, {}, [](const Hero& h) { EXPECT_EQ(h.spells[1], 0); },
       unchanged()},
      {"no negative spell", kind::ITEM_SPELL_SCROLL, -3, 26, {}, [](const Hero& h) { EXPECT_EQ(h.spells[1], 0); },
       unchanged()},
  };
  for (const auto& c : cases) run(c);
}

TEST_F(ItemUse, APictureIsShownAndKept) {
  std::shared_ptr<test_support::ScreenPlayer> player;  // who clicks the portrait away
  run({"picture", kind::ITEM_PICTURE, 4, 27, [&](Hero&) { player = test_support::play_screens(*backend); },
       [this](const Hero&) { EXPECT_EQ(traced("screen"), std::vector<std::string>{"portrait 4"}); }, unchanged()});
}

TEST_F(ItemUse, NothingForTheDeadAnEmptyHandOrAKindWithoutARule) {
  const UseCase cases[] = {
      {"a healing potion on the dead", kind::ITEM_HEALING_POTION, 0, 14, [](Hero& h) { h.hit_points = 0; },
       [](const Hero& h) { EXPECT_EQ(h.hit_points, 0); }, unchanged("", false)},
      {"a key", 82, 0, 32, {}, {}, unchanged("", false)},
      {"an empty flask", kind::ITEM_EMPTY, 0, 11, {}, {}, {.hand_icon = 11, .icon = 11, .pleased = false}},
      {"a sword", kind::ITEM_WEAPON, 6, 1, {}, [](const Hero& h) { EXPECT_EQ(h.attack, 0); }, unchanged("", false)},
      {"a bow", 103, 20, 5, {}, {}, unchanged("", false)},
  };
  for (const auto& c : cases) run(c);
}

TEST_F(ItemUse, AHandValueThatNamesNoItemDoesNothing) {
  for (int16_t bad : {int16_t(0), int16_t(300), int16_t(-7), int16_t(32767)}) {
    SCOPED_TRACE(bad);
    game::hand_item = bad;
    game::hand_item_icon = 5;
    game::use_item_on_hero(2);
    EXPECT_EQ(game::hand_item, bad);
    EXPECT_EQ(party[2].face_timer, 0);
  }
}

TEST_F(ItemUse, ReturnsOnceTheButtonsAreUp) {
  hold(number, kind::ITEM_MAGIC_POTION);
  platform::mouse::button(1, true);
  platform::mouse::button(1, false);
  game::use_item_on_hero(0);
  EXPECT_FALSE(platform::mouse::has_queued_changes()) << "it read the release";
  EXPECT_EQ(lib::pointer_buttons(), 0);
}

TEST_F(ItemUse, TheTeleportStoneMovesThePartyOnItsFloor) {
  const uint64_t start = backend->clock_ns;
  run({"to cell 400", kind::ITEM_TELEPORT_STONE, 400, 28, {},
       [start, this](const Hero&) {
         EXPECT_EQ(game::party_cell, 400);
         EXPECT_EQ(game::current_floor, 5);
         EXPECT_EQ(game::arrival_flag, game::arrival_idle) << "no arrival rules";
         EXPECT_EQ(game::swap_sound_number, 3) << "N3.REV";
         EXPECT_EQ(game::last_sound_request, game::swap_sound_slot);
         EXPECT_EQ(effects(), (std::vector<std::string>{"effect 1", "wipe 1"}));
         EXPECT_GE(backend->clock_ns - start, 200'000'000u) << "the plain pause";
       },
       used_up()});
}

TEST_F(ItemUse, AStoneAimedOffTheFloorsInsideStays) {
  for (int16_t target : {int16_t(0), int16_t(15), int16_t(29), int16_t(30), int16_t(59), int16_t(869),
                         int16_t(875), int16_t(900), int16_t(-30)}) {
    run({"off the inside", kind::ITEM_TELEPORT_STONE, target, 28, {},
         [this](const Hero&) {
           EXPECT_EQ(game::party_cell, game::start_cell);
           EXPECT_EQ(game::last_sound_request, -1) << "nothing plays";
           EXPECT_TRUE(effects().empty());
         },
         unchanged()});
  }
}

TEST_F(ItemUse, TheDoorToolOpensOnlyALockedDoorAhead) {
  struct Case {
    game::CellType door;
    bool opens;
  };
  for (const Case c : {Case{140, true}, Case{141, true}, Case{130, false}, Case{135, false}, Case{0, false}}) {
    run({"door tool", kind::ITEM_DOOR_TOOL, 0, 29, [c](Hero&) {
           game::floor_map[ahead] = c.door;
           game::compute_view_slots();
         },
         [c, this](const Hero&) {
           EXPECT_EQ(game::floor_map[ahead], c.opens ? game::cell_type::plain_floor : c.door);
           EXPECT_EQ(effects(), c.opens ? (std::vector<std::string>{"effect 3", "effect 3"}) : std::vector<std::string>{});
         },
         c.opens ? used_up() : unchanged("FUNKTIONIERT HIER NICHT !!")});
  }
}

TEST_F(ItemUse, TheHeroSheetRefusesWhatActsOnTheWorld) {
  for (int16_t k : {kind::ITEM_TELEPORT_STONE, kind::ITEM_DOOR_TOOL, kind::ITEM_BOMB}) {
    run({"refused", k, 400, 28,
         [](Hero&) {
           game::in_hero_sheet = 1;
           game::floor_map[ahead] = game::cell_type::door_locked;
           put_monster(1, ahead);
           game::compute_view_slots();
         },
         [](const Hero&) {
           EXPECT_EQ(game::status_message.frames, 80);
           EXPECT_EQ(game::party_cell, game::start_cell);
           EXPECT_EQ(game::floor_map[ahead], game::cell_type::door_locked);
           EXPECT_EQ(game::monster_at[ahead], 1);
         },
         unchanged("HIER NICHT BENUTZBAR !")});
  }
  run({"a potion is fine on the sheet", kind::ITEM_MAGIC_POTION, 0, 5, [](Hero&) { game::in_hero_sheet = 1; }, {},
       empty_flask()});
}

class Bomb : public ItemUse {};

TEST_F(Bomb, KillsThreeInALineThroughWallsAndKeepsACharge) {
  put_monster(1, ahead, 90);
  put_monster(2, two_ahead, 90);
  put_monster(3, three_ahead, 90);
  game::floor_map[ahead + 1] = game::cell_type::plain_wall;
  game::floor_map[two_ahead] = game::cell_type::plain_wall;  // the blast passes walls
  const int32_t experience = party[0].experience;
  game::Item& it = hold(number, kind::ITEM_BOMB, 3);
  const int frames = backend->frames;
  game::use_item_on_hero(0);
  for (int cell : {ahead, two_ahead, three_ahead}) EXPECT_EQ(game::monster_at[size_t(cell)], 0) << cell;
  for (int m : {1, 2, 3}) EXPECT_EQ(game::monster_table[size_t(m)].hit_points, 0) << m;
  EXPECT_EQ(game::monster_killed, 1);
  EXPECT_EQ(traced("monster"), (std::vector<std::string>{"killed 1", "killed 2", "killed 3"}));
  EXPECT_EQ(party[0].experience, experience) << "the bomb teaches nothing";
  EXPECT_EQ(it.value, 2);
  EXPECT_EQ(game::hand_item, number);
  EXPECT_EQ(backend->frames - frames, 4) << "four explosion frames";
  EXPECT_NE(game::party_hit_splash, 0) << "the bang over the view";
  EXPECT_EQ(face_of(0), game::face_pleased);
}

TEST_F(Bomb, SparesWhatIsNotALiveMonsterAhead) {
  put_monster(1, ahead, 0);  // a dead record still indexed
  put_monster(2, 705, 50);   // four ahead
  put_monster(3, 824, 50);   // beside
  hold(number, kind::ITEM_BOMB, 2);
  game::use_item_on_hero(0);
  EXPECT_EQ(game::monster_killed, 0);
  EXPECT_TRUE(traced("monster").empty());
  EXPECT_EQ(game::monster_table[2].hit_points, 50);
  EXPECT_EQ(game::monster_table[3].hit_points, 50);
}

TEST_F(Bomb, TheLastChargeAndNoChargeUseItUp) {
  for (int16_t charges : {int16_t(1), int16_t(0), int16_t(-4)}) {
    SCOPED_TRACE(charges);
    hold(number, kind::ITEM_BOMB, charges);
    game::use_item_on_hero(0);
    EXPECT_EQ(game::hand_item, 0);
    EXPECT_EQ(game::hand_item_icon, 0);
  }
}

TEST_F(Bomb, EachFrameCutsItsPiecesFromTheBlastPicture) {
  test_support::ScratchFolder folder("bomb");
  // Every pixel of the blast picture tells the row band it came from.
  std::vector<uint8_t> blast(320 * 136);
  for (size_t i = 0; i < blast.size(); ++i) blast[i] = uint8_t(200 + i / 320 / 10);
  folder.put("NEXPLO1.PIC", blast);
  hold(number, kind::ITEM_BOMB, 5);
  game::use_item_on_hero(0);
  // The last frame stays in buffer 5: the piece (112, 103) 34 x 14 at (100, 50).
  const uint8_t* back = lib::surface_base(lib::surface_segment(5));
  EXPECT_EQ(back[50 * 320 + 100], 210);
  EXPECT_EQ(back[63 * 320 + 133], 211);
  EXPECT_NE(back[49 * 320 + 100], 210);
  EXPECT_NE(back[50 * 320 + 134], 210);
}

}  // namespace
