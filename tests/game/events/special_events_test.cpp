// The special events and scripted outcomes on the small event floor: every
// entry with the party, the map and the exit code before and after, the
// fleeing figure's runs, the pictures of the party's doom with the waits for
// the heroes' cries (also on a card that never signals their end), and the
// dark palette and its undoing.
#include "game/events/special_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "game/view/floor_graphics.h"
#include "game/world/world_tick.h"
#include "lib/music.h"
#include "lib/pictures.h"
#include "platform/cpu.h"
#include "platform/sound_card.h"
#include "platform/vga.h"
#include "tests/game/events/event_test_floor.h"
#include "tools/datagen/canvas.h"
#include "tools/datagen/picture_writers.h"

namespace {

using namespace event_test;
using game::CellType;

using Cells = std::vector<std::pair<int16_t, CellType>>;

struct EntryCase;

class SpecialEvents : public EventFloor {
 protected:
  void check_entries(const std::vector<EntryCase>& cases, void (*run)(int), const char* word);

  void SetUp() override {
    EventFloor::SetUp();
    game::exit_code = 0;
    game::party_facing = game::facing_east;
    game::last_sound_request = -1;
  }
  void TearDown() override {
    game::exit_code = 0;
    EventFloor::TearDown();
  }

  uint64_t now_ms() const { return backend->clock_ns / 1000000; }

  // A raw full screen of one colour.
  static std::vector<uint8_t> plain_picture(uint8_t colour) { return std::vector<uint8_t>(64000, colour); }
  static uint8_t screen_pixel(int x, int y) {
    return lib::surface_base(lib::surface_segment(lib::BUFFER_SCREEN))[y * 320 + x];
  }
  std::vector<std::string> opened() const {
    std::vector<std::string> out;
    for (const auto& s : traced("open")) out.push_back(s.substr(0, s.find(' ')));
    return out;
  }
};

// --- Every entry -----------------------------------------------------------------

struct EntryCase {
  const char* label = "";
  int number = 0;
  Cells before{};
  Cells after{};  // the cells that change
  std::vector<std::string> screens{};  // the screens shown, from the trace
  std::vector<std::string> effects{};  // the effect animations shown
  int struck = 0;                      // heroes the case hurts (each of them dies: 20 hit points)
  std::optional<int16_t> party_after{};
  std::optional<int16_t> facing_after{};  // east, as every case starts, when not given
  uint8_t arrival_after = game::arrival_idle;
  int16_t exit_after = 0;
  int ticks = 0;  // world ticks, each followed by a frame shown
  std::string status{};
  std::vector<std::string> sounds{};
  int min_ms = 0;
};

std::vector<EntryCase> special_cases() {
  using namespace game;
  return {
      {.label = "1: the blast on a random hero (the floor holds no hurt cry)", .number = 1,
       .effects = {"effect 2"}, .struck = 1, .ticks = 9},
      {.label = "5: the lord's portrait, then back on the start cell facing north, no arrival",
       .number = 5, .screens = {"portrait 2"}, .party_after = 825, .facing_after = facing_north},
      {.label = "8: the party turned west", .number = 8, .facing_after = facing_west},
      {.label = "50: west, and the exit code that ends the game", .number = 50, .facing_after = facing_west,
       .exit_after = 222},
      {.label = "50 by its low byte", .number = 256 + 50, .facing_after = facing_west, .exit_after = 222},
      {.label = "20: the figure flees three cells and leaves an event square",
       .number = 20, .before = {{69, 123}, {70, 13}}, .after = {{69, 0}, {67, 13}, {66, 123}}, .ticks = 3,
       .status = "IHR WERDET MICH NIE ERREICHEN", .sounds = {"N18.REV"}, .min_ms = 1200},
      {.label = "21: from 66 on to 63, an event square on 64",
       .number = 21, .before = {{66, 123}, {67, 13}}, .after = {{66, 0}, {64, 13}, {63, 123}}, .ticks = 3,
       .status = "IHR WERDET MICH NIE ERREICHEN", .sounds = {"N18.REV"}, .min_ms = 1200},
      {.label = "22: the last two cells, then the figure is gone",
       .number = 22, .before = {{63, 123}, {64, 13}}, .after = {{63, 0}}, .ticks = 2,
       .status = "IHR WERDET MICH NIE ERREICHEN", .sounds = {"N18.REV"}, .min_ms = 800},
      {.label = "0: nothing", .number = 0},
      {.label = "2: nothing", .number = 2},
      {.label = "11: nothing", .number = 11},
      {.label = "19: nothing", .number = 19},
      {.label = "23: nothing", .number = 23},
      {.label = "51: nothing", .number = 51},
      {.label = "255: nothing", .number = 255},
      {.label = "a number whose low byte has no entry: nothing", .number = 0x1400},
  };
}

std::vector<EntryCase> outcome_cases() {
  using namespace game;
  return {
      {.label = "1: a closed door on 278, 368 opened", .number = 1, .before = {{278, 150}, {368, 125}},
       .after = {{278, 130}, {368, 0}}},
      {.label = "10: onto 356 facing south, no arrival", .number = 10, .party_after = 356,
       .facing_after = facing_south},
      {.label = "11: onto 102 facing south, the arrival rules due", .number = 11, .party_after = 102,
       .facing_after = facing_south, .arrival_after = arrival_due},
      {.label = "11 by its low byte", .number = 512 + 11, .party_after = 102, .facing_after = facing_south,
       .arrival_after = arrival_due},
      {.label = "0: nothing", .number = 0},
      {.label = "2: nothing", .number = 2},
      {.label = "50: nothing", .number = 50},
  };
}

// Runs each case from a fresh floor, the party facing east, and compares
// everything an entry may change.
void SpecialEvents::check_entries(const std::vector<EntryCase>& cases, void (*run)(int), const char* word) {
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.label);
    reset_floor();
    forget_trace();
    game::party_facing = game::facing_east;
    game::exit_code = 0;
    game::status_message = {};
    game::schedule_tick = 0;
    for (auto [cell, type] : c.before) game::floor_map[size_t(cell)] = type;
    game::FloorMap expected = game::floor_map;
    for (auto [cell, type] : c.after) expected[size_t(cell)] = type;
    const uint8_t ticks_before = game::schedule_tick;
    const int frames_before = backend->frames;
    const uint64_t ms_before = now_ms();

