// The cell-event interpreter on a small floor: the record's bytes, which
// record a cell runs, every kind with the cells before and after, records
// whose parameters are out of range, the two arrival halves that set the
// events off, and the data set's text form of the records.
#include "game/events/cell_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

#include "game/party/spell_effects.h"
#include "game/startup.h"
#include "tests/game/events/event_test_floor.h"
#include "tests/support/puzzle_draws.h"
#include "tools/datagen/events/event_source.h"
#include "tools/datagen/text_source.h"

namespace {

using namespace event_test;
using game::CellEvent;
using game::CellType;

// --- The record's bytes --------------------------------------------------------

TEST(CellEventRecord, TwentyLittleEndianBytesWithByteFiveUnread) {
  CellEvent e{6, 311, game::EVENT_DOORS, {3, -1, 0x1234, 0, 0, 0, 899}};
  auto b = game::encode_cell_event(e);
  const std::array<uint8_t, 20> expected = {6, 0, 0x37, 1, 17, 0, 3, 0, 0xFF, 0xFF, 0x34, 0x12, 0, 0, 0, 0, 0, 0, 0x83, 3};
  EXPECT_EQ(b, expected);
  b[5] = 0xAA;
  CellEvent back = game::decode_cell_event(b);
  EXPECT_EQ(back.floor, 6);
  EXPECT_EQ(back.cell, 311);
  EXPECT_EQ(back.kind, game::EVENT_DOORS);
  EXPECT_EQ(back.p, e.p);
}

// --- Which record runs -----------------------------------------------------------

using CellEvents = EventFloor;

TEST_F(CellEvents, TheFirstRecordOfTheFloorAndCellRunsAndNoOther) {
  const int16_t e_cell = cell_at(12, 10);
  put_record(3, record(e_cell, game::EVENT_TOGGLE_CELL, {400, 150, 0}));
  put_record(7, record(e_cell, game::EVENT_TOGGLE_CELL, {401, 150, 0}));
  put_record(1, CellEvent{5, e_cell, game::EVENT_TOGGLE_CELL, {402, 150, 0}});  // another floor
  EXPECT_EQ(game::find_cell_event(6, e_cell), 3);
  EXPECT_EQ(game::find_cell_event(6 + 256, e_cell), 3) << "the floor's low byte counts";
  EXPECT_EQ(game::find_cell_event(6, e_cell + 1), -1);
  game::run_cell_event(6, e_cell);
  EXPECT_EQ(game::floor_map[400], 150);
  EXPECT_EQ(game::floor_map[401], 0) << "the later record never runs";
  EXPECT_EQ(game::floor_map[402], 0);
  EXPECT_EQ(traced("event"), std::vector<std::string>{"6 370 0"});
  game::run_cell_event(6, e_cell + 1);
  EXPECT_EQ(traced("event").size(), 1u) << "a cell without a record does nothing";
}

TEST_F(CellEvents, RecordOneNinetyNineIsSearchedToo) {
  put_record(199, record(cell_at(3, 3), game::EVENT_TOGGLE_CELL, {400, 150, 0}));
  game::run_cell_event(6, cell_at(3, 3));
  EXPECT_EQ(game::floor_map[400], 150);
}

// --- Every kind: the record, the cells before, the cells after -------------------

using Cells = std::vector<std::pair<int16_t, CellType>>;

struct Hand {
  int16_t item = 0;
  int16_t icon = 0;
  bool operator==(const Hand&) const = default;
};

struct KindCase {
  const char* label = "";
  CellEvent e{};
  Cells before{};
  Cells after{};  // the cells that change; every other stays as it was
  Hand hand{};
  std::optional<Hand> hand_after{};  // unchanged when not given
  std::function<void()> setup{};
  std::function<void()> check{};  // what the case leaves beyond the map
  std::vector<std::string> screens{};  // the screens shown, from the trace
  std::vector<std::string> answers{};
  std::vector<std::string> effects{};  // effect animations and wipes, in order
  std::vector<std::string> sounds{};
  std::string status{};
  std::optional<int> faces{};  // every hero's expression afterwards
  int16_t face_frames = 30;     // and how long it shows
  std::optional<int16_t> party_after{};
  std::optional<int16_t> facing_after{};
  uint8_t arrival_after = game::arrival_idle;
};

constexpr int16_t E = 12 * 30 + 10;  // the event's own cell, two behind the party
constexpr int16_t A = 9 * 30 + 10;   // the cell ahead of the party
constexpr int16_t P = party_start;

CellEvent ev(uint8_t kind, std::array<int16_t, 7> p) { return record(E, kind, p); }

// Where the chest's take button is clicked (the player's y, 100, is the buttons' row).
constexpr int take_x = 60;

// Item n waits out of play with the icon and the name (name index 3).
void give_item(int n, int16_t icon, const char* name) {
  game::item_table[size_t(n)] = {6, 0, icon, 3, 1, 1};
  game::item_names[3] = {};
  std::copy_n(name, std::strlen(name), game::item_names[3].begin());
}

// The door animations the case leaves running, in record order.
std::function<void()> doors_moving(std::vector<game::DoorAnimation> expected) {
  return [expected] {
    for (size_t i = 0; i < game::door_animations.size(); ++i) {
      game::DoorAnimation want = i < expected.size() ? expected[i] : game::DoorAnimation{};
      const game::DoorAnimation& d = game::door_animations[i];
      EXPECT_EQ((std::array<int16_t, 3>{d.cell, d.motion, d.style}),
                (std::array<int16_t, 3>{want.cell, want.motion, want.style}))
          << "door record " << i;
    }
  };
}

std::vector<KindCase> kind_cases() {
  using namespace game;
  auto tick = [](uint8_t t) { return [t] { missile_tick = t; }; };
  return {
      {.label = "toggle_cell: first type becomes second",
       .e = ev(EVENT_TOGGLE_CELL, {400, 150, 0}), .before = {{400, 150}}, .after = {{400, 0}}, .sounds = {"29"}},
      {.label = "toggle_cell: any other type becomes first",
       .e = ev(EVENT_TOGGLE_CELL, {400, 150, 0}), .before = {{400, 7}}, .after = {{400, 150}}, .sounds = {"29"}},
      {.label = "rotate_cells: the four types move one place on",
       .e = ev(EVENT_ROTATE_CELLS, {401, 402, 403, 404}), .before = {{401, 1}, {402, 2}, {403, 3}, {404, 4}},
       .after = {{401, 4}, {402, 1}, {403, 2}, {404, 3}}},
      {.label = "check_cells: all three match",
       .e = ev(EVENT_CHECK_CELLS, {401, 402, 403, 5, 404, 0, 150}), .before = {{401, 5}, {402, 5}, {403, 5}, {404, 9}},
       .after = {{404, 0}}},
      {.label = "check_cells: one differs",
       .e = ev(EVENT_CHECK_CELLS, {401, 402, 403, 5, 404, 0, 150}), .before = {{401, 5}, {402, 6}, {403, 5}},
       .after = {{404, 150}}},
      {.label = "teleport: loud, with facing",
       .e = ev(EVENT_TELEPORT, {620, 4, 0}), .effects = {"effect 1", "wipe 1", "wipe 1", "effect 1"},
       .sounds = {"N3.REV"}, .faces = game::face_alarmed, .face_frames = game::sparkle_face_frames, .party_after = 620, .facing_after = 4, .arrival_after = arrival_due},
      {.label = "teleport: quiet, facing kept, no arrival",
       .e = ev(EVENT_TELEPORT, {620, 0, 1}), .party_after = 620},
      {.label = "teleport: to cell 31, the first interior cell",
       .e = ev(EVENT_TELEPORT, {31, 0, 1}), .party_after = 31},
      {.label = "missile: launched from p0 toward p1",
       .e = ev(EVENT_MISSILE, {155, 3, 2, 1, 6}),
       .check = [] {
         const Missile& m = missiles[0];
         EXPECT_EQ((std::array<int16_t, 6>{m.cell, m.direction, m.launch_flag, m.range, m.missile_class,
                                           m.carried_item}),
                   (std::array<int16_t, 6>{155, 3, 1, 6, 2, 0}));
       },
       .sounds = {"30"}},
      {.label = "chest: an item taken, the chest goes",
       .e = ev(EVENT_CHEST, {1, 20}), .before = {{E, 7}}, .after = {{E, 0}}, .hand_after = Hand{20, 44},
       .setup = [] {
         give_item(20, 44, "KELCH");
         screen_player->x = take_x;
       },
       .check = [] { EXPECT_EQ(item_table[20].cell, 2000); }, .screens = {"chest 1 20"}, .status = "KELCH",
       .faces = face_pleased, .face_frames = 1},
      {.label = "chest: the trap goes off, the chest goes",
       .e = ev(EVENT_CHEST, {2, 0}), .before = {{E, 7}}, .after = {{E, 0}},
       .setup = [] {
         screen_player->x = take_x;
         for (auto& h : party) h.hit_points = 100;
       },
       .screens = {"chest 2 0"},
       .status = "150 PUNKTE ERFAHRUNG FUER ALLE", .faces = face_hurt},
      {.label = "chest: instant, no chest shown and the cell stays",
       .e = ev(EVENT_CHEST, {3, 20}), .before = {{E, 7}}, .hand_after = Hand{20, 44},
       .setup = [] { give_item(20, 44, "KELCH"); }, .status = "KELCH"},
      {.label = "chest: walked away from, the chest stays",
       .e = ev(EVENT_CHEST, {1, 20}), .before = {{E, 7}}, .setup = [] { give_item(20, 44, "KELCH"); },
       .check = [] { EXPECT_EQ(item_table[20].cell, 0); }, .screens = {"chest 1 20"}, .faces = face_pleased,
       .face_frames = 1},
      {.label = "key_icon: the right icon, used up",
       .e = ev(EVENT_KEY_ICON, {400, 9, 0, 130}), .before = {{400, 141}}, .after = {{400, 130}},
       .hand = {5, 9}, .hand_after = Hand{0, 0}, .sounds = {"33"}, .status = "SUPER - PASST", .faces = 3},
      {.label = "key_icon: the right icon, kept",
       .e = ev(EVENT_KEY_ICON, {400, 9, 1, 130}), .before = {{400, 141}}, .after = {{400, 130}},
       .hand = {5, 9}, .sounds = {"33"}, .status = "SUPER - PASST", .faces = 3},
      {.label = "key_icon: a wrong icon",
       .e = ev(EVENT_KEY_ICON, {400, 9, 0, 130}), .before = {{400, 141}}, .hand = {5, 8},
       .status = "PASST NICHT", .faces = 2},
      {.label = "key_icon: the cell has its new type already, even with the right key",
       .e = ev(EVENT_KEY_ICON, {400, 9, 0, 130}), .before = {{400, 130}}, .hand = {5, 9},
       .status = "PASST NICHT", .faces = 2},
      {.label = "message 1: scroll",
       .e = ev(EVENT_MESSAGE, {1, 4, 2}), .screens = {"scroll 4 2"}},
      {.label = "message 2: dialog",
       .e = ev(EVENT_MESSAGE, {2, 4, 3}), .screens = {"dialog 4 3"}},
      {.label = "message 3: dialog, the party's cell cleared",
       .e = ev(EVENT_MESSAGE, {3, 4, 3, 1}), .before = {{P, 13}}, .after = {{P, 0}}, .screens = {"dialog 4 3"}},
      {.label = "message 4: dialog, the cell ahead and p5 opened, an outcome",
       .e = ev(EVENT_MESSAGE, {4, 4, 3, 11, 1, 500}), .before = {{A, 150}, {500, 150}}, .after = {{A, 0}, {500, 0}},
       .screens = {"dialog 4 3"}, .party_after = 102, .facing_after = facing_south, .arrival_after = arrival_due},
      {.label = "message 5: scene, its cell cleared first",
       .e = ev(EVENT_MESSAGE, {5, 4, 3, 12, 1, 1}), .before = {{E, 13}}, .after = {{E, 0}},
       .screens = {"scene 4 3 12 1"}},
      {.label = "message 7: scene, the cell kept",
       .e = ev(EVENT_MESSAGE, {7, 4, 3, 12, 0, 0}), .before = {{E, 13}},
       .screens = {"scene 4 3 12 0"}},
      {.label = "message 6: a yes opens",
       .e = ev(EVENT_MESSAGE, {6, 4, 3, 0, 1, 500}), .before = {{A, 150}, {500, 150}}, .after = {{A, 0}, {500, 0}},
       .setup = [] { screen_player->y = yes_y; }, .screens = {"yes_no 4 3"}, .answers = {"yes"}},
      {.label = "message 6: a no changes nothing",
       .e = ev(EVENT_MESSAGE, {6, 4, 3, 10, 1, 500}), .before = {{A, 150}, {500, 150}},
       .setup = [] { screen_player->y = no_y; }, .screens = {"yes_no 4 3"}, .answers = {"no"}},
      {.label = "message 8: view picture", .e = ev(EVENT_MESSAGE, {8, 0, 5}), .screens = {"view_picture 5"}},
      {.label = "message 8: portrait", .e = ev(EVENT_MESSAGE, {8, 1, 5}), .screens = {"portrait 5"}},
      {.label = "message 8: neither", .e = ev(EVENT_MESSAGE, {8, 2, 5})},
      {.label = "message 9: nothing", .e = ev(EVENT_MESSAGE, {9, 4, 3})},
      {.label = "toggle_three: each cell on its own",
       .e = ev(EVENT_TOGGLE_THREE, {401, 402, 403, 150, 0}), .before = {{401, 150}, {402, 0}, {403, 5}},
       .after = {{401, 0}, {402, 150}, {403, 150}}},
      {.label = "key_item: the right item, used up",
       .e = ev(EVENT_KEY_ITEM, {400, 42, 0, 0}), .before = {{400, 150}}, .after = {{400, 0}}, .hand = {42, 3},
       .hand_after = Hand{0, 0}, .sounds = {"33"}, .status = "SUPER - PASST", .faces = 3},
      {.label = "key_item: the right item, kept",
       .e = ev(EVENT_KEY_ITEM, {400, 42, 1, 0}), .before = {{400, 150}}, .after = {{400, 0}}, .hand = {42, 3},
       .sounds = {"33"}, .status = "SUPER - PASST", .faces = 3},
      {.label = "key_item: another item",
       .e = ev(EVENT_KEY_ITEM, {400, 42, 0, 0}), .before = {{400, 150}}, .hand = {41, 3}, .status = "PASST NICHT",
       .faces = 2},
      {.label = "key_item: already open, not a word",
       .e = ev(EVENT_KEY_ITEM, {400, 42, 0, 0}), .hand = {42, 3}},
      {.label = "riddle: right",
       .e = ev(EVENT_RIDDLE, {400, 160, 0, 197, 4, 7}), .before = {{400, 150}}, .after = {{400, 0}},
       .setup = [] { screen_player->type("ab"); }, .screens = {"riddle 4 7"}, .answers = {"\"AB\" 197"},
       .status = "DAS WAR RICHTIG !", .faces = 3},
      {.label = "riddle: wrong",
       .e = ev(EVENT_RIDDLE, {400, 160, 0, 197, 4, 7}), .before = {{400, 150}}, .after = {{400, 160}},
       .setup = [] { screen_player->type("BA"); }, .screens = {"riddle 4 7"}, .answers = {"\"BA\" 196"},
       .status = "DAS WAR FALSCH  !", .faces = 2},
      {.label = "riddle: wrong after it was once right changes nothing",
       .e = ev(EVENT_RIDDLE, {400, 160, 0, 197, 4, 7}), .setup = [] { screen_player->type(""); },
       .screens = {"riddle 4 7"}, .answers = {"\"\" 0"}, .status = "DAS WAR FALSCH  !", .faces = 2},
      {.label = "item_change: a matching icon takes the model's looks and walls up the cell ahead",
       .e = ev(EVENT_ITEM_CHANGE, {9, 10, 77, 1}), .after = {{A, 150}}, .hand = {5, 10}, .hand_after = Hand{5, 33},
       .setup = [] {
         item_table[5] = {6, 2000, 10, 1, 2, 3};
         item_table[77] = {0, 0, 33, 8, 4, 9};
       },
       .check = [] { EXPECT_EQ(item_table[5], (Item{6, 2000, 33, 8, 4, 9})) << "its floor and cell kept"; }},
      {.label = "item_change: another icon", .e = ev(EVENT_ITEM_CHANGE, {9, 10, 77, 1}), .hand = {5, 11}},
      {.label = "item_change: an empty hand is no item, whatever the icons",
       .e = ev(EVENT_ITEM_CHANGE, {0, 0, 77, 1})},
      {.label = "puzzle: already solved",
       .e = ev(EVENT_PUZZLE, {1, 400, 1, 2, 3}), .status = "DAS HABEN WIR SCHON ERLEDIGT !"},
      {.label = "puzzle: the slider lock solved opens its cell",
       .e = ev(EVENT_PUZZLE, {1, 400, 1, 2, 3}), .before = {{400, 150}}, .after = {{400, 0}},
       .setup = [] { test_support::give_puzzle_draws({1, 2, 3}); }, .screens = {"slider_puzzle"}, .sounds = {"28"}},
      {.label = "puzzle: the wire puzzle solved opens its cell",
       .e = ev(EVENT_PUZZLE, {2, 400}), .before = {{400, 150}}, .after = {{400, 0}},
       .setup = [] { test_support::give_puzzle_draws({0, 1, 2, 3, 4}); }, .screens = {"wire_puzzle"}},
      {.label = "puzzle: no such puzzle", .e = ev(EVENT_PUZZLE, {3, 400}), .before = {{400, 150}}},
      {.label = "push: in phase 2, the party moves and gets its step back",
       .e = ev(EVENT_PUSH, {3}), .setup = [] { missile_tick = 2; step_counter = 5; }, .party_after = P + 1,
       .arrival_after = arrival_due},
      {.label = "push: 0 pushes the way the party faces",
       .e = ev(EVENT_PUSH, {0}), .setup = tick(2), .party_after = P - 30, .arrival_after = arrival_due},
      {.label = "push: out of phase, it waits for the next frames",
       .e = ev(EVENT_PUSH, {3}), .setup = tick(1), .arrival_after = arrival_due},
      {.label = "special: then the cell cleared",
       .e = ev(EVENT_SPECIAL, {5, 1}), .before = {{E, 13}}, .after = {{E, 0}},
       .setup = [] { party_facing = facing_east; }, .screens = {"portrait 2"}, .party_after = 825},
      {.label = "special: the cell kept",
       .e = ev(EVENT_SPECIAL, {8, 0}), .before = {{E, 13}}, .facing_after = facing_west},
      {.label = "doors: toggle opens the closed and closes the open",
       .e = ev(EVENT_DOORS, {3, 401, 402, 403}), .before = {{401, 130}, {402, 139}, {403, 131}},
       .check = doors_moving({{401, 1, 1}, {402, 2, 2}}), .sounds = {"31", "31"}},
      {.label = "doors: open only opens",
       .e = ev(EVENT_DOORS, {1, 401, 402, 0}), .before = {{401, 134}, {402, 135}},
       .check = doors_moving({{402, 1, 2}}), .sounds = {"31"}},
      {.label = "doors: close only closes",
       .e = ev(EVENT_DOORS, {2, 0, 0, 401}), .before = {{401, 134}}, .check = doors_moving({{401, 2, 1}}),
       .sounds = {"31"}},
      {.label = "sound: loaded, played, the cell cleared",
       .e = ev(EVENT_SOUND, {0, 7, 1, 1}), .before = {{E, 13}}, .after = {{E, 0}}, .sounds = {"N7.REV"}},
      {.label = "sound: loaded and kept quiet", .e = ev(EVENT_SOUND, {0, 7, 0, 0}), .before = {{E, 13}}},
      {.label = "trade: an item for an item, the trader goes",
       .e = ev(EVENT_TRADE, {9, 3, 4, 5, 1, 20, 0}), .before = {{E, 124}}, .after = {{E, 0}}, .hand = {5, 9},
       .hand_after = Hand{20, 44}, .setup = [] { give_item(20, 44, "KELCH"); }, .screens = {"trade 9 3 4 5"},
       .faces = face_pleased, .face_frames = 1},
      {.label = "trade: a cell opened, the trader goes",
       .e = ev(EVENT_TRADE, {9, 3, 4, 5, 2, 400, 0}), .before = {{E, 124}, {400, 150}}, .after = {{E, 0}, {400, 0}},
       .hand = {5, 9}, .hand_after = Hand{0, 0}, .screens = {"trade 9 3 4 5"}, .faces = face_pleased,
       .face_frames = 1},
      {.label = "trade: a cell opened, the trader stays",
       .e = ev(EVENT_TRADE, {9, 3, 4, 5, 3, 400, 0}), .before = {{E, 124}, {400, 150}}, .after = {{400, 0}},
       .hand = {5, 9}, .hand_after = Hand{0, 0}, .screens = {"trade 9 3 4 5"}, .faces = face_pleased,
       .face_frames = 1},
      {.label = "trade: left, the trader stays",
       .e = ev(EVENT_TRADE, {9, 259, 4, 5, 2, 400, 0}), .before = {{E, 124}}, .hand = {5, 9},
       .setup = [] { screen_player->button = 1; }, .screens = {"trade 9 3 4 5"}, .faces = face_pleased,
       .face_frames = 1},
      {.label = "nothing: kind 13", .e = ev(13, {400, 150, 0})},
      {.label = "nothing: kind 20", .e = ev(20, {400, 150, 0})},
      {.label = "nothing: kind 27", .e = ev(27, {400, 150, 0})},
      {.label = "locked_door: the right icon unlocks",
       .e = ev(EVENT_LOCKED_DOOR, {400, 9, 0, 130}), .before = {{400, 141}}, .after = {{400, 130}}, .hand = {5, 9},
       .hand_after = Hand{0, 0}, .sounds = {"33"}, .status = "SUPER - PASST", .faces = 3},
      {.label = "locked_door: a wrong icon",
       .e = ev(EVENT_LOCKED_DOOR, {400, 9, 0, 130}), .before = {{400, 140}}, .hand = {5, 8},
       .status = "PASST NICHT", .faces = 2},
      {.label = "locked_door: already unlocked, the hand left alone",
       .e = ev(EVENT_LOCKED_DOOR, {400, 9, 0, 130}), .before = {{400, 139}}, .hand = {5, 9},
       .status = "HABEN WIR SCHON AUFGESCHLOSSEN!", .faces = 3},
      {.label = "new_monster: its cell cleared first",
       .e = ev(EVENT_NEW_MONSTER, {400, 1, 1, 30, 2, 1}), .before = {{E, 13}}, .after = {{E, 0}},
       .check = [] {
         ASSERT_EQ(monster_at[400], 1);
         const Monster& m = monster_table[1];
         EXPECT_EQ(m.floor, 6);
         EXPECT_EQ(m.cell, 400);
         EXPECT_EQ(m.hit_points, 30);
         EXPECT_EQ(m.picture_variant, 1);
         EXPECT_EQ(m.shooter, 1);
         EXPECT_EQ(m.missile_class, 2);
       }},
      {.label = "place_item: the item on p0, the event's cell cleared",
       .e = ev(EVENT_PLACE_ITEM, {400, 12}), .before = {{E, 7}}, .after = {{E, 0}},
       .check = [] {
         EXPECT_EQ(item_table[12].floor, 6);
         EXPECT_EQ(item_table[12].cell, 400);
         EXPECT_EQ(floor_item_flags[400], 1);
       }},
      {.label = "swap_cells: with the click",
       .e = ev(EVENT_SWAP_CELLS, {401, 402}), .before = {{401, 150}, {402, 7}}, .after = {{401, 7}, {402, 150}},
       .sounds = {"29"}},
      {.label = "swap_cells: no click while a digitized sound plays",
       .e = ev(EVENT_SWAP_CELLS, {401, 402}), .before = {{401, 150}, {402, 7}}, .after = {{401, 7}, {402, 150}},
       .setup = [] { lib::sb_playing.store(1); }},
      {.label = "party_effect: poison cured, then the glow over every portrait",
       .e = ev(EVENT_PARTY_EFFECT, {4}),
       .setup = [] {
         for (auto& h : party) h.poison = 7;
       },
       .check = [] {
         for (const auto& h : party) {
           EXPECT_EQ(h.poison, 0);
           EXPECT_EQ(h.face_x, face_sheet * face_column_width) << "the glow ends on the revived face";
         }
       },
       .sounds = {"N44.REV"}},
      {.label = "exchange_item: the hand's item put down, the new one given",
       .e = ev(EVENT_EXCHANGE_ITEM, {30, 0, 7}), .before = {{E, 7}}, .after = {{E, 0}}, .hand = {5, 9},
       .hand_after = Hand{30, 44},
       .setup = [] {
         item_table[5] = {6, 2000, 9, 1, 1, 1};
         item_table[30] = {3, 0, 44, 1, 1, 1};
       },
       .check = [] {
         EXPECT_EQ(item_table[5].floor, 6);
         EXPECT_EQ(item_table[5].cell, P);
         EXPECT_EQ(floor_item_flags[size_t(P)], 1);
         EXPECT_EQ(item_table[30].floor, 3) << "a carried item keeps its floor";
         EXPECT_EQ(item_table[30].cell, 2000);
       }},
      {.label = "exchange_item: an empty hand puts nothing down and still gets the item",
       .e = ev(EVENT_EXCHANGE_ITEM, {30, 0, 7}), .before = {{E, 8}}, .hand_after = Hand{30, 44},
       .setup = [] { item_table[30] = {3, 0, 44, 1, 1, 1}; },
       .check = [] {
         EXPECT_EQ(item_table[30].cell, 2000);
         EXPECT_EQ(floor_item_flags[size_t(P)], 0);
       }},
  };
}

TEST_F(CellEvents, EveryKindOnTheSmallFloor) {
  for (const KindCase& c : kind_cases()) {
    SCOPED_TRACE(c.label);
    reset_floor();
    lib::sb_playing.store(0);
    forget_trace();
    for (auto [cell, t] : c.before) game::floor_map[size_t(cell)] = t;
    game::compute_view_slots();
    game::hand_item = c.hand.item;
    game::hand_item_icon = c.hand.icon;
    if (c.setup) c.setup();
    game::FloorMap expected = game::floor_map;
    for (auto [cell, t] : c.after) expected[size_t(cell)] = t;
    const uint16_t steps_before = game::step_counter;

    put_record(0, c.e);
    game::run_cell_event(floor_number, c.e.cell);
    lib::sb_playing.store(0);

    for (int cell = 0; cell < game::cells_per_floor; ++cell)
      EXPECT_EQ(int(game::floor_map[size_t(cell)]), int(expected[size_t(cell)])) << "cell " << cell;
    EXPECT_EQ(traced("event"), std::vector<std::string>{"6 370 " + std::to_string(int(c.e.kind))});
    EXPECT_EQ(traced("screen"), c.screens);
    EXPECT_EQ(traced("answer"), c.answers);
    EXPECT_EQ(effects(), c.effects);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(status(), c.status);
    if (c.faces) {
      EXPECT_EQ(faces(), std::vector<int>(3, *c.faces));
      EXPECT_EQ(game::party[0].face_timer, c.face_frames);
    } else {
      EXPECT_EQ(game::party[0].face_timer, 0) << "no face shown";
    }
    EXPECT_EQ((Hand{game::hand_item, game::hand_item_icon}), c.hand_after.value_or(c.hand));
    EXPECT_EQ(game::party_cell, c.party_after.value_or(P));
    EXPECT_EQ(game::party_facing, c.facing_after.value_or(game::facing_north));
    EXPECT_EQ(game::arrival_flag, c.arrival_after);
    if (c.check) c.check();
    if (c.e.kind == game::EVENT_PUSH && c.party_after) {
      EXPECT_EQ(game::step_counter, steps_before == 0 ? 0 : steps_before - 1);
    }
  }
}

// A table's numbers make file names: one too long for a plain name opens
// nothing (never the file of a shorter name), one that fits opens just that.
TEST_F(CellEvents, FileNumbersFromTheTableNeverNameAnotherFile) {
  folder->put("NSC-3276.PEM", std::vector<uint8_t>(300, 9));
  folder->put("N-3276.REV", clip(300));
  const std::vector<uint8_t> slot_before = platform::ems::page_contents(uint16_t(lib::ems_handle), 1);
  struct Case {
    game::CellEvent e;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {record(E, game::EVENT_SCENERY_BANK, {-32768, 1}), {"NSC-32768.PEM missing"}},
      {record(E, game::EVENT_SOUND, {0, -32768, 1, 0}), {"N-32768.REV missing"}},
      {record(E, game::EVENT_SOUND, {0, 32767, 1, 0}), {"N32767.REV missing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.e.kind));
    put_record(0, c.e);
    forget_trace();
    game::run_cell_event(6, E);
    EXPECT_EQ(traced("open"), c.opened);
    EXPECT_TRUE(sounds().empty()) << "nothing to play";
  }
  EXPECT_EQ(platform::ems::page_contents(uint16_t(lib::ems_handle), 1), slot_before) << "the bank's slot kept its bank";
  game::slot_bank_numbers.fill(0);
}

TEST_F(CellEvents, KindsWithStateBeyondTheMap) {
  // A puzzle finds its values in text line 0, and the lock leaves them there.
  game::floor_map[400] = 150;
  test_support::give_puzzle_draws({2, 3, 4});
  put_record(0, record(E, game::EVENT_PUZZLE, {1, 400, 2, 3, 4, 0x105, 'Z'}));
  game::run_cell_event(6, E);
  EXPECT_STREQ(lib::text_line(0), "\x02\x03\x04\x05Z---");
  EXPECT_EQ(game::floor_map[400], 0) << "the lock stood at its combination at once";

  // A sound already in the swap slot is not read again.
  put_record(0, record(E, game::EVENT_SOUND, {0, 7, 1, 0}));
  game::run_cell_event(6, E);
  EXPECT_EQ(game::swap_sound_number, 7);
  forget_trace();
  game::run_cell_event(6, E);
  EXPECT_EQ(sounds(), std::vector<std::string>{"N7.REV"});
  EXPECT_EQ(traced("open"), std::vector<std::string>{}) << "N7.REV stays in the slot";

  // A scenery bank is read into its slot once.
  game::slot_bank_numbers.fill(0);
  put_record(0, record(E, game::EVENT_SCENERY_BANK, {7, 1}));
  forget_trace();
  game::run_cell_event(6, E);
  game::run_cell_event(6, E);
  EXPECT_EQ(game::slot_bank_numbers[1], 7);
  EXPECT_EQ(traced("open"), std::vector<std::string>{"NSC7.PEM missing"});
  game::slot_bank_numbers.fill(0);

  // A yes leaves the answer cleared.
  screen_player->y = yes_y;
  put_record(0, record(E, game::EVENT_MESSAGE, {6, 4, 3}));
  game::run_cell_event(6, E);
  EXPECT_EQ(lib::text_tilde_flag, 0);
}

// --- Records out of range do nothing ------------------------------------------------

TEST_F(CellEvents, ARecordWithAParameterOutOfRangeDoesNothingAndSaysSo) {
  struct Case {
    const char* label;
    CellEvent e;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"a cell past the floor", ev(game::EVENT_TOGGLE_CELL, {900, 150, 0}), "p0 = 900"},
      {"a negative cell", ev(game::EVENT_SWAP_CELLS, {401, -1}), "p1 = -1"},
      {"a type past a byte", ev(game::EVENT_TOGGLE_CELL, {400, 150, 256}), "p2 = 256"},
      {"a teleport onto the border", ev(game::EVENT_TELEPORT, {30, 0, 1}), "p0 = 30"},
      {"a teleport onto the last cell", ev(game::EVENT_TELEPORT, {899, 0, 1}), "p0 = 899"},
      {"a teleport onto the bottom row", ev(game::EVENT_TELEPORT, {898, 0, 1}), "p0 = 898"},
      {"a teleport into the east border", ev(game::EVENT_TELEPORT, {59, 0, 1}), "p0 = 59"},
      {"a facing past south", ev(game::EVENT_TELEPORT, {620, 5, 1}), "p1 = 5"},
      {"a missile from the border", ev(game::EVENT_MISSILE, {15, 4, 1, 1, 5}), "p0 = 15"},
      {"a missile direction 0", ev(game::EVENT_MISSILE, {155, 0, 1, 1, 5}), "p1 = 0"},
      {"a push direction 5", ev(game::EVENT_PUSH, {5}), "p0 = 5"},
      {"an item 300", ev(game::EVENT_PLACE_ITEM, {400, 300}), "p1 = 300"},
      {"an item 0 given", ev(game::EVENT_EXCHANGE_ITEM, {0, 0, 7}), "p0 = 0"},
      {"a chest with no item to take", ev(game::EVENT_CHEST, {1, 0}), "p1 = 0"},
      {"an EMS slot 40", ev(game::EVENT_SCENERY_BANK, {7, 40}), "p1 = 40"},
      {"a key kept by 2", ev(game::EVENT_KEY_ITEM, {400, 42, 2, 0}), "p2 = 2"},
      {"a message opening a cell off the floor", ev(game::EVENT_MESSAGE, {4, 1, 1, 0, 1, 1000}), "p5 = 1000"},
      {"a door off the floor", ev(game::EVENT_DOORS, {3, 401, 950, 0}), "p2 = 950"},
      {"a trade reward item 0", ev(game::EVENT_TRADE, {9, 1, 1, 1, 1, 0, 0}), "p5 = 0"},
      {"a trade reward cell off the floor", ev(game::EVENT_TRADE, {9, 1, 1, 1, 2, -5, 0}), "p5 = -5"},
      {"a puzzle cell off the floor", ev(game::EVENT_PUZZLE, {1, 900}), "p1 = 900"},
      {"a monster off the floor", ev(game::EVENT_NEW_MONSTER, {-30, 0, 0, 10, 1, 0}), "p0 = -30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reset_floor();
    forget_trace();
    game::floor_map[size_t(E)] = 13;
    const game::FloorMap before = game::floor_map;
    put_record(4, c.e);
    testing::internal::CaptureStderr();
    game::run_cell_event(floor_number, E);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(game::floor_map, before);
    EXPECT_EQ(game::party_cell, P);
    EXPECT_EQ(game::arrival_flag, game::arrival_idle);
    EXPECT_TRUE(traced("event").empty()) << "a refused record does not run";
    EXPECT_TRUE(traced("screen").empty());
    EXPECT_NE(err.find("floor 6 event record 4"), std::string::npos) << err;
    EXPECT_NE(err.find(c.why), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

TEST_F(CellEvents, APushTowardTheBorderNeverLeavesTheInterior) {
  game::party_cell = cell_at(1, 10);
  game::missile_tick = 2;
  put_record(2, record(E, game::EVENT_PUSH, {game::facing_north}));
  testing::internal::CaptureStderr();
  game::run_cell_event(floor_number, E);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(game::party_cell, cell_at(1, 10));
  EXPECT_EQ(game::arrival_flag, game::arrival_idle) << "no waiting for a push that cannot happen";
  EXPECT_NE(err.find("floor 6 event record 2"), std::string::npos) << err;
  // The same square pushing along the border row's inside is fine.
  put_record(2, record(E, game::EVENT_PUSH, {game::facing_east}));
  game::run_cell_event(floor_number, E);
  EXPECT_EQ(game::party_cell, cell_at(1, 11));
}

TEST_F(CellEvents, AnItemThrownOntoAPlateSetsItsEventOffOnce) {
  // A plate before a wall; its event is a loud teleport, whose world tick
  // moves the missiles again at once.
  const int16_t plate = cell_at(5, 10);
  game::floor_map[size_t(plate)] = game::cell_type::pressure_plate;
  game::floor_map[size_t(plate - 30)] = 150;
  game::item_table[5] = {6, 2000, 9, 1, 1, 1};
  put_record(0, record(plate, game::EVENT_TELEPORT, {cell_at(20, 20), 0, 0}));
  ASSERT_TRUE(game::launch_missile(plate, game::facing_north, 1, 7, game::thrown_item_class, 5));
  game::missile_tick = 2;
  game::update_missiles();
  EXPECT_EQ(traced("event"), std::vector<std::string>{"6 160 3"});
  EXPECT_EQ(game::missiles[0].cell, 0);
  EXPECT_EQ(game::item_table[5].cell, plate);
  EXPECT_EQ(game::party_cell, cell_at(20, 20));
}

// --- The arrival halves that set the squares off ---------------------------------------

TEST_F(CellEvents, LeavingSquaresRunInTheFirstHalfEnteringOnesInTheSecond) {
  struct Case {
    CellType type;
    bool on_leaving;
  };
  for (Case c : {Case{10, true}, Case{12, true}, Case{13, false}, Case{101, false}, Case{111, false},
                 Case{0, false}, Case{7, false}}) {
    SCOPED_TRACE(int(c.type));
    reset_floor();
    forget_trace();
    game::floor_map[size_t(P)] = c.type;
    put_record(0, record(P, game::EVENT_TOGGLE_CELL, {400, 150, 0}));
    game::compute_view_slots();
    game::arrival_flag = game::arrival_due;
    game::run_first_arrival_half();
    const size_t after_first = traced("event").size();
    game::run_second_arrival_half();
    const size_t after_second = traced("event").size();
    game::run_first_arrival_half();
    game::run_second_arrival_half();
    const bool fires = c.type != 0 && c.type != 7;
    EXPECT_EQ(after_first, c.on_leaving ? 1u : 0u);
    EXPECT_EQ(after_second, fires ? 1u : 0u);
    EXPECT_EQ(traced("event").size(), after_second) << "once per arrival";
  }
}

// --- The data set's text form -----------------------------------------------------------

TEST(EventSource, ReadableLinesBecomeTheRecords) {
  const std::string text =
      "# a lever opens two doors\n"
      "5,7 doors mode=toggle door1=6,7 door2=150   # and a comment\n"
      "\n"
      "12,10 teleport to=20,20 facing=south quiet=yes\n"
      "12,11 riddle cell=3,3 wrong=150 right=0 answer=\"AB\" file=4 record=2\n"
      "12,12 view_picture picture=5\n"
      "12,13 push direction=ahead\n";
  auto records = datagen::events::parse_floor_events(text, 6, "floor06.txt");
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0].floor, 6);
  EXPECT_EQ(records[0].cell, 157);
  EXPECT_EQ(records[0].kind, game::EVENT_DOORS);
  EXPECT_EQ(records[0].p, (std::array<int16_t, 7>{3, 187, 150, 0, 0, 0, 0}));
  EXPECT_EQ(records[1].p, (std::array<int16_t, 7>{620, 4, 1, 0, 0, 0, 0}));
  EXPECT_EQ(records[2].p, (std::array<int16_t, 7>{93, 150, 0, 197, 4, 2, 0}));
  EXPECT_EQ(records[3].kind, game::EVENT_MESSAGE);
  EXPECT_EQ(records[3].p, (std::array<int16_t, 7>{8, 0, 5, 0, 0, 0, 0}));
  EXPECT_EQ(records[4].p[0], 0);

  auto table = datagen::events::encode_event_table(records);
  ASSERT_EQ(table.size(), 4000u);
  EXPECT_EQ(game::decode_cell_event(std::span<const uint8_t, 20>(table.data() + 20, 20)).cell, 370);
  auto unused = game::decode_cell_event(std::span<const uint8_t, 20>(table.data() + 5 * 20, 20));
  EXPECT_EQ(unused.floor, game::no_floor) << "the rest never matches";
}

TEST(EventSource, MistakesNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"5,7 lever mode=open\n", "floor06.txt:1: unknown kind lever"},
      {"\n5,7 doors mood=open\n", "floor06.txt:2: doors has no parameter mood"},
      {"5,7 doors mode=ajar\n", "no value of mode"},
      {"5,7 teleport to=0,5\n", "to = 5 is out of the game's range"},
      {"5,7 toggle_cell cell=3,3 second=300\n", "second = 300"},
      {"5,7 special number=5\n5,7 special number=6\n", "floor06.txt:2: a second record for the same cell"},
      {"30,1 special number=5\n", "the event's cell as ROW,COLUMN"},
      {"5,7\n", "the kind is missing"},
      {"5,7 sound p0=1\n", "sound has no parameter p0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      datagen::events::parse_floor_events(c.text, 6, "floor06.txt");
      ADD_FAILURE() << "accepted";
    } catch (const datagen::SourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  std::string full;
  for (int i = 0; i < 200; ++i) full += std::to_string(1 + i / 28) + "," + std::to_string(1 + i % 28) + " nothing\n";
  EXPECT_THROW(datagen::events::parse_floor_events(full, 6, "floor06.txt"), datagen::SourceError)
      << "record 199 belongs to the conversations";
}

}  // namespace
