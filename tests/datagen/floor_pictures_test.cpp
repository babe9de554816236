// The floor pictures: the wall kits put together by the game's own paste
// make closed walls and open corridors, the clickable decorations lie in
// their click zones, and every file the floor table names is made, in the
// formats and limits the loaders expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/view/floor_graphics.h"
#include "game/view/view_sprite.h"
#include "game/view/view_sprite_table.h"
#include "lib/pictures.h"
#include "lib/video.h"
#include "support/scratch_folder.h"
#include "support/test_backend.h"
#include "tools/datagen/floor_pictures/backgrounds.h"
#include "tools/datagen/floor_pictures/floor_pictures.h"
#include "tools/datagen/floor_pictures/wall_kits.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/text_source.h"

namespace {

namespace fs = std::filesystem;
using namespace datagen;
using namespace datagen::floor_pictures;

// Climbs from this source file through tests/datagen and tests to the project root. It relies on
// __FILE__ being a path that still leads there when the test runs.
fs::path themes_file() {
  return fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "pictures" / "floor_themes.txt";
}

// Parsed on first use and then shared by the tests, which is why it is handed out as const.
const FloorThemes& real_themes() {
  static const FloorThemes themes = read_floor_themes(themes_file());
  return themes;
}

// Kits are looked up by letter, as with 'D' further down. This is the one under key 0, and at()
// throws if the theme file has none.
const KitTheme& plain_kit() { return real_themes().kits.at(0); }

// The game's view pastes from kits in buffers 1 and 2 into buffer 5.
class ComposedView : public test_support::MachineTest {
 protected:
  // The base set-up runs before the buffers are touched. Each test gets a fixture of its own, so
  // the kits are painted and copied afresh every time.
  void SetUp() override {
    MachineTest::SetUp();
    put(1, paint_wall_kit_1(plain_kit()));
    put(2, paint_wall_kit_2(plain_kit()));
  }
  static uint8_t* buffer(int n) { return lib::surface_base(lib::surface_segment(lib::ScreenBufferId(n))); }
  // The pixels go over in one run, so the canvas must be 320 wide to match the y * 320 + x used
  // for reading.
  static void put(int n, const Canvas& c) { std::copy(c.pixels.begin(), c.pixels.end(), buffer(n)); }
  // 64000 is 320 * 200, one byte a pixel. After this, colour 0 in buffer 5 means that nothing was
  // drawn there.
  static void clear_view() { std::fill(buffer(5), buffer(5) + 64000, uint8_t(0)); }
  static uint8_t at(int x, int y) { return buffer(5)[y * 320 + x]; }
  // Pastes in the order of the list, so a later entry can cover an earlier one. The tests that
  // build a whole view depend on that order.
  static void draw(std::initializer_list<int> entries) {
    for (int e : entries) game::draw_view_sprite(uint8_t(e));
  }
};

TEST_F(ComposedView, AWallAheadBetweenSideWallsClosesTheView) {
  clear_view();
  draw({4, 5, 1});  // the walls left, right and ahead
  // The checked block is 176 columns by 96 rows. ASSERT ends the test at the first hole, which
  // keeps one missing piece from reporting thousands of pixels.
  for (int y = 8; y <= 103; ++y)
    for (int x = 32; x <= 207; ++x) ASSERT_NE(at(x, y), 0) << x << ", " << y;
  // Above and below the walls lie the ceiling and the floor of the background.
  EXPECT_EQ(at(120, 4), 0);
  EXPECT_EQ(at(120, 110), 0);
  EXPECT_NE(at(33, 2), 0) << "the near side wall reaches the top of the window";
}

TEST_F(ComposedView, ACorridorHasNoGapsInItsWallsAndAnOpenEnd) {
  clear_view();
  // Left column 6, 11, 16, 21, then right column 8, 13, 18, 23, all walls.
  draw({18, 12, 7, 16, 9, 3, 4, 19, 13, 17, 8, 10, 2, 5});
  // The two wall spans mirror each other, 71 columns each: 32 and 207 add up to 239, as do 102 and
  // 137. Columns 104 to 135 between them must stay open, and the seam columns 103 and 136 are left
  // unchecked.
  for (int y : {40, 45, 50}) {
    for (int x = 32; x <= 102; ++x) ASSERT_NE(at(x, y), 0) << x << ", " << y;
    for (int x = 137; x <= 207; ++x) ASSERT_NE(at(x, y), 0) << x << ", " << y;
    for (int x = 104; x <= 135; ++x) ASSERT_EQ(at(x, y), 0) << x << ", " << y;
  }
  // The side walls are trapezoids: nothing above the ceiling line.
  EXPECT_EQ(at(79, 5), 0);
  // In the same column the wall has begun by row 25, so its upper edge lies somewhere between rows
  // 5 and 25.
  EXPECT_NE(at(79, 25), 0);
}

TEST_F(ComposedView, WallFacesAreSolidAndTheFarthestFacesAreDarkest) {
  // Counted in the kit itself, not in the view: a pixel of colour 0 is transparent and would show
  // as a hole in the wall.
  for (int e : {1, 6, 11}) {
    auto r = entry_source(e);
    const uint8_t* kit = buffer(1);
    int zeros = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) zeros += kit[y * 320 + x] == 0;
    EXPECT_EQ(zeros, 0) << "entry " << e;
  }
  // Mean brightness of the three front faces' stone, as ramp levels.
  auto mean_level = [&](int e) {
    auto r = entry_source(e);
    const auto ramp = plain_kit().wall.ramp;
    double sum = 0;
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if (uint8_t c = buffer(1)[y * 320 + x]; ramp.holds(c)) sum += c - ramp.first, ++n;
    // Levels count up from the start of the wall ramp, and colours outside the ramp, such as wood
    // or metal, are left out of the mean. A face with no ramp colour at all gives 0.0 / 0, which
    // is NaN and fails both comparisons below.
    return sum / n;
  };
  EXPECT_GT(mean_level(1), mean_level(6));
  EXPECT_GT(mean_level(6), mean_level(11));
}

