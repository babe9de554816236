// The automap: the symbol of every cell type, the captions, which cells a
// page draws where, the party's floor against the others, and the clicks
// that page, do nothing and leave. The symbol row of wall kit 2 is painted
// so that each pixel's colour is its x: a drawn symbol shows its own x.
#include "game/screens/automap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/commands/player_commands.h"
#include "game/world/floor_map.h"
#include "game/world/position.h"
#include "lib/ems_store.h"
#include "lib/font_text.h"
#include "lib/video.h"
#include "platform/ems.h"
#include "platform/machine.h"
#include "platform/trace.h"
#include "support/scratch_folder.h"
#include "support/scripted_machine.h"
#include "support/test_backend.h"
#include "tools/datagen/picture_writers.h"

namespace {

using test_support::click_at;

// --- The symbols --------------------------------------------------------------

TEST(AutomapSymbols, EveryCellTypeHasItsSymbol) {
  // The symbols other than plain floor's 41, by the types that show them.
  const std::map<int, std::vector<int>> shown_by = {
      {35, {161, 181}},
      {47, {150, 165, 166, 167, 168}},
      {53, {169, 170, 171, 172, 173, 174, 175, 176}},
      {59, {130, 135}},
      {71, {122, 123, 124}},
      {77, {8, 9}},
      {83, {110}},
      {89, {111}},
      {101, {7}},
      {107, {103, 201}},
      {113, {104, 202}},
      {119, {162, 182}},
      {125, {211, 212, 213, 214, 241, 242, 243, 244, 245, 246, 247, 248}},
      {131, {101}},
      {137, {151, 155, 215, 219, 223, 227}},
      {143, {152, 156, 216, 220, 224, 228}},
      {149, {153, 157, 217, 221, 225, 229}},
      {155, {154, 158, 218, 222, 226, 230}},
      {161, {163, 183}},
      {167, {164, 184}},
      {185, {200}},
      {197, {131, 132, 133, 134, 136, 137, 138, 139}},
      {203, {140, 141}},
      {209, {198, 199}},
  };
  std::array<int, 256> expected;
  expected.fill(41);
  for (const auto& [symbol, types] : shown_by)
    for (int t : types) expected[size_t(t)] = symbol;
  for (int t = 0; t < 256; ++t) EXPECT_EQ(game::automap_symbol_x(game::CellType(t)), expected[size_t(t)]) << "type " << t;

  // Walls decorated towards one facing show that facing's symbol, whatever the family.
  for (int base : {150, 154, 214, 218, 222, 226})
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(game::automap_symbol_x(game::CellType(base + f)), 131 + 6 * f) << base << "+" << f;
  for (int base : {160, 180}) {
    const int by_facing[4] = {35, 119, 161, 167};
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(game::automap_symbol_x(game::CellType(base + f)), by_facing[f - 1]);
  }
  // What only looks like floor on the map.
  for (int t : {10, 11, 12, 13, 14, 102, 105, 109, 0})
    EXPECT_EQ(game::automap_symbol_x(game::CellType(t)), 41) << "type " << t;
}

TEST(AutomapSymbols, ThePartyByItsFacing) {
  const std::pair<int, int> cases[] = {{1, 11}, {2, 17}, {3, 23}, {4, 29}, {0, 29}, {5, 29}, {-1, 29}};
  for (auto [facing, x] : cases) EXPECT_EQ(game::automap_party_symbol_x(facing), x) << "facing " << facing;
}

TEST(AutomapCaptions, NameTheFloorAndTheFacing) {
  const std::pair<int, const char*> floors[] = {{0, "KELLER EBENE 5"}, {4, "KELLER EBENE 1"}, {5, "ERDGESCHOSS "},
                                                {6, "STOCKWERK  1"},   {15, "STOCKWERK  10"}};
  for (auto [floor, text] : floors) EXPECT_EQ(game::automap_floor_caption(floor), text);
  const std::pair<int, const char*> facings[] = {{1, "BLICKRICHTUNG  WEST"}, {2, "BLICKRICHTUNG  NORD"},
                                                 {3, "BLICKRICHTUNG  OST"},  {4, "BLICKRICHTUNG  SUED"},
                                                 {0, "BLICKRICHTUNG  SUED"}, {9, "BLICKRICHTUNG  SUED"}};
  for (auto [facing, text] : facings) EXPECT_EQ(game::automap_facing_caption(facing), text);
}

// --- The map pages ----------------------------------------------------------------

constexpr uint8_t page_colour = 6;
constexpr uint8_t caption_colour = 31;

int at(int row, int col) { return row * 30 + col; }

class Automap : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::make_unique<test_support::ScratchFolder>("automap");
    folder->put("NKARTE.PIC", datagen::raw_picture_file(datagen::Canvas(320, 200, page_colour)));
  }
  void TearDown() override {
    platform::trace::close();
    if (started) test_support::power_off_test_machine();
    started = false;
    game::floor_map.fill(0);
    game::seen_flags.fill(0);
    game::all_floor_maps = {};
    game::all_seen_flags = {};
    game::reset_player_commands();
    game::current_floor = 5;
    game::party_cell = game::start_cell;
    game::party_facing = game::facing_north;
    folder.reset();
  }

  void start(const std::string& script) {
    test_support::power_on_scripted_machine(script, folder->path());
    started = true;
    platform::ems::install(platform::ems::Config{});
    lib::ems_handle = 0;
    ASSERT_EQ(lib::ems_init(), 1);
    game::map_all_floor_pages();
    for (int f = 0; f < game::floor_count; ++f) {
      std::ranges::fill(game::stored_map(f), uint8_t{0});
      std::ranges::fill(game::stored_seen_flags(f), uint8_t{0});
    }
    // Each pixel of the symbol row the colour of its x.
    for (int y = game::automap_symbol_row_y; y < 200; ++y)
      for (int x = 0; x < 216; ++x) lib::write_pixel(lib::surface_segment(2), lib::pixel_offset(x, y), uint8_t(x));
    // Every glyph a full block: a caption shows as a bar of its colour.
    lib::font_glyphs.fill(0x1F);
    platform::trace::open((folder->path() / "trace.txt").string());
  }

  // Runs the map; false when it was still open as the script ran out.
  bool run_map() {
    try {
      game::show_automap();
      return true;
    } catch (const platform::Stop&) {
      return false;
    }
  }

  std::vector<std::string> traced(const std::string& word) const {
    std::ifstream in(folder->path() / "trace.txt");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
      std::string event = line.substr(line.find(' ') + 1);
      if (event.rfind(word + " ", 0) == 0) out.push_back(event.substr(word.size() + 1));
    }
    return out;
  }

  static uint8_t shown(int x, int y) {
    return lib::read_pixel(lib::surface_segment(lib::BUFFER_SCREEN), lib::pixel_offset(x, y));
  }
  // The symbol the screen shows for a cell: its top left pixel, checked against its bottom right.
  static int symbol_at(int cell) {
    const int x = 12 + 6 * (cell % 30), y = 14 + 6 * (cell / 30);
    const int top_left = shown(x, y);
    if (top_left == page_colour) return -1;
    EXPECT_EQ(shown(x + 5, y + 5), top_left + 5) << "the whole 6 x 6 symbol, copied as it is";
    return top_left;
  }

  std::unique_ptr<test_support::ScratchFolder> folder;
  bool started = false;
};

