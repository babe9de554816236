// The wire puzzle and the slider lock, driven by scripted clicks on pictures
// of plain colours, with the random draws chosen by each test: what a
// click in and around each zone does, when a puzzle is solved or given up,
// what it leaves in the borrowed buffers, and the puzzle event that starts
// them and opens its cell.
#include "game/screens/puzzles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/commands/player_commands.h"
#include "game/events/cell_events.h"
#include "game/sound_effects.h"
#include "game/state.h"
#include "game/world/floor_map.h"
#include "game/world/position.h"
#include "lib/dsp_driver.h"
#include "lib/ems_store.h"
#include "lib/message_pages.h"
#include "lib/pictures.h"
#include "lib/video.h"
#include "platform/ems.h"
#include "platform/machine.h"
#include "platform/sound_card.h"
#include "platform/trace.h"
#include "support/puzzle_draws.h"
#include "support/scratch_folder.h"
#include "support/scripted_machine.h"
#include "support/test_backend.h"
#include "tools/datagen/picture_writers.h"

namespace {

using test_support::click_at;
using test_support::give_puzzle_draws;

constexpr uint8_t frame_colour = 3;    // what buffer 5 shows when a puzzle starts
constexpr uint8_t panel_colour = 7;    // the puzzles' backgrounds
constexpr uint8_t piece_colour = 5;    // a slider piece
constexpr uint8_t kit_colour = 9;      // the floor's wall kit 1
constexpr uint8_t sheet_colour = 11;   // the floor's monster sheet
constexpr uint8_t opening_first = 200;  // picture i of the opening is this + i

datagen::Canvas plain(int w, int h, uint8_t colour) { return datagen::Canvas(w, h, colour); }

lib::Palette palette_of(uint8_t value) {
  lib::Palette p;
  p.fill(value);
  return p;
}

class Puzzles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::make_unique<test_support::ScratchFolder>("puzzles");
    put("NK001.PIC", datagen::raw_picture_file(plain(320, 120, panel_colour)));
    put("NP37.MCP", datagen::mcp_picture_file(plain(320, 200, panel_colour), palette_of(40)));
    datagen::Canvas piece(320, 200, 0);
    datagen::fill_rect(piece, {0, 0, 36, 32}, piece_colour);
    put("NP38.MCP", datagen::mcp_picture_file(piece, palette_of(41)));
    std::vector<datagen::ArchiveRecord> opening;
    for (int i = 0; i < 7; ++i) opening.push_back({palette_of(uint8_t(50 + i)), plain(320, 200, uint8_t(opening_first + i))});
    put("NPGS.000", datagen::picture_archive_file(opening));
    put("NKITN1.MCP", datagen::mcp_picture_file(plain(320, 200, kit_colour), palette_of(20)));
    put("NMON9.PIC", datagen::raw_picture_file(plain(320, 200, sheet_colour)));
  }

  void TearDown() override {
    platform::trace::close();
    if (started) {
      lib::dsp_driver_reset_for_tests();
      test_support::power_off_test_machine();
    }
    game::reset_puzzle_random();
    game::event_table = {};
    game::floor_map.fill(0);
    game::status_message = {};
    game::reset_player_commands();
    folder.reset();
  }

  void put(const std::string& name, const std::vector<uint8_t>& bytes) { folder->put(name, bytes); }

  // Powers the PC on with the script; sound on, with clips for sounds 28 and 29.
  void start(const std::string& script) {
    test_support::power_on_scripted_machine(script, folder->path());
    started = true;
    lib::dsp_driver_reset_for_tests();
    platform::sound_card::install(platform::sound_card::Config{});
    platform::ems::install(platform::ems::Config{});
    lib::ems_handle = 0;
    ASSERT_EQ(lib::ems_init(), 1);
    const char settings[] = {1, 0, 7, 0, char(220), 0};
    put("RPGSOU.INF", std::vector<uint8_t>(settings, settings + sizeof settings));
    game::load_sound_settings();
    std::vector<uint8_t> clip(300, 0x80);
    std::fill(clip.begin(), clip.begin() + 26, 0);
    for (int16_t slot : {int16_t(28), int16_t(29)}) {
      const std::string name = "S" + std::to_string(slot) + ".REV";
      put(name, clip);
      game::load_sound_slot(slot, 0, name.c_str());
    }
    platform::trace::open((folder->path() / "trace.txt").string());
    game::current_floor = 5;
    lib::fill_buffer(frame_colour, 5);
    lib::set_text_line(0, "");
  }

  // The puzzle's result, or nothing when it was still waiting as the script ran out.
  template <typename Puzzle>
  std::optional<int> run(Puzzle puzzle) {
    try {
      return int(puzzle());
    } catch (const platform::Stop&) {
      return std::nullopt;
    }
  }

  // Trace lines without their times; of one word when given, without the word.
  std::vector<std::string> traced(const std::string& word = "") const {
    std::ifstream in(folder->path() / "trace.txt");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
      std::string event = line.substr(line.find(' ') + 1);
      if (word.empty()) out.push_back(event);
      else if (event.rfind(word + " ", 0) == 0) out.push_back(event.substr(word.size() + 1));
    }
    return out;
  }
  std::vector<long> traced_ms(const std::string& prefix) const {
    std::ifstream in(folder->path() / "trace.txt");
    std::vector<long> out;
    for (std::string line; std::getline(in, line);)
      if (line.substr(line.find(' ') + 1).rfind(prefix, 0) == 0) out.push_back(std::stol(line));
    return out;
  }
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& s : traced("sound")) out.push_back(s.substr(0, s.find(' ')));
    return out;
  }

  static uint8_t pixel(lib::ScreenBufferId id, int x, int y) {
    return lib::read_pixel(lib::surface_segment(id), lib::pixel_offset(x, y));
  }
  // The meter's last pixel on the screen, row 103.
  static int meter_end() {
    int x = 227;
    while (pixel(lib::BUFFER_SCREEN, x + 1, 103) == game::wire_meter_colour) ++x;
    return x;
  }
  // Whether wire i still runs straight from its end to its own socket.
  static bool wire_straight(int i) {
    return pixel(lib::BUFFER_SCREEN, 78, game::wire_top_y + game::wire_spacing * i) == game::wire_colours[i];
  }
  // The pieces on the left of a slider row, from the gap the screen shows.
  static int left_pieces(int row) {
    const int y = game::slider_first_row_y + game::slider_row_spacing * row + 16;
    int x = game::slider_left_x;
    while (pixel(lib::BUFFER_SCREEN, x, y) == piece_colour) ++x;
    return (x - game::slider_left_x) / game::slider_step;
  }

  std::unique_ptr<test_support::ScratchFolder> folder;
  bool started = false;
};