// A sprite table entry and the zone it must lie in. The corners are inclusive: 113 to 127 by 41 to
// 49 is 15 by 9 pixels.
struct Zone {
  const char* what;
  int entry;
  int x0, y0, x1, y1;
};

// The nearest face's decorations and the door handle, with the click zones
// of the things in front of the party.
const Zone zones[] = {
    {"switch off", 86, 113, 41, 127, 49},     {"switch on", 87, 113, 41, 127, 49},
    {"rune stone", 61, 109, 37, 129, 53},     {"torch", 60, 109, 37, 129, 53},
    {"keyhole", 162, 109, 37, 129, 53},       {"fountain", 207, 110, 45, 127, 66},
    {"floor button", 139, 113, 91, 116, 97},  {"pressed button", 140, 113, 91, 116, 97},
    {"lever left", 171, 109, 39, 134, 53},    {"lever up", 172, 109, 39, 134, 53},
    {"lever right", 173, 109, 39, 134, 53},   {"lever down", 174, 109, 39, 134, 53},
};

// Each thing is drawn alone on a cleared view, so whatever is not colour 0 belongs to it. The test
// sums the positions of those pixels for the middle and counts how many fall in the zone.
TEST_F(ComposedView, ClickableThingsLieInTheirClickZones) {
  for (const auto& z : zones) {
    SCOPED_TRACE(z.what);
    clear_view();
    draw({z.entry});
    int inside = 0, total = 0;
    double sx = 0, sy = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 32; x < 208; ++x) {
        if (at(x, y) == 0) continue;
        ++total;
        sx += x, sy += y;
        inside += x >= z.x0 && x <= z.x1 && y >= z.y0 && y <= z.y1;
      }
    // Also guards the divisions below against a sprite that drew nothing.
    ASSERT_GT(total, 0);
    // Its middle lies in the zone, and a good part of it.
    double mx = sx / total, my = sy / total;
    EXPECT_TRUE(mx >= z.x0 && mx <= z.x1 && my >= z.y0 && my <= z.y1) << mx << ", " << my;
    // At least a quarter of the drawn pixels must lie in the zone, so a decoration may be larger
    // than the area that reacts.
    EXPECT_GE(inside * 4, total);
    // Twenty pixels, or half the zone where that is less. The floor button's zone is 4 by 7 = 28
    // pixels and asks for 14; the switch's 15 by 9 would give 67 and so asks for 20.
    EXPECT_GE(inside, std::min(20, (z.x1 - z.x0 + 1) * (z.y1 - z.y0 + 1) / 2));
  }
}

