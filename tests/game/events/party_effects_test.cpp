// The party effects on the small event floor: every entry with the heroes,
// the backpack and the equipment before and after, which heroes the glow
// animates, and the animation itself: its frames over the portraits, the
// faces it leaves, its ticks, pauses and sound.
#include "game/events/party_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "game/party/backpack.h"
#include "game/party/items.h"
#include "game/party/party_panel.h"
#include "game/party/spell_effects.h"
#include "game/view/dungeon_view.h"
#include "game/world/world_tick.h"
#include "lib/random.h"
#include "platform/memory.h"
#include "tests/game/events/event_test_floor.h"

namespace {

using namespace event_test;
using game::Item;

constexpr int sheet_slots[3] = {14, 15, 16};

// Face e of hero h is all colour 1 + 10h + e; glow frame f is one pixel of
// colour 200 + f at (f, f) of its frame, the rest transparent.
uint8_t face_colour(int hero, int expression) { return uint8_t(1 + 10 * hero + expression); }

std::vector<uint8_t> portrait_sheet(int hero) {
  std::vector<uint8_t> sheet(lib::EMS_SLOT_BYTES, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 320; ++x) sheet[size_t(y * 320 + x)] = face_colour(hero, x / 32);
  return sheet;
}

std::vector<uint8_t> glow_strip() {
  std::vector<uint8_t> strip(320 * 50, 0);
  for (int f = 0; f < 8; ++f) strip[size_t(f * 320 + 32 * f + f)] = uint8_t(200 + f);
  return strip;
}

uint8_t* buffer(int n) { return lib::surface_base(lib::surface_segment(lib::ScreenBufferId(n))); }

class PartyEffects : public EventFloor {
 protected:
  void SetUp() override {
    EventFloor::SetUp();
    folder->put("NEX1.PIC", glow_strip());
    lib::seed_random(5);
    fresh_party();
    forget_trace();
  }
  void TearDown() override {
    game::backpack.fill(0);
    EventFloor::TearDown();
  }

  void fresh_party() {
    for (int h = 0; h < 3; ++h) {
      lib::ems_map_or_exit(sheet_slots[h], 0);
      auto sheet = portrait_sheet(h);
      std::copy(sheet.begin(), sheet.end(), platform::mem::at(platform::ems::frame_segment, 0));
      auto& hero = game::party[size_t(h)];
      hero = {};
      hero.hit_points = hero.hit_points_max = 20;
      hero.portrait_slot = uint8_t(sheet_slots[h]);
      hero.face_x = int16_t(game::face_normal * game::face_column_width);
    }
    game::backpack.fill(0);
    game::item_table = {};
    game::strike_pause = 0;
    game::party_hit_splash = 0;
  }

  // The heroes the glow ended on: their face is the revived one.
  static std::set<int> glowed() {
    std::set<int> out;
    for (int h = 0; h < 3; ++h)
      if (game::party[size_t(h)].face_x == game::face_sheet * game::face_column_width) out.insert(h);
    return out;
  }

  static bool portrait_is(int buffer_number, int hero, uint8_t colour, int skip_x = -1, int skip_y = -1) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 31; ++x) {
        if (x == skip_x && y == skip_y) continue;
        if (buffer(buffer_number)[(144 + y) * 320 + game::panel_face_x[size_t(hero)] + x] != colour) return false;
      }
    return true;
  }
};

// --- Every entry -----------------------------------------------------------------------

struct EffectCase {
  const char* label = "";
  int number = 0;
  std::function<void()> setup{};
  std::function<void()> check{};
  std::set<int> glowed{0, 1, 2};
  std::vector<std::string> effects{};  // the effect animations shown
  int effect_frames = 0;               // the frames they show
};

// Items 1 to 11: 1 and 2 empty flasks, 3 a healing potion, 4 a bow, 5 a
// crossbow, 6 a sling (kind 107), 7 a kind just past the ranged ones, 8 a
// sword, 9 a flask kept past the entries the effects look at, 10 a worn bow
// with shots to spare, 11 a ranged weapon in the ninth item byte.
void stock_items() {
  using namespace game;
  item_table[1] = {5, 2000, 11, 11, 0, 0};
  item_table[2] = {5, 2000, 11, 11, 0, 0};
  item_table[3] = {5, 2000, 14, 14, 5, 0};
  item_table[4] = {5, 2000, 5, 20, 101, 50};
  item_table[5] = {5, 2000, 6, 21, 103, 3};
  item_table[6] = {5, 2000, 7, 22, 107, 12};
  item_table[7] = {5, 2000, 8, 23, 108, 12};
  item_table[8] = {5, 2000, 1, 24, 10, 6};
  item_table[9] = {5, 2000, 11, 11, 0, 0};
  item_table[10] = {5, 2000, 5, 20, 102, 45};
  item_table[11] = {5, 2000, 6, 21, 105, 2};
  // Record 0 looks like an empty flask and a bow; it is never an item.
  item_table[0] = {0, 0, 11, 11, 101, 5};
  backpack = {};
  backpack[0] = 1;
  backpack[3] = 3;
  backpack[4] = 4;
  backpack[279] = 2;
  backpack[280] = 9;
  backpack[10] = 7;
  party[0].equipment = {5, 0, 0, 0, 0, 0, 0, 0, 0, 6};  // the tenth byte is no equipment byte
  party[1].equipment = {8, 0, 10, 0, 0, 0, 0, 0, 11, 0};
}

