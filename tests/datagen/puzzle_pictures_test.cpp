// The pictures of the automap and the puzzles fit the places the game draws
// on and clicks: the map's plain grid, captions' band and arrows; the wire
// box's ends, sockets, meter and button; the lock's grooves, its marks and
// its piece; the symbol row of every wall kit 2 against the map's table;
// and the data set's checks of the puzzle records.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "game/screens/automap.h"
#include "game/screens/puzzles.h"
#include "tools/datagen/automap/map_page.h"
#include "tools/datagen/events/event_source.h"
#include "tools/datagen/floor_pictures/floor_pictures.h"
#include "tools/datagen/floor_pictures/wall_kits.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/puzzles/puzzle_pictures.h"
#include "tools/datagen/text_source.h"

namespace {

namespace fs = std::filesystem;
using datagen::Canvas;
namespace pal = datagen::palette;

// How bright a palette index looks, 0 to 63.
double brightness(uint8_t index) {
  const auto& p = pal::game_palette();
  return 0.3 * p[index * 3u] + 0.59 * p[index * 3u + 1] + 0.11 * p[index * 3u + 2];
}

std::set<uint8_t> colours_in(const Canvas& c, datagen::Rect r) {
  std::set<uint8_t> out;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) out.insert(c.at(x, y));
  return out;
}

// --- The automap's page ---------------------------------------------------------------

TEST(MapPage, LeavesTheGridPlainTheCaptionsDarkAndPutsTheArrowsInThePagingZones) {
  const Canvas page = datagen::automap::map_page();
  ASSERT_EQ(page.width, 320);
  ASSERT_EQ(page.height, 200);
  EXPECT_EQ(colours_in(page, {12, 14, 180, 180}).size(), 1u) << "the grid area one colour";
  const uint8_t unseen = page.at(12, 14);
  EXPECT_NE(page.at(11, 14), unseen) << "framed";
  EXPECT_NE(page.at(192, 193), unseen);
  for (uint8_t c : colours_in(page, {15, 4, 280, 8}))
    EXPECT_GT(brightness(31) - brightness(c), 40) << "a caption in colour 31 must read on colour " << int(c);
  auto arrow_in = [&](datagen::Rect r) {
    for (uint8_t c : colours_in(page, r))
      if (pal::gold.holds(c)) return true;
    return false;
  };
  EXPECT_TRUE(arrow_in({300, 0, 20, 20})) << "up, where a click pages up";
  EXPECT_TRUE(arrow_in({300, 179, 20, 21})) << "down, where a click pages down";
  EXPECT_FALSE(arrow_in({300, 20, 20, 159})) << "no arrow where a click does nothing";
}

// --- The symbol row of wall kit 2 --------------------------------------------------------

fs::path themes_file() {
  return fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "pictures" / "floor_themes.txt";
}

TEST(MapSymbols, EveryKitTwoGivesEachKindOfCellASymbolOfItsOwn) {
  const auto themes = datagen::floor_pictures::read_floor_themes(themes_file());
  for (const auto& [letter, theme] : themes.kits) {
    SCOPED_TRACE(letter ? std::string(1, letter) : "no letter");
    EXPECT_NO_THROW(datagen::floor_pictures::check_map_symbols(datagen::floor_pictures::paint_wall_kit_2(theme)));
  }
}

TEST(MapSymbols, TwoKindsOfCellLookingAlikeAreRefused) {
  const auto themes = datagen::floor_pictures::read_floor_themes(themes_file());
  Canvas kit = datagen::floor_pictures::paint_wall_kit_2(themes.kits.begin()->second);
  // The locked door drawn like the closed one.
  for (int y = 194; y < 200; ++y)
    for (int x = 0; x < 6; ++x) kit.set(203 + x, y, kit.at(59 + x, y));
  try {
    datagen::floor_pictures::check_map_symbols(kit);
    FAIL() << "not refused";
  } catch (const datagen::SourceError& e) {
    EXPECT_NE(std::string(e.what()).find("x 59 and x 203"), std::string::npos) << e.what();
  }
}

// --- The wire box and its opening ----------------------------------------------------------

TEST(WireBox, HasEveryPlaceThePuzzleDrawsOnAndClicks) {
  const Canvas box = datagen::puzzles::wire_box();
  ASSERT_EQ(box.width, 320);
  ASSERT_EQ(box.height, 120);
  const uint8_t field = box.at(75, 100);  // where the wires run
  for (int i = 0; i < game::puzzle_wires; ++i) {
    const int y = game::wire_top_y + game::wire_spacing * i;
    const auto colour = uint8_t(game::wire_colours[i]);
    EXPECT_EQ(box.at(48, y), colour) << "wire " << i << "'s end, in its colour";
    EXPECT_EQ(box.at(43, y), colour) << "its plug within the zone a click picks it up in";
    EXPECT_NE(box.at(111, y), field) << "socket " << i;
    EXPECT_GT(std::abs(brightness(colour) - brightness(field)), 8) << "wire " << i << " shows on the field";
  }
  EXPECT_EQ(colours_in(box, {227, 103, 64, 6}).size(), 1u) << "the meter's track one colour";
  EXPECT_GT(std::abs(brightness(box.at(227, 103)) - brightness(game::wire_meter_colour)), 25)
      << "the meter's bar in colour 8 shows on its track";
  for (uint8_t c : colours_in(box, {294, 96, 24, 20}))
    EXPECT_TRUE(pal::red.holds(c) || c == pal::white) << "the give-up button alone there: " << int(c);
  EXPECT_FALSE(pal::red.holds(box.at(293, 100)));
}