    run(c.number);

    for (int cell = 0; cell < game::cells_per_floor; ++cell)
      EXPECT_EQ(int(game::floor_map[size_t(cell)]), int(expected[size_t(cell)])) << "cell " << cell;
    EXPECT_EQ(traced(word), std::vector<std::string>{std::to_string(c.number & 0xFF)});
    EXPECT_EQ(traced("screen"), c.screens);
    EXPECT_EQ(effects(), c.effects);
    EXPECT_EQ(game::party_cell, c.party_after.value_or(party_start));
    EXPECT_EQ(game::party_facing, c.facing_after.value_or(game::facing_east));
    EXPECT_EQ(game::arrival_flag, c.arrival_after);
    EXPECT_EQ(game::exit_code, c.exit_after);
    EXPECT_EQ(uint8_t(game::schedule_tick - ticks_before), c.ticks);
    EXPECT_EQ(backend->frames - frames_before, c.ticks) << "buffer 5 shown after each tick";
    EXPECT_EQ(status(), c.status);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_GE(now_ms() - ms_before, uint64_t(c.min_ms)) << "400 ms after each step";
    EXPECT_EQ(std::count_if(game::party.begin(), game::party.end(), [](const auto& h) { return h.hit_points == 0; }),
              c.struck);
    EXPECT_EQ(std::count_if(game::party.begin(), game::party.end(), [](const auto& h) { return h.hit_points == 20; }),
              3 - c.struck)
        << "the others not hurt";
  }
}

TEST_F(SpecialEvents, EveryEntryOfTheSpecialEvents) {
  check_entries(special_cases(), &game::run_special_event, "special");
}

TEST_F(SpecialEvents, EveryEntryOfTheScriptedOutcomes) {
  check_entries(outcome_cases(), &game::apply_scripted_outcome, "outcome");
}

}  // namespace