const Item record_0_as_stocked = {0, 0, 11, 11, 101, 5};

std::vector<EffectCase> effect_cases() {
  using namespace game;
  return {
      {.label = "1: the dead get 10 hit points, and the glow goes over every portrait",
       .number = 1,
       .setup = [] {
         party[0].hit_points = 0;
         party[2].hit_points = 0;
         party[1].hit_points = 15;
       },
       .check = [] {
         EXPECT_EQ(party[0].hit_points, 10);
         EXPECT_EQ(party[1].hit_points, 15);
         EXPECT_EQ(party[2].hit_points, 10);
         EXPECT_EQ(party[0].magic, 0) << "no magic with it";
       }},
      {.label = "2: the scanned empty flasks become healing potions",
       .number = 2, .setup = stock_items,
       .check = [] {
         EXPECT_EQ(item_table[1], (Item{5, 2000, 14, 14, 5, 0}));
         EXPECT_EQ(item_table[2], (Item{5, 2000, 14, 14, 5, 0})) << "entry 279 is the last scanned";
         EXPECT_EQ(item_table[9].name_index, 11) << "entry 280 is not scanned";
         EXPECT_EQ(item_table[0], record_0_as_stocked) << "an empty entry is no item";
       }},
      {.label = "3: the scanned empty flasks become magic potions",
       .number = 3, .setup = stock_items,
       .check = [] {
         EXPECT_EQ(item_table[1], (Item{5, 2000, 13, 13, 4, 0}));
         EXPECT_EQ(item_table[3], (Item{5, 2000, 14, 14, 5, 0})) << "a full potion stays";
         EXPECT_EQ(item_table[0], record_0_as_stocked);
       }},
      {.label = "4: poison cured; the dead hero gets no glow",
       .number = 4,
       .setup = [] {
         for (auto& h : party) h.poison = 9;
         party[1].hit_points = 0;
         party[1].face_x = face_dead * face_column_width;
       },
       .check = [] {
         for (const auto& h : party) EXPECT_EQ(h.poison, 0);
         EXPECT_EQ(party[1].face_x, face_dead * face_column_width);
       },
       .glowed = {0, 2}},
      {.label = "5: illness cured",
       .number = 5,
       .setup = [] {
         for (auto& h : party) h.illness = 4, h.poison = 2;
       },
       .check = [] {
         for (const auto& h : party) {
           EXPECT_EQ(h.illness, 0);
           EXPECT_EQ(h.poison, 2);
         }
       }},
      {.label = "6: ranged weapons recharged: all in the backpack, worn ones only when low",
       .number = 6,
       .setup = [] {
         stock_items();
         item_table[5].value = 3;
         party[2].equipment = {4, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // the backpack's bow worn as well
       },
       .check = [] {
         EXPECT_GE(item_table[4].value, 30) << "a bow of 50 shots in the backpack is recharged all the same";
         EXPECT_LE(item_table[4].value, 39);
         EXPECT_GE(item_table[5].value, 30) << "worn with 3 shots";
         EXPECT_LE(item_table[5].value, 39);
         EXPECT_EQ(item_table[10].value, 45) << "worn with 30 shots or more: kept";
         EXPECT_GE(item_table[11].value, 30) << "the ninth item byte is scanned";
         EXPECT_LE(item_table[11].value, 39);
         EXPECT_EQ(item_table[6].value, 12) << "in the tenth byte: not scanned";
         EXPECT_EQ(item_table[7].value, 12) << "kind 108 is no ranged weapon";
         EXPECT_EQ(item_table[8].value, 6);
         EXPECT_EQ(item_table[0], record_0_as_stocked);
       }},
      {.label = "7: every hero struck for 80 to 159, the party's splash, no glow",
       .number = 7,
       .setup = [] {
         for (auto& h : party) h.hit_points = h.hit_points_max = 1000;
       },
       .check = [] {
         for (const auto& h : party) {
           EXPECT_GE(h.hit_points, 1000 - 159);
           EXPECT_LE(h.hit_points, 1000 - 80);
         }
         EXPECT_FALSE(party[0].hit_points == party[1].hit_points && party[1].hit_points == party[2].hit_points)
             << "a roll for each hero";
         EXPECT_EQ(strike_pause, 1);
         EXPECT_EQ(party_hit_splash, 1);
       },
       .glowed = {}},
      {.label = "8: every ranged weapon emptied, worn or carried",
       .number = 8, .setup = stock_items,
       .check = [] {
         EXPECT_EQ(item_table[4].value, 0);
         EXPECT_EQ(item_table[5].value, 0);
         EXPECT_EQ(item_table[10].value, 0);
         EXPECT_EQ(item_table[11].value, 0);
         EXPECT_EQ(item_table[6].value, 12);
         EXPECT_EQ(item_table[7].value, 12);
         EXPECT_EQ(item_table[8].value, 6);
         EXPECT_EQ(item_table[0], record_0_as_stocked);
       }},
      {.label = "9: the healthy poisoned, the poisoned left alone, then the sparkle; no glow",
       .number = 9,
       .setup = [] {
         party[1].poison = 6;
         party[1].face_timer = 12;
       },
       .check = [] {
         EXPECT_EQ(party[0].poison, 1);
         EXPECT_EQ(party[1].poison, 6);
         EXPECT_EQ(party[2].poison, 1);
         // The sparkle's alarmed faces, after which the sick face shows.
         for (const auto& hero : party) {
           EXPECT_EQ(hero.face_x, face_alarmed * face_column_width);
           EXPECT_EQ(hero.face_timer, sparkle_face_frames);
         }
       },
       .glowed = {}, .effects = {"effect 3"}, .effect_frames = 20},
      {.label = "10: 3500 on every hero: the party dies",
       .number = 10,
       .check = [] {
         EXPECT_FALSE(party_has_living_hero());
         EXPECT_EQ(strike_pause, 1);
         EXPECT_EQ(party_hit_splash, 1);
       },
       .glowed = {}},
      {.label = "0: the glow only", .number = 0},
      {.label = "11: the glow only", .number = 11},
      {.label = "12: the glow only", .number = 12},
      {.label = "255: the glow only", .number = 255},
      {.label = "4 by its low byte", .number = 256 + 4,
       .setup = [] { party[0].poison = 3; },
       .check = [] { EXPECT_EQ(party[0].poison, 0); }},
  };
}

TEST_F(PartyEffects, EveryEntry) {
  for (const EffectCase& c : effect_cases()) {
    SCOPED_TRACE(c.label);
    fresh_party();
    forget_trace();
    if (c.setup) c.setup();
    const int frames_before = backend->frames;
    game::apply_party_effect(c.number);
    EXPECT_EQ(traced("party_effect"), std::vector<std::string>{std::to_string(c.number & 0xFF)});
    EXPECT_EQ(glowed(), c.glowed);
    EXPECT_EQ(backend->frames - frames_before, 8 * int(c.glowed.size()) + c.effect_frames) << "eight frames a hero";
    const auto played = sounds();
    const bool animated = (c.number & 0xFF) != 7 && (c.number & 0xFF) != 9 && (c.number & 0xFF) != 10;
    EXPECT_EQ(std::count(played.begin(), played.end(), "N44.REV"), animated ? 1 : 0) << "the glow's sound";
    EXPECT_EQ(effects(), c.effects);
    if (c.check) c.check();
  }
}

// --- The animation -------------------------------------------------------------------------

TEST_F(PartyEffects, EightFramesOverEachPortraitEndingOnTheRevivedFace) {
  game::schedule_tick = 0;  // a cycle holds far more than 24 ticks
  const int frames_before = backend->frames;
  const uint8_t ticks_before = game::schedule_tick;
  const uint64_t start = backend->clock_ns;
  game::apply_party_effect(0);
  EXPECT_EQ(backend->frames - frames_before, 24);
  EXPECT_EQ(uint8_t(game::schedule_tick - ticks_before), 24) << "a world tick a frame";
  EXPECT_GE((backend->clock_ns - start) / 1000000, 24u * 100u) << "100 ms after each frame";
  EXPECT_EQ(game::swap_sound_number, 44);
  EXPECT_EQ(sounds(), std::vector<std::string>{"N44.REV"});
  // The last frame went over hero 2's portrait, whose face turned alarmed
  // after frame 5 (the ticks of frames 6 and 7 drew it into buffer 5) and
  // revived after frame 7; the last frame's own pixel lies over it.
  EXPECT_EQ(buffer(5)[(144 + 7) * 320 + game::panel_face_x[2] + 7], 207) << "frame 7 at the portrait";
  EXPECT_TRUE(portrait_is(5, 2, face_colour(2, game::face_alarmed), 7, 7));
  for (int h = 0; h < 3; ++h) EXPECT_TRUE(portrait_is(4, h, face_colour(h, game::face_sheet))) << h;
  EXPECT_TRUE(portrait_is(5, 0, face_colour(0, game::face_sheet))) << "the ticks after it redrew hero 0";
  for (const auto& h : game::party) EXPECT_EQ(h.face_timer, 0) << "the revived face stays";
}

TEST_F(PartyEffects, TheGlowSkipsOnlyHeroesWithExactlyNoHitPoints) {
  game::party[0].hit_points = -3;  // below 0: not skipped
  game::party[2].hit_points = 0;
  const int frames_before = backend->frames;
  game::apply_party_effect(12);
  EXPECT_EQ(backend->frames - frames_before, 16);
  EXPECT_EQ(glowed(), (std::set<int>{0, 1}));
}

}  // namespace
