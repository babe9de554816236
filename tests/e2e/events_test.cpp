// The cell events and the clicks on the things ahead: one headless tour
// from the start through rooms of the tests' own on floor 6, each mechanism
// checked by its trace and by the steps it makes possible. The floors, their
// records, the key and the (empty) monster file are the test's own; the
// pictures and sounds are the data set's.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/game_files.h"
#include "e2e/run_program.h"
#include "e2e/test_maps.h"

namespace {

using e2e::find_line;

// The pointer reaches a place a frame before the press, as a hand would.
std::string click(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\nclick " + std::to_string(x) + " " +
         std::to_string(y) + "\nwait 300\n";
}

std::string key(const std::string& name, int wait_ms = 300) {
  return "key " + name + "\nwait " + std::to_string(wait_ms) + "\n";
}

std::string click_object() { return click(120, 60); }
std::string click_lever() { return click(120, 45); }
std::string click_handle() { return click(165, 40); }

// Cells on floor 6 (row x 30 + column) and what stands there.
constexpr int leaving_square = 84;   // 2,24
constexpr int plate = 114;           // 3,24, opens 4,24
constexpr int lever = 204;           // 6,24, opens the door 5,25
constexpr int lever_door = 175;
constexpr int key_square = 177;      // 5,27
constexpr int keyhole = 178;         // 5,28, unlocks 6,27
constexpr int locked_door = 207;
constexpr int push_square = 267;     // 8,27, west onto 8,26
constexpr int teleport_square = 266; // quiet, to 8,21 facing south
constexpr int jammed_lever = 291;    // 9,21
constexpr int wall_switch = 260;     // 8,20, opens 7,21

// Floor 6, rooms behind the stairs up from the ground floor (row 1,
// column 23): a rolling wall, a leaving square, a pressure plate that opens
// the wall ahead, a lever that opens a door, a square that gives a key, a
// keyhole and its locked door, a push onto a quiet teleport, a jammed lever
// and a switch.
const char* const floor_6[] = {
    "##############################",  //
    "#.....U...#........#....R.#..#",  //
    "#.........#........#...De....#",  //
    "#.........#........#....P....#",  //
    "#.........#........#####H#####",  //
    "#........................+.Ek#",  //
    "#.........#........##.##V##l##",  //
    "#.........#........#.H..#....#",  //
    "#.........#........#sj..##EE.#",  //
    "#.........#........#.J...#...#",  //
    "#####+#########.########.#####",  //
};

uint8_t type_of(char symbol) {
  switch (symbol) {
    case '#': case 'H': return 150;
    case 'U': return 201;
    case 'D': return 202;
    case 'R': return 198;  // rolling wall
    case 'e': return 10;   // acts on leaving
    case 'E': return 13;   // acts on entering
    case 'P': return 111;  // pressure plate
    case '+': return 130;
    case 'V': return 222;  // lever, a middle position, on the face seen looking south
    case 'J': return 230;  // lever, its last position, on the face seen looking south
    case 'k': return 213;  // keyhole on the face seen looking east
    case 'l': return 141;  // locked door, second style
    case 's': return 151;  // switch on the face seen looking west
    case 'j': return 18;   // floor on which a lever jams
    default: return 0;
  }
}

std::vector<uint8_t> tour_floors() {
  auto map = e2e::walled_floors_map();
  constexpr int ground = 5 * 900, upper = 6 * 900;
  map[size_t(ground + 826)] = 13;  // right of the start: a hidden teleport
  map[size_t(ground + 53)] = 201;  // the stairs up, north of its target
  for (int row = 0; row < 11; ++row)
    for (int col = 0; col < 30; ++col) map[size_t(upper + row * 30 + col)] = type_of(floor_6[row][col]);
  return map;
}

const std::vector<e2e::EventRecord> ground_records = {{826, 3, {83, 2, 0}}};  // to 2,23 facing north
const std::vector<e2e::EventRecord> floor_6_records = {
    {84, 18, {0, 14, 1, 0}},        // leaving the square plays a chime
    {114, 0, {144, 150, 0}},        // the plate opens the wall ahead of it
    {204, 17, {3, 175}},            // the lever toggles the door east of it
    {177, 26, {48, 0, 13}},         // the square gives the silver key once, turning into floor
    {178, 21, {207, 34, 0, 135}},   // the keyhole unlocks the door south of the square, the key used up
    {267, 15, {1}},                 // the push west
    {266, 3, {261, 4, 1}},          // onto a quiet teleport to the jammed lever's square, facing south
    {291, 20, {}},                  // the jamming lever answers with nothing
    {260, 24, {231, 230}},          // the switch swaps the wall north of the square with the floor beside it
};

std::string tour() {
  return "wait 1500\n" +
         key("\"x\"", 1500) +             // step right onto the hidden teleport of floor 5
         key("up", 800) +                 // the stairs up: floor 6, cell 53, facing north
         key("right") + click_object() +  // the rolling wall east rolls on a cell
         key("up") + click_object() +     // followed, it stands against a wall
         key("right") + key("up") +       // south onto the leaving square
         key("up", 400) +                 // onto the plate: the square left chimes, the plate opens the wall
         key("up") + key("up") +          // through the opened wall into the corridor
         click_lever() +                  // the lever south opens the door east
         key("left", 600) + key("up") + key("up") + key("up") +  // through the door onto the key square
         key("right") + click_handle() +  // the locked door south: locked
         key("left") + click_lever() +    // the keyhole east takes the key
         click_lever() +                  // and once more: unlocked already
         key("right") + click_handle() +  // the door opens
         "wait 400\n" + key("up") + key("up") +  // through the door
         key("up", 1000) +                // onto the push square, pushed west onto the quiet teleport
         click_lever() +                  // the lever ahead of the teleport's target jams
         key("right") + click_lever() +   // the switch west opens the wall north
         key("right") + key("up") + key("up") +  // out through it
         "quit\n";
}

int count_lines(const e2e::RunResult& r, const std::string& prefix) {
  int n = 0;
  for (const auto& line : r.trace)
    if (line.rfind(prefix, 0) == 0) ++n;
  return n;
}

std::string event(int cell, int kind) { return "event 6 " + std::to_string(cell) + " " + std::to_string(kind); }

class EventTour : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto dir = e2e::fresh_data_dir("event-tour");
    const char settings[] = {1, 0, 7, 0, char(220), 0};  // sound on, line 7, port 220h
    std::ofstream(dir / "RPGSOU.INF", std::ios::binary).write(settings, sizeof settings);
    const std::vector<char> no_monsters(8000, 0);
    std::ofstream(dir / "NSMO.DAT", std::ios::binary).write(no_monsters.data(), std::streamsize(no_monsters.size()));
    e2e::write_map_file(dir, tour_floors());
    for (int f = 0; f < 16; ++f)
      e2e::write_event_table(dir, f, f == 5 ? ground_records : f == 6 ? floor_6_records : std::vector<e2e::EventRecord>{});
    e2e::write_item_file(dir, {{48, 82, 34, 0, 5, 0, 1}}, {{1, "SILBERSCHLUESSEL"}});
    e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, tour()};
    req.cwd = dir;
    result = new e2e::RunResult(e2e::run(req));
  }
  static void TearDownTestSuite() {
    delete result;
    result = nullptr;
  }
  const e2e::RunResult& r() const { return *result; }
  static e2e::RunResult* result;
};