// --- The wire puzzle ------------------------------------------------------------

TEST_F(Puzzles, WiresAllRightAtTheStartOpenWithoutAClick) {
  start("wait 6000\n");
  give_puzzle_draws({0, 1, 2, 3, 4});
  EXPECT_EQ(run(game::wire_puzzle), 1);
  EXPECT_EQ(traced("screen"), std::vector<std::string>{"wire_puzzle"});
  EXPECT_EQ(traced("puzzle"), (std::vector<std::string>{"wire targets 0 1 2 3 4", "wire 1"}));
  EXPECT_EQ(traced("open"), (std::vector<std::string>{"NK001.PIC found", "NPGS.000 found", "NPGS.000 found",
                                                       "NPGS.000 found", "NPGS.000 found", "NPGS.000 found",
                                                       "NPGS.000 found", "NPGS.000 found", "NKITN1.MCP found"}));
  // A pause of 200 before the seven pictures, 200 after each, 2500 at the end.
  const long took = traced_ms("puzzle wire 1")[0] - traced_ms("screen wire_puzzle")[0];
  EXPECT_GE(took, 4100);
  EXPECT_LT(took, 4150);
  EXPECT_EQ(pixel(lib::BUFFER_SCREEN, 160, 119), opening_first + 6) << "the last picture's top on the screen";
  EXPECT_EQ(pixel(lib::BUFFER_SCREEN, 160, 120), frame_colour) << "the frame below it stays";
  EXPECT_EQ(lib::palette_work[0], 56) << "the last picture's palette, in the work palette";
  EXPECT_EQ(pixel(1, 160, 60), kit_colour) << "wall kit 1 back in buffer 1";
}

