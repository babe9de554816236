// Clicks into the view on the cell ahead: each target with its zone and
// what it does, the lever's positions, the rolling wall's track, and the
// faces of the wall that answer.
#include "game/events/clicks_ahead.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/game/events/event_test_floor.h"

namespace {

using namespace event_test;
using game::CellType;
using Cells = std::vector<std::pair<int16_t, CellType>>;

constexpr int16_t P = party_start;  // facing north
constexpr int16_t A = P - 30;       // the cell ahead
constexpr int16_t A2 = P - 60;      // two ahead

struct ClickCase {
  const char* label = "";
  CellType ahead = 0;
  int x = 0, y = 0;
  std::function<void()> setup{};
  bool taken = true;
  Cells after{};  // the cells that change
  std::string status{};
  std::vector<std::string> sounds{};
  game::DoorAnimation doors{};  // the first door animation afterwards
  size_t events = 0;  // records run
  uint8_t arrival = game::arrival_idle;
  std::optional<int> faces{};
};

class ClicksAhead : public EventFloor {
 protected:
  // A record at the cell ahead that opens cell 400, to see the event run.
  void put_ahead_event() {
    game::floor_map[400] = 150;
    put_record(0, record(A, game::EVENT_TOGGLE_CELL, {400, 150, 0}));
  }
  bool click(CellType ahead, int x, int y) {
    game::floor_map[size_t(A)] = ahead;
    game::compute_view_slots();
    return game::click_view_at(x, y);
  }
};

std::vector<ClickCase> click_cases() {
  using namespace game;
  auto monster_ahead = [] { monster_at[size_t(A)] = 3; };
  auto hand = [](int16_t item, int16_t icon) {
    return [=] {
      hand_item = item;
      hand_item_icon = icon;
      item_table[size_t(item)] = {6, 2000, icon, 30, 0, 0};
    };
  };
  return {
      {.label = "object 123, top left of its zone", .ahead = 123, .x = 103, .y = 23, .after = {{400, 0}},
       .sounds = {"29"}, .events = 1},
      {.label = "object 124, bottom right of its zone", .ahead = 124, .x = 159, .y = 95, .after = {{400, 0}},
       .sounds = {"29"}, .events = 1},
      {.label = "object 123, just outside", .ahead = 123, .x = 102, .y = 60, .taken = false},
      {.label = "rolling wall onto floor", .ahead = 198, .x = 57, .y = 10, .after = {{A, 0}, {A2, 198}},
       .sounds = {"N22.REV"}},
      {.label = "rolling wall blocked", .ahead = 198, .x = 182, .y = 100,
       .setup = [] { floor_map[size_t(A2)] = 7; }, .status = "ROLLWAND IST BLOCKIERT", .faces = face_alarmed},
      {.label = "rolling wall, outside its zone", .ahead = 198, .x = 183, .y = 50, .taken = false},
      // The figure's scene itself: tests/game/events/conversations_test.cpp.
      {.label = "figure with nobody to talk to there", .ahead = 122, .x = 130, .y = 60},
      {.label = "figure, outside the object zone", .ahead = 122, .x = 160, .y = 60, .taken = false},
      {.label = "floor object", .ahead = 7, .x = 105, .y = 94, .after = {{400, 0}}, .sounds = {"29"}, .events = 1},
      {.label = "floor object with a monster on it", .ahead = 7, .x = 140, .y = 52, .setup = monster_ahead,
       .status = "DU KOMMST NICHT RAN"},
      {.label = "floor object, above its zone", .ahead = 7, .x = 120, .y = 51, .taken = false},
      {.label = "fountain refills an empty flask", .ahead = 166, .x = 115, .y = 50, .setup = hand(5, 11),
       .sounds = {"N2.REV"}},
      {.label = "fountain takes the click whatever the hand holds", .ahead = 166, .x = 110, .y = 66,
       .setup = hand(5, 3)},
      {.label = "fountain seen from its other side", .ahead = 165, .x = 115, .y = 50, .taken = false},
      {.label = "lever", .ahead = 216, .x = 109, .y = 39, .after = {{A, 220}, {400, 0}}, .sounds = {"29", "28"},
       .events = 1, .arrival = arrival_due},
      {.label = "lever seen from its other side", .ahead = 215, .x = 120, .y = 45, .taken = false},
      {.label = "jammed lever", .ahead = 228, .x = 134, .y = 53,
       .setup = [] {
         floor_map[size_t(P)] = 18;
         floor_map[400] = 0;
         put_record(0, record(A, EVENT_NONE));
       },
       .status = "HMM.. KLEMMT", .events = 1, .arrival = arrival_due},
      {.label = "switch", .ahead = 152, .x = 113, .y = 41, .after = {{A, 156}, {400, 0}}, .sounds = {"29", "29"},
       .events = 1, .arrival = arrival_due},
      {.label = "switch back", .ahead = 156, .x = 127, .y = 49, .after = {{A, 152}, {400, 0}},
       .sounds = {"29", "29"}, .events = 1, .arrival = arrival_due},
      {.label = "switch whose event changed it", .ahead = 152, .x = 120, .y = 45,
       .setup = [] { put_record(0, record(A, EVENT_TOGGLE_CELL, {A, 152, 0})); }, .after = {{A, 0}},
       .sounds = {"29", "29"}, .events = 1, .arrival = arrival_due},
      {.label = "decoration 160", .ahead = 162, .x = 109, .y = 37, .after = {{400, 0}}, .sounds = {"29"},
       .events = 1, .arrival = arrival_due},
      {.label = "decoration 180", .ahead = 182, .x = 129, .y = 53, .after = {{400, 0}}, .sounds = {"29"},
       .events = 1, .arrival = arrival_due},
      {.label = "decoration 210", .ahead = 212, .x = 120, .y = 45, .after = {{400, 0}}, .sounds = {"29"},
       .events = 1, .arrival = arrival_due},
      {.label = "decoration 210 seen from the side", .ahead = 213, .x = 120, .y = 45, .taken = false},
      {.label = "scenery 240", .ahead = 242, .x = 93, .y = 31, .after = {{400, 0}}, .sounds = {"29"}, .events = 1,
       .arrival = arrival_due},
      {.label = "scenery 244", .ahead = 246, .x = 147, .y = 79, .after = {{400, 0}}, .sounds = {"29"}, .events = 1,
       .arrival = arrival_due},
      {.label = "small switch", .ahead = 170, .x = 113, .y = 91, .after = {{A, 174}, {400, 0}},
       .sounds = {"29", "29"}, .events = 1, .arrival = arrival_due},
      {.label = "small switch back", .ahead = 174, .x = 116, .y = 97, .after = {{A, 170}, {400, 0}},
       .sounds = {"29", "29"}, .events = 1, .arrival = arrival_due},
      {.label = "small switch, beside its zone", .ahead = 170, .x = 117, .y = 94, .taken = false},
      {.label = "door handle opens", .ahead = 130, .x = 163, .y = 36, .sounds = {"31"}, .doors = {280, 1, 1}},
      {.label = "door handle opens the second style", .ahead = 135, .x = 169, .y = 43,
       .sounds = {"31"}, .doors = {280, 1, 2}},
      {.label = "door handle closes", .ahead = 134, .x = 165, .y = 40, .sounds = {"31"}, .doors = {280, 2, 1}},
      {.label = "door handle closes the second style", .ahead = 139, .x = 165, .y = 40,
       .sounds = {"31"}, .doors = {280, 2, 2}},
      {.label = "door handle of a locked door", .ahead = 140, .x = 165, .y = 40, .status = "HMM ABGESCHLOSSEN",
       .faces = face_alarmed},
      {.label = "door handle of a locked door, second style", .ahead = 141, .x = 165, .y = 40,
       .status = "HMM ABGESCHLOSSEN", .faces = face_alarmed},
      {.label = "door handle zone of a plain wall", .ahead = 150, .x = 165, .y = 40, .taken = false},
      {.label = "door handle zone of a plain wall with a monster ahead", .ahead = 150, .x = 165, .y = 40,
       .setup = monster_ahead, .status = "DU KOMMST NICHT RAN"},
      {.label = "door handle, beside its zone", .ahead = 130, .x = 170, .y = 40, .taken = false},
  };
}

TEST_F(ClicksAhead, EachTargetInItsZone) {
  for (const ClickCase& c : click_cases()) {
    SCOPED_TRACE(c.label);
    reset_floor();
    forget_trace();
    put_ahead_event();
    game::floor_map[size_t(A)] = c.ahead;
    if (c.setup) c.setup();
    game::compute_view_slots();
    game::FloorMap expected = game::floor_map;
    for (auto [cell, t] : c.after) expected[size_t(cell)] = t;

    EXPECT_EQ(game::click_view_at(c.x, c.y), c.taken);

    for (int cell = 0; cell < game::cells_per_floor; ++cell)
      EXPECT_EQ(int(game::floor_map[size_t(cell)]), int(expected[size_t(cell)])) << "cell " << cell;
    EXPECT_EQ(status(), c.status);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(traced("event").size(), c.events);
    EXPECT_EQ(game::arrival_flag, c.arrival);
    if (c.faces) {
      EXPECT_EQ(faces(), std::vector<int>(3, *c.faces));
    }
    const game::DoorAnimation& d = game::door_animations[0];
    EXPECT_EQ((std::array<int16_t, 3>{d.cell, d.motion, d.style}),
              (std::array<int16_t, 3>{c.doors.cell, c.doors.motion, c.doors.style}));
  }
}

TEST_F(ClicksAhead, TheRefillMakesTheFlaskADrink) {
  game::hand_item = 5;
  game::hand_item_icon = 11;
  game::item_table[5] = {6, 2000, 11, 12, 0, 0};
  EXPECT_TRUE(click(166, 115, 50));
  EXPECT_EQ(game::hand_item_icon, 7);
  EXPECT_EQ(game::hand_item, 5);
  EXPECT_EQ(game::item_table[5], (records::Item{6, 2000, 7, 7, records::ITEM_DRINK, 4}));
  // A flask icon with no item behind it (a damaged save) is left alone.
  game::hand_item = 0;
  game::hand_item_icon = 9;
  EXPECT_TRUE(click(166, 115, 50));
  EXPECT_EQ(game::hand_item_icon, 9);
}

// The lever's next position for each clicked position and party cell type,
// when its event leaves the cell alone.
TEST(LeverPositions, FollowThePartysCellType) {
  struct Row {
    int clicked;  // base
    int p0, p16, p18, other;  // next base, or 0 for a jam
  };
  const std::vector<Row> rows = {
      {214, 218, 222, 218, 218},
      {218, 226, 222, 226, 222},
      {222, 226, 214, 226, 226},
      {226, 218, 214, 0, 214},
  };
  for (int f = 1; f <= 4; ++f) {
    for (const Row& r : rows) {
      const uint8_t clicked = uint8_t(r.clicked + f);
      const std::vector<std::pair<uint8_t, int>> by_p = {{0, r.p0}, {16, r.p16}, {18, r.p18}, {1, r.other}, {7, r.other}};
      for (auto [p, next] : by_p) {
        SCOPED_TRACE(testing::Message() << "clicked " << int(clicked) << " p " << int(p));
        game::LeverMove m = game::lever_after_click(clicked, clicked, p, f);
        EXPECT_EQ(m.jammed, next == 0);
        EXPECT_EQ(int(m.type), next == 0 ? clicked : next + f);
      }
    }
  }
}

TEST(LeverPositions, AnEventThatRewritesTheLeverKeepsItsValueButTheTypeSixteenRule) {
  const int f = 2;
  EXPECT_EQ(game::lever_after_click(214 + f, 150, 0, f).type, 150);
  EXPECT_EQ(game::lever_after_click(214 + f, 150, 16, f).type, 222 + f);
  EXPECT_EQ(game::lever_after_click(222 + f, 150, 16, f).type, 214 + f);
  EXPECT_EQ(game::lever_after_click(218 + f, 150, 16, f).type, 150);
  game::LeverMove m = game::lever_after_click(226 + f, 150, 18, f);
  EXPECT_FALSE(m.jammed) << "only a lever still at its last position jams";
  EXPECT_EQ(m.type, 150);
}

TEST_F(ClicksAhead, ALeverCyclesByThePartysCellAndItsEventSeesTheOldPosition) {
  struct Case {
    CellType party_type;
    std::vector<CellType> positions;  // from the first, one a click
  };
  const std::vector<Case> cases = {
      {1, {216, 220, 224, 228, 216}},
      {0, {220, 228, 220}},
      {16, {216, 224, 216}},
      {18, {216, 220, 228, 228}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.party_type));
    reset_floor();
    game::floor_map[size_t(P)] = c.party_type;
    // The lever's event: cell 400 opens only while the lever is at 216.
    put_record(0, record(A, game::EVENT_CHECK_CELLS, {A, A, A, 216, 400, 0, 150}));
    CellType lever = c.positions[0];
    for (size_t k = 1; k < c.positions.size(); ++k) {
      EXPECT_TRUE(click(lever, 120, 45));
      EXPECT_EQ(int(game::floor_map[400]), lever == 216 ? 0 : 150) << "the event ran before the lever moved";
      EXPECT_EQ(game::clicked_wall_facing, game::facing_north);
      lever = game::floor_map[size_t(A)];
      EXPECT_EQ(int(lever), int(c.positions[k])) << "click " << k;
    }
  }
}