e2e::RunResult* EventTour::result = nullptr;

TEST_F(EventTour, RunsToTheEndWithEveryStepTaken) {
  ASSERT_EQ(r().status, 0) << r().stderr_text;
  EXPECT_EQ(r().stderr_text, "") << "no record was refused";
  EXPECT_EQ(find_line(r(), "status \"Laufen unmoeglich\""), -1)
      << "every wall, door and square the tour walks through was opened by its event";
  EXPECT_EQ(r().trace.back(), "exit 0");
}

TEST_F(EventTour, TheHiddenTeleportOfTheGroundFloorLeadsToTheStairs) {
  int start = find_line(r(), "floor 5 825 2");
  int teleport = find_line(r(), "event 5 826 3", start);
  ASSERT_GT(teleport, start);
  int sound = find_line(r(), "sound N3.REV", teleport);
  int floor6 = find_line(r(), "floor 6 53 2", teleport);
  EXPECT_GT(sound, teleport) << "the loud teleport's sound";
  EXPECT_GT(floor6, sound) << "one step north of its target are the stairs up";
  EXPECT_EQ(count_lines(r(), "event 5 826"), 1);
}

TEST_F(EventTour, TheRollingWallRollsOnceThenStandsAgainstAWall) {
  int floor6 = find_line(r(), "floor 6 53 2");
  int rolled = find_line(r(), "sound N22.REV", floor6);
  int blocked = find_line(r(), "status \"ROLLWAND IST BLOCKIERT\" 50", rolled);
  ASSERT_GT(rolled, floor6);
  EXPECT_GT(blocked, rolled);
  EXPECT_EQ(count_lines(r(), "sound N22.REV"), 1);
}