TEST_F(Puzzles, PickingUpARightWireLowersTheMeterAtOnce) {
  // Wires 0 to 3 start right, wire 4 wrong: four of five.
  start(click_at(40, 85));  // picks up wire 1
  give_puzzle_draws({0, 1, 2, 3, 0});
  EXPECT_EQ(run(game::wire_puzzle), std::nullopt) << "still waiting";
  EXPECT_EQ(meter_end(), 228 + 10 * 3);
  EXPECT_FALSE(wire_straight(1)) << "the wire in the hand";
  EXPECT_TRUE(wire_straight(0));
  EXPECT_EQ(pixel(lib::BUFFER_SCREEN, 160, 150), frame_colour) << "the frame below the puzzle stays";
}

TEST_F(Puzzles, TheMeterTremblesByTheDrawOfEachPass) {
  for (int jitter : {0, 1, 2}) {
    SCOPED_TRACE(jitter);
    TearDown();
    SetUp();
    start("wait 30\n");
    give_puzzle_draws({0, 1, 2, 3, 0}, jitter);  // four right, then the meter's draws
    EXPECT_EQ(run(game::wire_puzzle), std::nullopt);
    EXPECT_EQ(meter_end(), 228 + 10 * 4 + jitter);
    EXPECT_EQ(pixel(lib::BUFFER_SCREEN, 227, 108), game::wire_meter_colour) << "six rows from y 103";
    EXPECT_NE(pixel(lib::BUFFER_SCREEN, 227, 109), game::wire_meter_colour);
    EXPECT_NE(pixel(lib::BUFFER_SCREEN, 227, 102), game::wire_meter_colour);
  }
}

TEST_F(Puzzles, TwoWiresMayShareOneSocket) {
  start(click_at(40, 85) + click_at(110, 76) + "wait 5000\n");  // wire 1 into socket 0 beside wire 0
  give_puzzle_draws({0, 0, 2, 3, 4});
  EXPECT_EQ(run(game::wire_puzzle), 1);
}