TEST_F(ComposedView, TheDoorHandleSitsOnTheRightPostInItsZone) {
  clear_view();
  draw({25});
  // The entry may draw more than the handle, so the handle is found by its colours: pixels of the
  // metal ramp count, all others are skipped.
  auto metal = plain_kit().metal;
  int in_zone = 0, elsewhere = 0;
  for (int y = 14; y < 92; ++y)
    for (int x = 153; x < 174; ++x) {
      if (!metal.holds(at(x, y))) continue;
      (x >= 163 && x <= 169 && y >= 36 && y <= 43 ? in_zone : elsewhere)++;
    }
  EXPECT_GE(in_zone, 10);
  // Some metal may lie elsewhere in the searched area, but no more than half as much as in the
  // zone.
  EXPECT_LE(elsewhere, in_zone / 2);
}

TEST_F(ComposedView, TheFourLeverPositionsLookDifferent) {
  // Copies of the whole view are kept, because the next lever is drawn into the same buffer.
  std::vector<std::vector<uint8_t>> fronts;
  for (int d = 0; d < 4; ++d) {
    clear_view();
    draw({171 + d});
    fronts.emplace_back(buffer(5), buffer(5) + 64000);
  }
  // Compares each of the six pairs once; b starts after a, so no picture meets itself.
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) EXPECT_NE(fronts[size_t(a)], fronts[size_t(b)]) << a << " " << b;
}

TEST(FloorPictures, TheOverlayCoversTheLowerHalfAndIsABankThatTheViewReads) {
  const auto& floor = real_themes().floors.at("NPGB0.PEM");
  Canvas overlay = paint_overlay(floor);
  EXPECT_EQ(std::count(overlay.pixels.begin(), overlay.pixels.end(), 0), 0) << "no transparent pixel";
  Bytes bank = overlay_bank_file(overlay);
  // 100 bytes before the sprite, 2 for its width and height, and 176 * 60 = 10560 pixels.
  ASSERT_EQ(bank.size(), 10662u);
  // The offset is a little-endian word, low byte first.
  EXPECT_EQ(bank[0] | bank[1] << 8, 100) << "sprite 0 of the bank starts at byte 100";
  EXPECT_EQ(bank[100], 176);
  EXPECT_EQ(bank[101], 60);
  EXPECT_TRUE(std::equal(overlay.pixels.begin(), overlay.pixels.end(), bank.begin() + 102));
  // The overlay shows the background's floor moved on, not the same picture.
  Canvas background = paint_background(real_themes().backgrounds.at("NKIT0").theme, floor);
  // Row 0 of the overlay lies at row 60 of the view, and its column 0 at x 32. Both pictures come
  // from the same floor theme, so some pixels match by chance; the test allows fewer than 7920 of
  // the 10560.
  int same = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 176; ++x) same += overlay.pixels[size_t(y * 176 + x)] == background.at(32 + x, 60 + y);
  EXPECT_LT(same, 176 * 60 * 3 / 4);
}