const std::string leave = "wait 50\n" + click_at(100, 100, "right");

TEST_F(Automap, ThePartysFloorShowsItsSeenCellsAsTheyAreNow) {
  struct Case {
    int facing;
    int party_symbol;
    const char* caption;
  };
  const Case cases[] = {{1, 11, "WEST"}, {2, 17, "NORD"}, {3, 23, "OST"}, {4, 29, "SUED"}, {7, 29, "SUED"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    TearDown();
    SetUp();
    start(leave);
    game::current_floor = 5;
    game::party_cell = int16_t(at(7, 8));
    game::party_facing = int16_t(c.facing);
    // The map as it is now; the stored copy from the last floor change knows nothing of it.
    const std::pair<int, uint8_t> seen[] = {{at(3, 4), 130}, {at(0, 0), 150}, {at(29, 29), 150},
                                            {at(7, 8), 150}, {at(20, 3), 13}};
    for (auto [cell, type] : seen) {
      game::floor_map[size_t(cell)] = type;
      game::seen_flags[size_t(cell)] = 1;
    }
    game::floor_map[size_t(at(3, 5))] = 130;
    game::seen_flags[size_t(at(3, 5))] = 2;
    game::floor_map[size_t(at(10, 10))] = 130;

    ASSERT_TRUE(run_map());
    EXPECT_EQ(traced("screen"), std::vector<std::string>{"automap 5"});
    EXPECT_EQ(traced("line"), (std::vector<std::string>{"\"ERDGESCHOSS \"", "\"RAUM  218\"",
                                                         "\"BLICKRICHTUNG  " + std::string(c.caption) + "\""}));
    EXPECT_EQ(symbol_at(at(3, 4)), 59) << "a closed door";
    EXPECT_EQ(symbol_at(at(0, 0)), 47) << "the grid's first cell at (12, 14)";
    EXPECT_EQ(symbol_at(at(29, 29)), 47) << "its last at (186, 188)";
    EXPECT_EQ(symbol_at(at(20, 3)), 41) << "an event square looks like floor";
    EXPECT_EQ(symbol_at(at(7, 8)), c.party_symbol) << "the party over its cell";
    EXPECT_EQ(symbol_at(at(3, 5)), -1) << "a seen flag other than 1";
    EXPECT_EQ(symbol_at(at(10, 10)), -1) << "not seen";
    for (int x : {15, 100, 179}) EXPECT_EQ(shown(x, 4), caption_colour) << "a caption at x " << x;
    EXPECT_TRUE(std::ranges::equal(game::stored_map(5), game::floor_map)) << "the floor stored on entry";
    EXPECT_TRUE(std::ranges::equal(game::stored_seen_flags(5), game::seen_flags));
    EXPECT_EQ(game::click_latch, 1) << "the right click is no click for the next frame";
  }
}

TEST_F(Automap, AnotherFloorShowsWhatItHadWhenThePartyLeftIt) {
  start("wait 50\n" + click_at(310, 190) + leave);
  game::current_floor = 5;
  game::party_cell = int16_t(at(7, 8));
  auto map4 = game::stored_map(4);
  auto seen4 = game::stored_seen_flags(4);
  map4[size_t(at(2, 2))] = 201;
  seen4[size_t(at(2, 2))] = 1;
  seen4[size_t(at(7, 8))] = 1;  // the party's cell number, on another floor
  game::seen_flags[size_t(at(2, 2))] = 1;
  game::floor_map[size_t(at(2, 2))] = 130;

  ASSERT_TRUE(run_map());
  EXPECT_EQ(traced("screen"), (std::vector<std::string>{"automap 5", "automap 4"}));
  EXPECT_EQ(traced("line"), (std::vector<std::string>{"\"ERDGESCHOSS \"", "\"RAUM  218\"", "\"BLICKRICHTUNG  NORD\"",
                                                       "\"KELLER EBENE 1\""}));
  EXPECT_EQ(symbol_at(at(2, 2)), 107) << "floor 4's stairs up, not floor 5's door";
  EXPECT_EQ(symbol_at(at(7, 8)), 41) << "no party on a floor it is not on";
  EXPECT_EQ(shown(15, 4), caption_colour);
  EXPECT_EQ(shown(100, 4), page_colour) << "no room caption";
  EXPECT_EQ(shown(179, 4), page_colour) << "no facing caption";
}

TEST_F(Automap, PagesOnlyFromTheArrowsAndNeverPastTheLastFloors) {
  struct Case {
    int floor, x, y;
    std::vector<std::string> pages;  // after the first
  };
  const Case cases[] = {
      {5, 300, 19, {"automap 6"}},  {5, 319, 0, {"automap 6"}},  {5, 300, 179, {"automap 4"}},
      {5, 319, 199, {"automap 4"}}, {5, 299, 10, {}},            {5, 299, 190, {}},
      {5, 300, 20, {}},             {5, 300, 178, {}},           {0, 310, 190, {}},
      {0, 310, 10, {"automap 1"}},  {15, 310, 10, {}},           {15, 310, 190, {"automap 14"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.floor) + ": " + std::to_string(c.x) + "," + std::to_string(c.y));
    TearDown();
    SetUp();
    start("wait 50\n" + click_at(c.x, c.y) + leave);
    game::current_floor = int16_t(c.floor);
    ASSERT_TRUE(run_map());
    std::vector<std::string> pages = {"automap " + std::to_string(c.floor)};
    pages.insert(pages.end(), c.pages.begin(), c.pages.end());
    EXPECT_EQ(traced("screen"), pages);
  }
}

TEST_F(Automap, BothButtonsPageOnceAndOnlyTheRightAloneLeaves) {
  start(
      "wait 50\nmove 100 100\nwait 50\npress left\nwait 50\npress right\nwait 100\n"  // both down: stays open
      "move 310 10\nwait 200\n"                                                      // both down on the arrow
      "release left\nwait 100\nrelease right\nwait 100\n");  // the right alone, but on the new page's wait
  game::current_floor = 5;
  EXPECT_FALSE(run_map()) << "still open";
  EXPECT_EQ(traced("screen"), (std::vector<std::string>{"automap 5", "automap 6"}))
      << "one page for a press held on the arrow";
}

}  // namespace