TEST_F(ClicksAhead, TheRollingWallMovesACellAClickUntilSomethingStopsIt) {
  // A track north from the party: floor up to row 6, an object at row 5.
  game::floor_map[size_t(cell_at(5, 10))] = 7;
  game::floor_map[size_t(A)] = 198;
  int pushes = 0;
  while (true) {
    game::compute_view_slots();
    EXPECT_TRUE(game::click_view_at(120, 60));
    if (status() == "ROLLWAND IST BLOCKIERT") break;
    ++pushes;
    EXPECT_EQ(game::floor_map[size_t(game::party_cell - 30)], 0);
    EXPECT_EQ(game::floor_map[size_t(game::party_cell - 60)], 198);
    game::party_cell = int16_t(game::party_cell - 30);  // follow it
    ASSERT_LT(pushes, 10);
  }
  EXPECT_EQ(pushes, 3) << "from row 9 to row 6, the object at row 5 stops it";
  EXPECT_EQ(game::floor_map[size_t(cell_at(6, 10))], 198);
}

TEST_F(ClicksAhead, ARollingWallNeverMovesIntoTheBorder) {
  // Even when a damaged map has floor on the border.
  game::party_cell = cell_at(2, 10);
  game::floor_map[size_t(cell_at(1, 10))] = 198;
  game::floor_map[size_t(cell_at(0, 10))] = 0;
  game::compute_view_slots();
  EXPECT_TRUE(game::click_view_at(120, 60));
  EXPECT_EQ(status(), "ROLLWAND IST BLOCKIERT");
  EXPECT_EQ(game::floor_map[size_t(cell_at(1, 10))], 198);
  EXPECT_EQ(game::floor_map[size_t(cell_at(0, 10))], 0);
}

}  // namespace