TEST(FloorPictures, EveryFileTheFloorTableNamesIsMadeWithinTheLoadersLimits) {
  auto files = floor_picture_files(real_themes());
  std::set<std::string> names;
  for (const auto& f : files) names.insert(f.name);
  std::set<std::string> needed{"NKIT1a.MCP"};
  // The names come from the game's own table, so a changed floor entry is checked here without
  // touching the test. Names shared by several floors fall together in the set.
  for (int floor = 0; floor < 16; ++floor) {
    needed.insert(game::wall_kit_stem(1, floor) + ".MCP");
    needed.insert(game::wall_kit_stem(2, floor) + ".MCP");
    needed.insert(std::string(game::floor_picture_set(floor).background) + ".MCP");
    needed.insert(game::floor_picture_set(floor).overlay_bank);
  }
  for (const auto& n : needed) EXPECT_TRUE(names.count(n)) << n;
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    // These banks have a size limit of their own and skip the palette check below.
    if (f.name.ends_with(".PEM")) {
      EXPECT_LE(f.bytes.size(), 16000u);
      continue;
    }
    // Must hold before the subtraction below: sizes are unsigned, and a shorter file would wrap
    // round to a huge number.
    ASSERT_GT(f.bytes.size(), 896u);
    EXPECT_LE(f.bytes.size() - 896, 64000u) << "the packed picture fits the scratch buffer";
    // Every picture carries the one game palette.
    const auto& palette = palette::game_palette();
    // The palette is the last 768 bytes of the file, in the range 0 to 255, while the game counts
    // to 63. The division rounds down, so 129 comes back as 31 and 130 as 32; the writer has to
    // scale its values so that they survive this.
    for (size_t i = 0; i < 768; ++i)
      ASSERT_EQ(f.bytes[f.bytes.size() - 768 + i] * 63 / 255, palette[i]) << "palette byte " << i;
  }
}

// Has the machine set-up but paints no kits, so a match in buffer 2 must come from the loader.
class FloorPictureLoad : public test_support::MachineTest {};

TEST_F(FloorPictureLoad, TheGamesLoaderReadsBackThePaintedKit) {
  Canvas painted = paint_wall_kit_2(real_themes().kits.at('D'));
  Bytes file = mcp_picture_file(painted, palette::game_palette());
  // A round trip: the painted canvas is packed into a picture file, and the game's loader unpacks
  // it into buffer 2. Pixels and palette must both come back unchanged.
  lib::mcp_picture_from_bytes(5, 2, file, 1);
  const uint8_t* kit = lib::surface_base(lib::surface_segment(2));
  EXPECT_TRUE(std::equal(painted.pixels.begin(), painted.pixels.end(), kit));
  EXPECT_EQ(lib::palette_loaded, palette::game_palette());
}

TEST(FloorPictures, PanelPiecesKeepTheShapesTheirReadersNeed) {
  Canvas kit = paint_wall_kit_2(plain_kit());
  // The bars are copied from their top row down, any length: all rows alike.
  for (int y = 1; y < 32; ++y)
    for (int x = 0; x < 5; ++x) {
      ASSERT_EQ(kit.at(314 + x, 143 + y), kit.at(314 + x, 143)) << "hit points";
      ASSERT_EQ(kit.at(314 + x, 92 + y), kit.at(314 + x, 92)) << "magic";
    }
  // Four different compass faces, and map symbols that tell floor, wall,
  // door and party apart.
  auto tile = [&](int x0, int y0, int w, int h) {
    // Collects the pixels of one piece row by row, so that two pieces can be compared as plain
    // vectors.
    std::vector<uint8_t> t;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) t.push_back(kit.at(x, y));
    return t;
  };
  // A set keeps equal pieces once, so its size reaches the number of pieces put in only if no two
  // look alike.
  std::set<std::vector<uint8_t>> compasses, symbols;
  for (int f = 0; f < 4; ++f) compasses.insert(tile(19 * f, 170, 19, 19));
  EXPECT_EQ(compasses.size(), 4u);
  // Left edges of the symbols that must differ from one another, each 6 pixels wide. Positions
  // missing from the steps of 6, such as 65 and 77, are not compared. A new symbol that has to be
  // told apart belongs in this list.
  const int distinct[] = {11, 17, 23, 29, 35, 41, 47, 53, 59, 71, 83, 89, 101, 107, 113, 125, 131, 137, 185, 191, 197, 203, 209};
  for (int x : distinct) symbols.insert(tile(x, 194, 6, 6));
  EXPECT_EQ(symbols.size(), std::size(distinct));
  // The conversation pointer is shown over portraits with palettes of their
  // own: only the two colours they keep.
  for (int y = 184; y < 194; ++y)
    for (int x = 136; x < 147; ++x) {
      uint8_t c = kit.at(x, y);
      EXPECT_TRUE(c == 0 || c == palette::white || c == palette::typewriter) << x << ", " << y;
    }
}