TEST_F(Puzzles, WiresArePickedUpAndPluggedInOnlyInsideTheirZones) {
  // Wire 0 belongs in socket 1 and wire 1 in socket 0; four clicks swap them.
  struct Case {
    const char* label;
    int pick_x, pick_y, plug_x;
    bool solved;
  };
  const Case cases[] = {
      {"the zones' inner edges", 38, 72, 105, true},
      {"the wire end's zone at its top", 38, 115, 105, true},
      {"the socket zone's right edge", 48, 72, 118, true},
      {"left of the wire ends", 37, 72, 105, false},
      {"right of the wire ends", 49, 72, 105, false},
      {"above the first wire", 38, 71, 105, false},
      {"below the last wire", 38, 116, 105, false},
      {"left of the sockets", 38, 72, 104, false},
      {"right of the sockets", 38, 72, 119, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TearDown();
    SetUp();
    // The first click points at wire 0, or at wire 4 low down; that wire
    // belongs in socket 1, wire 1 in socket 0.
    const bool low = (c.pick_y - 72) / 9 == 4;
    const std::vector<int> targets = low ? std::vector<int>{0, 0, 2, 3, 1} : std::vector<int>{1, 0, 2, 3, 4};
    start(click_at(c.pick_x, c.pick_y) + click_at(c.plug_x, 81) + click_at(40, 81) + click_at(c.plug_x, 80) +
          (c.solved ? "wait 5000\n" : ""));
    give_puzzle_draws(targets);
    EXPECT_EQ(run(game::wire_puzzle), c.solved ? std::optional<int>(1) : std::nullopt);
  }
}

TEST_F(Puzzles, TheWirePuzzleIsGivenUpOnlyOnItsButton) {
  // Either button acts where it clicks; the right one gives nothing up elsewhere.
  struct Case {
    int x, y;
    const char* button;
    bool gives_up;
  };
  const Case cases[] = {
      {294, 96, "left", true},   {317, 115, "left", true}, {319, 100, "left", true},  // x is held at 308
      {293, 100, "left", false}, {300, 95, "left", false}, {300, 116, "left", false},
      {300, 100, "right", true}, {200, 60, "right", false}, {160, 150, "right", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + c.button);
    TearDown();
    SetUp();
    start(click_at(c.x, c.y, c.button));
    give_puzzle_draws({1, 0, 2, 3, 4});
    EXPECT_EQ(run(game::wire_puzzle), c.gives_up ? std::optional<int>(0) : std::nullopt);
    if (c.gives_up) {
      EXPECT_EQ(pixel(1, 0, 0), kit_colour) << "wall kit 1 back in buffer 1";
    }
  }
}

TEST_F(Puzzles, AButtonHeldAsAPuzzleStartsIsNoClick) {
  start("move 300 100\npress left\nwait 200\nrelease left\nwait 100\n");
  give_puzzle_draws({1, 0, 2, 3, 4});
  EXPECT_EQ(run(game::wire_puzzle), std::nullopt) << "pressed on the give-up button before the puzzle began";
}

// --- The slider lock ------------------------------------------------------------

void set_combination(uint8_t a, uint8_t b, uint8_t c) {
  lib::text_lines[0].fill(0);
  lib::text_lines[0][0] = char(a);
  lib::text_lines[0][1] = char(b);
  lib::text_lines[0][2] = char(c);
}

TEST_F(Puzzles, ALockStartingAtItsCombinationOpensWithoutAClick) {
  start("wait 2000\n");
  set_combination(2, 0, 4);
  give_puzzle_draws({2, 0, 4});
  EXPECT_EQ(run(game::slider_puzzle), 1);
  EXPECT_EQ(sounds(), std::vector<std::string>{"28"});
  EXPECT_EQ(traced("puzzle"), (std::vector<std::string>{"slider start 2 0 4", "slider 1"}));
  const long took = traced_ms("puzzle slider 1")[0] - traced_ms("screen slider_puzzle")[0];
  EXPECT_GE(took, 800) << "400 before the sound and 400 after it";
  EXPECT_LT(took, 850);
  EXPECT_EQ(left_pieces(0), 2);
  EXPECT_EQ(left_pieces(1), 0);
  EXPECT_EQ(left_pieces(2), 4);
  EXPECT_EQ(pixel(1, 0, 0), kit_colour) << "wall kit 1 back in buffer 1";
  EXPECT_EQ(pixel(3, 0, 0), sheet_colour) << "the monster sheet back in buffer 3";
  EXPECT_EQ(lib::palette_loaded[0], 20) << "the kit's palette, loaded over the lock's";
}

TEST_F(Puzzles, AClickMovesOnePieceOfTheRowItHits) {
  struct Case {
    int start, x, y, after;
  };
  const Case cases[] = {
      {2, 100, 60, 1},  {2, 37, 60, 1},   {2, 105, 60, 1},  // on the left pieces: one goes back right
      {2, 36, 60, 2},   {2, 106, 60, 2},  {2, 203, 60, 2},  // between them and the right pieces
      {2, 204, 60, 3},  {2, 260, 60, 3},  {2, 319, 60, 3},  // on the right pieces (x is held at 300)
      {5, 300, 60, 5},  {5, 100, 60, 4},                    // five on the left cannot grow
      {0, 50, 60, 0},   {0, 134, 60, 1},  {0, 133, 60, 0},  // none on the left cannot shrink
      {2, 100, 52, 1},  {2, 100, 80, 1},  {2, 100, 51, 2},  {2, 100, 81, 2},  // the row's band
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + ": " + std::to_string(c.x) + "," + std::to_string(c.y));
    TearDown();
    SetUp();
    // The generator never starts a row at 5: a first click brings it there.
    const bool from_five = c.start == 5;
    start((from_five ? click_at(300, 60) : "") + click_at(c.x, c.y));
    set_combination(9, 9, 9);
    give_puzzle_draws({from_five ? 4 : c.start, 1, 1});
    EXPECT_EQ(run(game::slider_puzzle), std::nullopt);
    EXPECT_EQ(left_pieces(0), c.after);
    EXPECT_EQ(left_pieces(1), 1) << "the other rows stay";
    const size_t moves = size_t(std::abs(c.after - c.start)) + (from_five ? 1 : 0);
    EXPECT_EQ(sounds(), std::vector<std::string>(moves, "29"));
  }
}

