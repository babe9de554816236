// The monsters of the data set: the looks of the sheets and the placed
// monsters read from their text, the checks against the maps, the monster
// file as the game reads it, and the sheets painted where the view cuts
// its frames.
#include "tools/datagen/monsters/monster_source.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/view/floor_graphics.h"
#include "game/view/monster_view.h"
#include "tools/datagen/text_source.h"

namespace {

using datagen::SourceError;
using namespace datagen::monsters;

// Both looks of every sheet, all alike.
std::string all_looks() {
  std::string text;
  // The set drops repeated names. A sheet listed twice would otherwise get its looks twice, which
  // parse_looks refuses.
  std::set<std::string> sheets(game::monster_sheet_files.begin(), game::monster_sheet_files.end());
  // A look line gives the sheet, first or second, the kind, three colours and, if it holds
  // something, what it holds. The second look leaves that last word out.
  for (const auto& s : sheets) text += s + " first walker moss wood gold club\n" + s + " second bat purple purple gold\n";
  return text;
}

TEST(MonsterLooks, EverySheetGetsItsTwoLooks) {
  auto looks = parse_looks(all_looks() + "# a comment line\n", "looks.txt");
  EXPECT_EQ(looks.size(), 10u);
  const auto& nmon9 = looks.at("NMON9.PIC");
  EXPECT_EQ(nmon9.first.kind, Kind::walker);
  EXPECT_EQ(nmon9.first.holds, Holds::club);
  // The colour right after the kind is the body's; comparing the first entry of its colour range
  // is enough to recognise moss.
  EXPECT_EQ(nmon9.first.body.first, datagen::palette::moss.first);
  EXPECT_EQ(nmon9.second.kind, Kind::bat);
  // No word after the colours means empty hands.
  EXPECT_EQ(nmon9.second.holds, Holds::nothing);
}

struct BadLooks {
  // Also becomes the test's name, where gtest takes only letters, digits and underscores.
  const char* label;
  std::string text;
  const char* says;
};

class LooksRefused : public ::testing::TestWithParam<BadLooks> {};

TEST_P(LooksRefused, NamingWhatIsWrong) {
  try {
    // The result is dropped; only the exception counts. An exception other than SourceError passes
    // the handler and fails the test as well.
    parse_looks(GetParam().text, "looks.txt");
    FAIL() << "accepted";
  } catch (const SourceError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
  }
}

// The unknown sheet and the repeated look are added to a complete text, so that missing looks
// cannot be the reason for the refusal. The faults within a single line need no complete text,
// because the line itself is refused before the looks are counted.
INSTANTIATE_TEST_SUITE_P(
    Texts, LooksRefused,
    ::testing::Values(BadLooks{"unknown_sheet", all_looks() + "NMON4.PIC first blob moss moss gold\n", "NMON4.PIC"},
                      BadLooks{"unknown_kind", "NMON9.PIC first dragon moss wood gold\n", "unknown kind: dragon"},
                      BadLooks{"unknown_colour", "NMON9.PIC first blob mauve wood gold\n", "mauve"},
                      BadLooks{"bad_look", "NMON9.PIC third blob moss wood gold\n", "first or second"},
                      BadLooks{"twice", all_looks() + "NMON9.PIC first blob moss wood gold\n", "again"},
                      BadLooks{"missing", "NMON9.PIC first blob moss wood gold\n", "needs both looks"}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

// The monsters parts of two floors, as the generator reads them: floor 5's
// first, then floor 6's.
std::vector<Placement> two_floors(const std::string& on_5, const std::string& on_6) {
  auto placed = parse_placements(on_5, 5, "floor05.txt");
  for (auto& p : parse_placements(on_6, 6, "floor06.txt")) placed.push_back(p);
  return placed;
}

TEST(MonsterPlacements, BecomeRecordsFromOneInTheirOrder) {
  auto placed = two_floors("12,4 30 first melee\n", "3,14 45 second shoots 2\n");
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].monster.floor, 5);
  EXPECT_EQ(placed[0].monster.cell, 364);
  EXPECT_EQ(placed[0].monster.hit_points, 30);
  EXPECT_EQ(placed[0].monster.picture_variant, 0);
  EXPECT_EQ(placed[0].monster.shooter, 0);
  EXPECT_EQ(placed[0].where, "floor05.txt:1");
  EXPECT_EQ(placed[1].monster.floor, 6);
  EXPECT_EQ(placed[1].monster.cell, 104);
  EXPECT_EQ(placed[1].monster.picture_variant, 1);
  EXPECT_EQ(placed[1].monster.shooter, 1);
  EXPECT_EQ(placed[1].monster.missile_class, 2);
  EXPECT_EQ(placed[1].where, "floor06.txt:1");
  auto table = monster_table_of(placed);
  EXPECT_EQ(table[0], game::Monster{}) << "record 0 is never a monster";
  EXPECT_EQ(table[1].cell, 364);
  EXPECT_EQ(table[2].cell, 104);
  EXPECT_EQ(table[3], game::Monster{});
}

TEST(MonsterPlacements, TheFileReadsBackAsTheTable) {
  auto table = monster_table_of(two_floors("12,4 30 first melee\n", "1,1 32767 second shoots 6\n"));
  auto bytes = monster_file_bytes(table);
  ASSERT_EQ(bytes.size(), size_t(game::monster_file_bytes));
  game::monster_table = {};
  game::monsters_from_bytes(bytes, "NSMO.DAT");
  EXPECT_EQ(game::monster_table, table);
  game::monster_table = {};
}

struct BadPlacement {
  const char* label;
  int floor;
  // The placement lines to refuse, which may start with a blank line to move the fault further
  // down.
  const char* text;
  const char* says;
};

class PlacementsRefused : public ::testing::TestWithParam<BadPlacement> {};

TEST_P(PlacementsRefused, NamingTheLine) {
  try {
    parse_placements(GetParam().text, GetParam().floor, "floor05.txt");
    FAIL() << "accepted";
  } catch (const SourceError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlacementsRefused,
    ::testing::Values(BadPlacement{"floor_0", 0, "\n5,5 30 first melee\n", "floor05.txt:2: no monster may stand on floor 0"},
                      BadPlacement{"border_row", 5, "\n29,5 30 first melee\n", "floor05.txt:2"},
                      BadPlacement{"no_hit_points", 5, "5,5 0 first melee\n", "outside 1..32767"},
                      BadPlacement{"class_7", 5, "5,5 30 first shoots 7\n", "outside 1..6"},
                      BadPlacement{"no_class", 5, "5,5 30 first shoots\n", "melee"},
                      BadPlacement{"unknown_attack", 5, "5,5 30 first bites\n", "melee"},
                      BadPlacement{"no_cell", 5, "5 5 30 first melee\n", "ROW,COLUMN"}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

class PlacementsOnTheMaps : public ::testing::Test {
 protected:
  datagen::maps::MapSet maps{};
  void check(const std::string& on_5, const std::string& on_6 = "") { check_placements(two_floors(on_5, on_6), maps); }
};

TEST_F(PlacementsOnTheMaps, MonstersStandWhereMonstersMayGo) {
  maps[5].types[364] = 0;
  maps[5].types[365] = 134;
  maps[5].types[366] = 111;
  EXPECT_NO_THROW(check("12,4 30 first melee\n12,5 30 first melee\n12,6 30 first melee\n"));
  for (int type : {99, 110, 130, 150, 200}) {
    maps[5].types[364] = uint8_t(type);
    try {
      check("\n12,4 30 first melee\n");
      ADD_FAILURE() << "accepted on type " << type;
    } catch (const SourceError& e) {
      EXPECT_NE(std::string(e.what()).find("floor05.txt:2"), std::string::npos) << e.what();
    }
  }
}

TEST_F(PlacementsOnTheMaps, TwoMonstersNeverShareACell) {
  EXPECT_THROW(check("12,4 30 first melee\n12,4 20 second melee\n"), SourceError);
  EXPECT_NO_THROW(check("12,4 30 first melee\n", "12,4 20 second melee\n"));
}

TEST_F(PlacementsOnTheMaps, MoreThanTheTableHoldsIsRefused) {
  std::string on_5, on_6;
  for (int i = 0; i < 499; ++i)
    (i < 400 ? on_5 : on_6) += std::to_string(1 + i % 400 / 28) + "," + std::to_string(1 + i % 28) + " 9 first melee\n";
  EXPECT_NO_THROW(check(on_5, on_6)) << "499 monsters fill records 1 to 499";
  on_6 += "28,28 9 first melee\n";
  try {
    check(on_5, on_6);
    FAIL() << "accepted";
  } catch (const SourceError& e) {
    EXPECT_NE(std::string(e.what()).find("floor06.txt:100"), std::string::npos) << e.what();
  }
}

// Every frame of both looks lies inside its rectangle of the sheet, covers a
// good part of it, and differs from the other poses.
TEST(MonsterSheets, HoldEveryFrameWhereTheViewCutsIt) {
  const Look goblin{Kind::walker, datagen::palette::moss, datagen::palette::wood, datagen::palette::gold, Holds::club};
  // The second look goes through every kind while the first stays a walker, so each kind is
  // painted next to another look and a frame that spills over would show.
  for (Kind kind : {Kind::walker, Kind::blob, Kind::floater, Kind::spider, Kind::bat}) {
    Look second = goblin;
    second.kind = kind;
    second.holds = Holds::staff;
    auto sheet = paint_monster_sheet(goblin, second);
    // Gathers the pixels of all frames of both looks, for the check of the rest of the sheet at
    // the end.
    std::vector<bool> inside(320 * 200, false);
    for (int band = 0; band < 3; ++band) {
      const auto& b = game::monster_bands[band];
      for (int look = 0; look < 2; ++look) {
        // Starts empty for each band and look, so poses are compared only with those of the same
        // size and the same monster.
        std::vector<std::vector<uint8_t>> frames;
        for (int pose = 0; pose < pose_count; ++pose) {
          // The second look repeats the first one's columns, moved right by the band's
          // variant_offset; the rows are the same.
          const int x0 = game::monster_pose_x[band][pose] + look * b.variant_offset;
          std::vector<uint8_t> frame;
          int opaque = 0;
          for (int y = b.top; y < b.top + b.height; ++y)
            for (int x = x0; x < x0 + b.width; ++x) {
              inside[size_t(y * 320 + x)] = true;
              frame.push_back(sheet.at(x, y));
              // Colour 0 counts as empty, every other colour as part of the figure.
              opaque += sheet.at(x, y) != 0 ? 1 : 0;
            }
          EXPECT_GT(opaque, b.width * b.height / 8) << "band " << band << " look " << look << " pose " << pose;
          // Compares with all earlier poses, so in the end each pair has been compared once. One
          // differing pixel is enough.
          for (const auto& other : frames) EXPECT_NE(frame, other) << "band " << band << " look " << look << " pose " << pose;
          frames.push_back(frame);
        }
      }
    }
    for (int i = 0; i < 320 * 200; ++i) {
      if (inside[size_t(i)]) continue;
      // Paint outside the frames would never be cut out by the view, so it means that a figure has
      // left its rectangle.
      ASSERT_EQ(sheet.pixels[size_t(i)], 0) << "outside every frame at " << i % 320 << ", " << i / 320;
    }
  }
}

}  // namespace