namespace {

// --- The party's doom ------------------------------------------------------------------

class Doom : public SpecialEvents {
 protected:
  void SetUp() override {
    SpecialEvents::SetUp();
    for (int n = 0; n < 7; ++n) folder->put("NE" + std::to_string(n) + ".PIC", plain_picture(uint8_t(100 + n)));
    // The cries: 1100 samples, 99 ms for a man and 78 ms for a woman at the
    // rates the card plays (11111 and 14085 Hz).
    for (int16_t slot : {int16_t(26), int16_t(27)}) {
      folder->put("CRY.REV", clip(1128));
      game::load_sound_slot(slot, 0, "CRY.REV");
    }
    game::party[1].sex = 1;
    forget_trace();
  }

  // The NE pictures in the order they were read.
  std::vector<std::string> pictures_read() const {
    std::vector<std::string> out;
    for (const auto& name : opened())
      if (name.rfind("NE", 0) == 0) out.push_back(name);
    return out;
  }
};

const std::vector<std::string> doom_order = {"NE0.PIC", "NE1.PIC", "NE2.PIC", "NE3.PIC", "NE4.PIC",
                                             "NE5.PIC", "NE6.PIC", "NE6.PIC", "NE5.PIC", "NE4.PIC"};

TEST_F(Doom, SevenPicturesThenEachHeroFallsWithAPictureOfHisOwn) {
  const int frames_before = backend->frames;
  const uint64_t start = now_ms();
  game::run_special_event(7);
  EXPECT_EQ(pictures_read(), doom_order);
  EXPECT_EQ(backend->frames - frames_before, 10) << "each picture copied to the screen";
  EXPECT_EQ(screen_pixel(0, 0), 104) << "NE4 last";
  EXPECT_EQ(screen_pixel(319, 199), 104);
  for (const auto& h : game::party) {
    EXPECT_EQ(h.hit_points, 0);
    EXPECT_EQ(h.face_x, game::face_dead * game::face_column_width);
  }
  EXPECT_FALSE(game::party_has_living_hero()) << "the next frame runs the game over";
  // Each cry is heard to its end before the next blow: three cries, each
  // after the one before has ended.
  EXPECT_EQ(sounds(), (std::vector<std::string>{"27", "26", "27"}));
  EXPECT_EQ(traced("sound_end"), (std::vector<std::string>{"done", "done", "done"}));
  const uint64_t took = now_ms() - start;
  EXPECT_GE(took, 250u) << "each cry heard to its end: 78, 99 and 78 ms at the rates the card plays";
  EXPECT_LT(took, 3u * 100u) << "the waits end with the sounds";
}

TEST_F(Doom, SixSparklesFirstThenAllOfSeven) {
  game::run_special_event(6);
  EXPECT_EQ(effects(), std::vector<std::string>{"effect 3"});
  std::vector<std::string> sparkle_then_doom = {"NEX4.PIC"};
  sparkle_then_doom.insert(sparkle_then_doom.end(), doom_order.begin(), doom_order.end());
  EXPECT_EQ(pictures_read(), sparkle_then_doom);
  EXPECT_FALSE(game::party_has_living_hero());
}

TEST_F(Doom, ABlowPassedOnFromTheDeadStillKillsEveryone) {
  game::party[1].hit_points = 0;
  game::party[2].hit_points = 900;  // survives one blow, not two
  game::run_special_event(7);
  EXPECT_FALSE(game::party_has_living_hero());
  EXPECT_EQ(pictures_read(), doom_order);
}

TEST_F(Doom, TheWaitForACryEndsEvenWhenTheCardNeverSaysSo) {
  // The card's line masked as each block starts: its end is never signalled.
  platform::sound_card::set_block_hook([](const platform::sound_card::Block&) {
    platform::cpu::outp(0x21, uint8_t(platform::cpu::inp(0x21) | (1 << lib::sb_irq.load())));
  });
  const uint64_t start = now_ms();
  game::run_special_event(7);
  platform::sound_card::set_block_hook(nullptr);
  const uint64_t took = now_ms() - start;
  EXPECT_EQ(lib::sb_playing.load(), 1) << "the first cry never ended";
  EXPECT_EQ(sounds(), std::vector<std::string>{"27"}) << "no cry cuts a sound that plays";
  EXPECT_GE(took, 78u + 1000u) << "its length and a second";
  EXPECT_LT(took, 78u + 1000u + 50u) << "and no more: the waits after it know it is long over";
  EXPECT_EQ(pictures_read(), doom_order);
  EXPECT_FALSE(game::party_has_living_hero());
}

// --- The fleeing figure's sound ------------------------------------------------------------

TEST_F(SpecialEvents, TheFigureReadsItsSoundOnlyWhenTheSwapSlotHoldsAnother) {
  game::run_special_event(20);
  EXPECT_EQ(game::swap_sound_number, 18);
  EXPECT_EQ(opened(), std::vector<std::string>{"N18.REV"});
  forget_trace();
  game::run_special_event(21);
  EXPECT_EQ(opened(), std::vector<std::string>{}) << "held already";
  EXPECT_EQ(sounds(), std::vector<std::string>{"N18.REV"}) << "and played again";
}

TEST_F(SpecialEvents, TheFigureFleesAlongARowThePartyCanFollow) {
  // The chase as the records set it off: each run starts from the event
  // square the one before left, and the party walks onto the cells freed.
  game::floor_map[69] = 123;
  game::floor_map[70] = game::cell_type::entering_event;
  put_record(0, record(70, game::EVENT_SPECIAL, {20, 1}));
  put_record(1, record(67, game::EVENT_SPECIAL, {21, 1}));
  put_record(2, record(64, game::EVENT_SPECIAL, {22, 1}));
  std::vector<int16_t> figure_at;
  auto where = [] {
    for (int16_t c = 61; c <= 70; ++c)
      if (game::floor_map[size_t(c)] == 123) return c;
    return int16_t(0);
  };
  for (int16_t cell = 70; cell >= 61; --cell) {
    ASSERT_TRUE(game::party_may_enter(game::floor_map[size_t(cell)])) << cell;
    game::party_cell = cell;
    if (game::floor_map[size_t(cell)] == game::cell_type::entering_event) game::run_cell_event(floor_number, cell);
    figure_at.push_back(where());
  }
  EXPECT_EQ(figure_at, (std::vector<int16_t>{66, 66, 66, 63, 63, 63, 0, 0, 0, 0}));
  EXPECT_EQ(traced("special"), (std::vector<std::string>{"20", "21", "22"}));
  for (int16_t c = 61; c <= 70; ++c) EXPECT_EQ(game::floor_map[size_t(c)], 0) << c;
}

// --- The palettes -------------------------------------------------------------------------------

TEST_F(SpecialEvents, NineDarkensTheScreenAndTenBringsTheFloorsPaletteBack) {
  lib::Palette dark{}, kit{};
  for (size_t i = 0; i < dark.size(); ++i) {
    dark[i] = uint8_t(i % 16);
    kit[i] = uint8_t(20 + i % 40);
  }
  folder->put("NDPAL1.PAL", datagen::palette_file(dark));
  const datagen::Canvas walls(320, 200, 3);
  folder->put(game::wall_kit_stem(1, floor_number) + ".MCP", datagen::mcp_picture_file(walls, kit));
  folder->put(game::wall_kit_stem(2, floor_number) + ".MCP", datagen::mcp_picture_file(walls, kit));

  game::run_special_event(9);
  EXPECT_EQ(platform::vga::dac(), dark);
  EXPECT_EQ(lib::palette_loaded, dark);

  forget_trace();
  game::run_special_event(10);
  EXPECT_EQ(platform::vga::dac(), kit);
  EXPECT_EQ(opened(), (std::vector<std::string>{game::wall_kit_stem(1, floor_number) + ".MCP",
                                                game::wall_kit_stem(2, floor_number) + ".MCP"}));
}

TEST_F(SpecialEvents, NineWithoutItsPaletteFileLeavesTheColoursAlone) {
  lib::Palette before{};
  before.fill(33);
  lib::palette_loaded = before;
  lib::apply_palette();
  game::run_special_event(9);
  EXPECT_EQ(platform::vga::dac(), before);
}

}  // namespace