TEST_F(Puzzles, TheRightButtonAloneGivesTheLockUp) {
  start(click_at(100, 60, "right") + "wait 100\n");
  set_combination(1, 1, 1);
  give_puzzle_draws({2, 2, 2});
  EXPECT_EQ(run(game::slider_puzzle), 0);
  EXPECT_EQ(traced("puzzle").back(), "slider 0");
  EXPECT_EQ(left_pieces(0), 2) << "the click moved nothing";
  EXPECT_EQ(pixel(3, 0, 0), sheet_colour) << "the monster sheet back in buffer 3";
}

TEST_F(Puzzles, BothButtonsTogetherWorkTheRowLikeTheLeftOne) {
  start("move 50 60\nwait 50\npress left\npress right\nwait 30\nrelease right\nrelease left\nwait 50\n");
  set_combination(1, 1, 1);
  give_puzzle_draws({1, 2, 2});
  EXPECT_EQ(run(game::slider_puzzle), std::nullopt) << "not given up";
  EXPECT_EQ(left_pieces(0), 0);
}

TEST_F(Puzzles, ACombinationAboveFiveIsNeverReached) {
  std::string script;
  for (int i = 0; i < 7; ++i) script += click_at(300, 60);
  start(script);
  set_combination(6, 1, 1);
  give_puzzle_draws({0, 1, 1});
  EXPECT_EQ(run(game::slider_puzzle), std::nullopt);
  EXPECT_EQ(left_pieces(0), 5);
}

TEST_F(Puzzles, TheLockReadsItsCombinationBeforeItLoadsItsPictures) {
  // Loading "NP38" and "NP37" must not build their names over text line 0.
  start("wait 1000\n");
  set_combination(3, 1, 4);
  give_puzzle_draws({3, 1, 4});
  EXPECT_EQ(run(game::slider_puzzle), 1);
  EXPECT_EQ(std::string(lib::text_line(0)), "\x03\x01\x04");
}

// --- Started by a puzzle event ----------------------------------------------------

constexpr int16_t event_cell = 12 * 30 + 10;
constexpr int16_t blocker = 400;

TEST_F(Puzzles, APuzzleEventOpensItsCellOnceSolved) {
  struct Case {
    const char* label;
    int puzzle;
    std::vector<int> draws;
    std::string clicks;
    bool solved;
  };
  const std::string wires_swapped = click_at(40, 76) + click_at(110, 85) + click_at(40, 85) + click_at(110, 76);
  const Case cases[] = {
      {"slider solved by clicks", 1, {1, 2, 3}, click_at(50, 60) + click_at(300, 100) + click_at(300, 140), true},
      {"slider given up", 1, {1, 2, 3}, click_at(300, 60, "right"), false},
      {"slider at its combination from the start", 1, {0, 3, 4}, "", true},
      {"wires solved by clicks", 2, {1, 0, 2, 3, 4}, wires_swapped, true},
      {"wires given up", 2, {1, 0, 2, 3, 4}, click_at(300, 100), false},
      {"wires right from the start", 2, {0, 1, 2, 3, 4}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TearDown();
    SetUp();
    start(c.clicks + "wait 5000\n");
    give_puzzle_draws(c.draws);
    game::current_floor = 6;
    for (auto& r : game::event_table) r = game::encode_cell_event(game::unused_cell_event());
    game::event_table[0] =
        game::encode_cell_event({6, event_cell, game::EVENT_PUZZLE, {int16_t(c.puzzle), blocker, 0, 3, 4}});
    game::floor_map[blocker] = 150;
    game::run_cell_event(6, event_cell);
    EXPECT_EQ(game::floor_map[blocker], c.solved ? 0 : 150);
    EXPECT_EQ(game::click_latch, 1) << "the click that ended it is no click for the next frame";
    const auto first_screens = traced("screen");
    ASSERT_EQ(first_screens.size(), 1u);
    EXPECT_EQ(first_screens[0], c.puzzle == 1 ? "slider_puzzle" : "wire_puzzle");
    if (!c.solved) continue;
    game::run_cell_event(6, event_cell);
    EXPECT_EQ(std::string(game::status_message.text.data()), "DAS HABEN WIR SCHON ERLEDIGT !");
    EXPECT_EQ(traced("screen").size(), 1u) << "no puzzle the second time";
  }
}

}  // namespace