TEST_F(EventTour, TheLeavingSquareChimesInTheFrameThatEntersThePlate) {
  int left = find_line(r(), event(leaving_square, 18));
  ASSERT_GE(left, 0);
  // The first half of the frame runs the cell left, the second the plate
  // just entered: sound 25, then its record.
  int chime = find_line(r(), "sound N14.REV", left);
  int plate_sound = find_line(r(), "sound 25 ", left);
  EXPECT_GT(chime, left);
  EXPECT_GT(plate_sound, chime);
  int entered = find_line(r(), event(plate, 0), left);
  EXPECT_GT(plate_sound, left);
  EXPECT_GT(entered, plate_sound);
  EXPECT_LT(r().trace_ms[size_t(entered)] - r().trace_ms[size_t(left)], 100) << "one frame";
  int opened = find_line(r(), "sound 29 ", entered);
  EXPECT_GT(opened, entered) << "the click of the wall the plate opens";
  EXPECT_LT(opened, find_line(r(), "event ", entered + 1));
  EXPECT_EQ(count_lines(r(), event(leaving_square, 18)), 1) << "once, on leaving";
  EXPECT_EQ(count_lines(r(), event(plate, 0)), 1) << "once per arrival, however long the party stands there";
}

TEST_F(EventTour, TheLeverOpensTheDoorStepByStep) {
  int pulled = find_line(r(), event(lever, 17));
  ASSERT_GE(pulled, 0);
  int last = pulled;
  for (int t = 131; t <= 134; ++t) {
    int step = find_line(r(), "door " + std::to_string(lever_door) + " " + std::to_string(t), last);
    EXPECT_GT(step, last) << t;
    last = step;
  }
  EXPECT_GE(find_line(r(), "sound 28 ", pulled), 0) << "the lever's own sound";
  EXPECT_GT(find_line(r(), event(key_square, 26), last), last) << "the party walks through the open door";
}

TEST_F(EventTour, TheKeyFromTheSquareUnlocksTheDoor) {
  int given = find_line(r(), event(key_square, 26));
  int locked = find_line(r(), "status \"HMM ABGESCHLOSSEN\" 30", given);
  int fits = find_line(r(), event(keyhole, 21), locked);
  ASSERT_GT(given, 0);
  ASSERT_GT(locked, given) << "the handle of the locked door";
  ASSERT_GT(fits, locked);
  EXPECT_EQ(r().trace[size_t(fits) + 1], "status \"SUPER - PASST\" 30");
  EXPECT_EQ(r().trace[size_t(fits) + 2].rfind("sound 33 ", 0), 0u);
  int again = find_line(r(), event(keyhole, 21), fits + 1);
  ASSERT_GT(again, fits);
  EXPECT_EQ(r().trace[size_t(again) + 1], "status \"HABEN WIR SCHON AUFGESCHLOSSEN!\" 30");
  int opened = find_line(r(), "door " + std::to_string(locked_door) + " 139", again);
  EXPECT_GT(opened, again) << "unlocked, the handle opens the door of the second style";
  EXPECT_GT(find_line(r(), event(push_square, 15), opened), opened) << "and the party walks through";
  EXPECT_EQ(count_lines(r(), event(key_square, 26)), 1) << "the square gives its key once";
}

TEST_F(EventTour, ThePushWaitsForItsPhaseAndLandsOnTheTeleport) {
  int first = find_line(r(), event(push_square, 15));
  ASSERT_GE(first, 0);
  int landed = find_line(r(), event(teleport_square, 3), first);
  ASSERT_GT(landed, first);
  for (int i = first; i < landed; ++i) EXPECT_EQ(r().trace[size_t(i)], event(push_square, 15)) << i;
  EXPECT_LE(landed - first, 4) << "the push moves the party within a cycle of the missile phase";
  EXPECT_EQ(count_lines(r(), event(teleport_square, 3)), 1) << "the quiet teleport sets off no arrival";
  EXPECT_EQ(find_line(r(), "sound N3.REV", landed), -1) << "a quiet teleport plays nothing";
}

TEST_F(EventTour, TheLeverJamsAndTheSwitchOpensTheWayOut) {
  int landed = find_line(r(), event(teleport_square, 3));
  int jammed = find_line(r(), event(jammed_lever, 20), landed);
  ASSERT_GT(jammed, landed) << "the quiet teleport faced the party south to the lever";
  EXPECT_EQ(r().trace[size_t(jammed) + 1], "status \"HMM.. KLEMMT\" 30");
  int switched = find_line(r(), event(wall_switch, 24), jammed);
  ASSERT_GT(switched, jammed);
  EXPECT_EQ(count_lines(r(), "sound 28 "), 1) << "a jammed lever makes no sound";
  int clicks = 0;
  for (size_t i = size_t(switched); i < r().trace.size(); ++i)
    if (r().trace[i].rfind("sound 29 ", 0) == 0) ++clicks;
  EXPECT_EQ(clicks, 2) << "the swap's click and the switch's own";
}

}  // namespace