TEST(FloorPictures, ThePaletteKeepsTheColoursTheProgramsDrawWith) {
  const auto& p = palette::game_palette();
  // Three bytes a colour: colour 2 sits at bytes 6, 7 and 8.
  auto rgb = [&](int i) { return std::array<int, 3>{p[size_t(i * 3)], p[size_t(i * 3 + 1)], p[size_t(i * 3 + 2)]}; };
  auto brightness = [&](int i) { auto c = rgb(i); return c[0] + c[1] + c[2]; };
  EXPECT_EQ(brightness(0), 0);
  // Each part goes up to 63, so the sum can reach 189 and 170 is close to white.
  for (int bright : {15, 31, 255}) EXPECT_GE(brightness(bright), 170) << bright;
  EXPECT_LE(brightness(palette::game_over_curtain), 90);
  for (uint8_t v : p) EXPECT_LE(v, 63);
  for (int a = 0; a < 5; ++a)
    for (int b = a + 1; b < 5; ++b) {
      auto ca = rgb(palette::wire_colours[a]), cb = rgb(palette::wire_colours[b]);
      // The sum of the three differences: (10, 10, 10) and (20, 20, 20) are 30 apart and just
      // pass.
      int d = std::abs(ca[0] - cb[0]) + std::abs(ca[1] - cb[1]) + std::abs(ca[2] - cb[2]);
      EXPECT_GE(d, 30) << "wires " << a << " and " << b;
    }
}

TEST(FloorThemes, RejectThemesTheFloorTableCannotUse) {
  test_support::ScratchFolder folder("floor_themes", test_support::not_current);
  auto write_themes = [&](const std::string& text) { return folder.put_text("floor_themes.txt", text); };
  std::ifstream in(themes_file());
  std::string good((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NO_THROW(check_floor_themes(read_floor_themes(write_themes(good))));
  auto without = [&](const std::string& line_start) {
    std::string text;
    std::istringstream lines(good);
    for (std::string l; std::getline(lines, l);)
      if (l.rfind(line_start, 0) != 0) text += l + "\n";
    return text;
  };
  struct Bad {
    std::string text;
    const char* says;
  };
  const Bad bad[] = {
      {without("kit E "), "no kit theme for its letter E"},
      {without("floor NPGB5.PEM"), "no floor theme for NPGB5.PEM"},
      {without("background NKIT0I "), "no background theme for NKIT0I"},
      // NKIT0A is shown with NPGB1 on floor 3: painted for another floor it
      // would not match the overlay drawn over it.
      {without("background NKIT0A ") + "background NKIT0A NPGB2.PEM vault sand 7 stone 22\n", "NKIT0A is painted for NPGB2.PEM"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.says);
    try {
      check_floor_themes(read_floor_themes(write_themes(b.text)));
      ADD_FAILURE() << "accepted";
    } catch (const SourceError& e) {
      EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
    }
  }
  for (const char* line : {"kit - blocks stone 10 moss 6 wood grey gold\n", "kit J marble stone 10 moss 6 wood grey gold 1\n",
                           "kit K blocks fire 10 moss 6 wood grey gold 1\n", "floor NPGB9.PEM tiles sand 16 1\n",
                           "wall - blocks\n"}) {
    SCOPED_TRACE(line);
    EXPECT_THROW(read_floor_themes(write_themes(line)), SourceError);
  }
}

}  // namespace