TEST(MechanismOpening, SevenPicturesFromTheShutBoxToTheOpenOne) {
  const auto pictures = datagen::puzzles::mechanism_opening();
  ASSERT_EQ(pictures.size(), 7u);
  const Canvas box = datagen::puzzles::wire_box();
  const std::vector<uint8_t> top(pictures[0].picture.pixels.begin(), pictures[0].picture.pixels.begin() + 320 * 120);
  EXPECT_EQ(top, box.pixels) << "the first picture is the box as the puzzle showed it";
  for (size_t i = 1; i < pictures.size(); ++i) {
    EXPECT_NE(pictures[i].picture.pixels, pictures[i - 1].picture.pixels) << "picture " << i << " moves on";
    EXPECT_EQ(pictures[i].palette, pal::game_palette());
  }
  EXPECT_TRUE(pal::gold.holds(pictures[6].picture.at(160, 35))) << "the last shows the mechanism's light";
}

// --- The slider lock ---------------------------------------------------------------------------

// The lock with the pieces standing as the puzzle draws them.
Canvas lock_with_rows(const Canvas& lock, const datagen::puzzles::Combination& pos) {
  Canvas c = lock;
  const Canvas piece = datagen::puzzles::slider_piece();
  const Canvas one = datagen::crop(piece, {0, 0, game::slider_piece_w, game::slider_piece_h});
  for (int r = 0; r < 3; ++r) {
    const int top = game::slider_first_row_y + game::slider_row_spacing * r;
    for (int n = 0; n < pos[size_t(r)]; ++n) datagen::paste(c, one, game::slider_left_x + game::slider_step * n, top, true);
    for (int n = 0; n < 5 - pos[size_t(r)]; ++n)
      datagen::paste(c, one, game::slider_right_x - game::slider_step * n, top, true);
  }
  return c;
}

TEST(SliderLock, APieceFillsItsCornerAndNothingElse) {
  const Canvas piece = datagen::puzzles::slider_piece();
  ASSERT_EQ(piece.width, 320);
  ASSERT_EQ(piece.height, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const bool inside = x < game::slider_piece_w && y < game::slider_piece_h;
      ASSERT_EQ(piece.at(x, y) != 0, inside) << x << "," << y;
    }
}

TEST(SliderLock, ItsMarksShowWhereTheGapsStandAtTheCombination) {
  const datagen::puzzles::Combination combination = {3, 1, 4};
  const Canvas marked = datagen::puzzles::slider_lock(combination);
  const Canvas plain = datagen::puzzles::slider_lock(std::nullopt);
  auto differing = [](const Canvas& a, const Canvas& b) {
    std::vector<int> at;
    for (size_t i = 0; i < a.pixels.size(); ++i)
      if (a.pixels[i] != b.pixels[i]) at.push_back(int(i));
    return at;
  };
  EXPECT_FALSE(differing(marked, plain).empty());
  EXPECT_TRUE(differing(lock_with_rows(marked, combination), lock_with_rows(plain, combination)) ==
              differing(marked, plain))
      << "at the combination no piece covers a mark";
  EXPECT_NE(differing(lock_with_rows(marked, {0, 0, 0}), lock_with_rows(plain, {0, 0, 0})), differing(marked, plain))
      << "elsewhere the pieces hide some of them";
  // Every groove is dark under its pieces' places.
  for (int r = 0; r < 3; ++r) {
    const int top = game::slider_first_row_y + game::slider_row_spacing * r;
    for (int x : {36, 170, 309}) EXPECT_LT(brightness(plain.at(x, top + 16)), 10) << "row " << r << " x " << x;
  }
}

// --- The records of the puzzles ---------------------------------------------------------

TEST(PuzzleRecords, MustOpenAClosedCellAndALockAReachableCombination) {
  datagen::maps::FloorGrid grid;
  grid.types[400] = 150;
  struct Case {
    const char* label;
    game::CellEvent e;
    bool refused;
  };
  const Case cases[] = {
      {"a lock before a wall", {2, 401, game::EVENT_PUZZLE, {1, 400, 0, 5, 3}}, false},
      {"wires before a wall", {2, 401, game::EVENT_PUZZLE, {2, 400}}, false},
      {"a lock before open floor", {2, 401, game::EVENT_PUZZLE, {1, 402, 0, 5, 3}}, true},
      {"wires before open floor", {2, 401, game::EVENT_PUZZLE, {2, 402}}, true},
      {"a row of six pieces", {2, 401, game::EVENT_PUZZLE, {1, 400, 0, 6, 3}}, true},
      {"a row below none", {2, 401, game::EVENT_PUZZLE, {1, 400, 0, 1, -1}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.refused) EXPECT_THROW(datagen::events::check_against_map({c.e}, grid, "floor02.txt"), datagen::SourceError);
    else EXPECT_NO_THROW(datagen::events::check_against_map({c.e}, grid, "floor02.txt"));
  }
}

}  // namespace
