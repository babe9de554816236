// The maps, items, monsters and party of a small data set: the sound set
// passes, and each fault of a table is named with its file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datacheck/mini_data_set.h"
#include "tools/datacheck/file_checks.h"

namespace {

using test_support::MiniDataSet;

int cell(int row, int col) { return row * 30 + col; }

datacheck::Item lying(int16_t kind, int16_t icon, int16_t value, int row, int col, int16_t name = 1) {
  return {5, int16_t(cell(row, col)), icon, name, kind, value};
}

// Items name their name 1.
void expect_each_case(const std::vector<test_support::FaultCase>& cases) {
  test_support::expect_each_fault(cases, [](MiniDataSet& s) { s.item_name(1, "DING"); });
}

TEST(TableChecks, ASoundDataSetHasNoProblems) {
  MiniDataSet set;
  set.item_name(1, "SCHWERT");
  set.item(1, lying(10, 3, 5, 26, 15));
  set.item(2, {5, 0, 11, 11, 0, 0});  // an empty flask waiting off the floors
  set.monster(1, {6, int16_t(cell(10, 10)), 0, 30, 1, 0, 1, 0});
  set.set(5, 24, 15, 202);  // stairs down, and up beside the landing
  set.set(4, 24, 14, 201);
  const datacheck::DataFolder data = set.folder();
  const datacheck::GameTables tables = datacheck::read_game_tables(data);
  EXPECT_EQ(test_support::problems_text(datacheck::check_tables(data, tables)), "no problems");
}

TEST(TableChecks, MapFaultsAreNamedByFloorRowAndColumn) {
  expect_each_case({
      {"a border cell that opens", [](MiniDataSet& s) { s.set(5, 0, 3, 0); }, "NSUN.DAT", "floor 5 row 0, column 3 is on the border"},
      {"an illusory border wall", [](MiniDataSet& s) { s.set(2, 7, 29, 200); }, "NSUN.DAT", "floor 2 row 7, column 29 is on the border"},
      {"a door caught moving", [](MiniDataSet& s) { s.set(5, 5, 5, 132); }, "NSUN.DAT", "half way open"},
      {"stairs up from the top", [](MiniDataSet& s) { s.set(15, 5, 5, 201); }, "NSUN.DAT", "lead off the tower"},
      {"stairs down from the bottom", [](MiniDataSet& s) { s.set(0, 5, 5, 202); }, "NSUN.DAT", "lead off the tower"},
      {"stairs onto a wall", [](MiniDataSet& s) { s.set(5, 3, 3, 201); s.set(6, 3, 3, 150); }, "NSUN.DAT",
       "land on floor 6 row 3, column 3, type 150"},
      {"a hole onto a wall", [](MiniDataSet& s) { s.set(5, 4, 4, 110); s.set(4, 4, 4, 151); }, "NSUN.DAT",
       "the hole at floor 5 row 4, column 4 drops the party"},
      {"a hidden hole onto a figure", [](MiniDataSet& s) { s.set(3, 4, 4, 105); s.set(2, 4, 4, 122); }, "NSUN.DAT",
       "drops the party"},
      {"a walled start", [](MiniDataSet& s) { s.set(5, 27, 15, 150); }, "NSUN.DAT", "the start"},
      {"a trap without the hero's words", [](MiniDataSet& s) { s.set(3, 5, 5, 11); s.messages(4, {"*#"}); }, "NSUN.DAT",
       "a poison or illness trap makes a hero speak N4.MES record 38, which is missing"},
      {"a trap without the words' file", [](MiniDataSet& s) { s.set(3, 5, 5, 14); }, "NSUN.DAT", "N4.MES, which is missing"},
      {"a short map file", [](MiniDataSet& s) { s.file("NSUN.DAT", datacheck::Bytes(14000, 0)); }, "NSUN.DAT", "sixteen maps 14400"},
  });
}

TEST(TableChecks, ItemFaultsAreNamedByNumber) {
  expect_each_case({
      {"record 0 in use", [](MiniDataSet& s) { s.item(0, lying(2, 16, 5, 26, 15)); }, "NSEG.DAT", "record 0"},
      {"equipment above 255", [](MiniDataSet& s) { s.item(260, lying(12, 21, 4, 26, 15)); }, "NSEG.DAT", "item 260 is equipment"},
      {"icon 0, an empty hand", [](MiniDataSet& s) { s.item(3, lying(2, 0, 5, 26, 15)); }, "NSEG.DAT", "item 3 has icon 0"},
      {"an icon past the sheets", [](MiniDataSet& s) { s.item(3, lying(2, 96, 5, 26, 15)); }, "NSEG.DAT", "item 3 has icon 96"},
      {"lying inside a wall", [](MiniDataSet& s) { s.set(5, 20, 20, 150); s.item(3, lying(2, 16, 5, 20, 20)); }, "NSEG.DAT",
       "where the party cannot pick it up"},
      {"lying over a hole", [](MiniDataSet& s) { s.set(5, 20, 20, 110); s.item(3, lying(2, 16, 5, 20, 20)); }, "NSEG.DAT",
       "cannot pick it up"},
      {"a floor past the tower", [](MiniDataSet& s) { s.item(3, {16, 400, 16, 1, 2, 5}); }, "NSEG.DAT", "item 3 lies on floor 16"},
      {"an empty name", [](MiniDataSet& s) { s.item(3, lying(2, 16, 5, 26, 15, 40)); }, "NSEG.DAT", "name 40, which is empty"},
      {"a fixed name left empty", [](MiniDataSet& s) { s.item_name(11, ""); }, "NSEG.DAT", "name 11 is empty"},
      {"a name without its end", [](MiniDataSet& s) { s.item_name(9, std::string(21, 'A')); }, "NSEG.DAT", "name 9 has no zero byte"},
      {"a drink without a flask", [](MiniDataSet& s) { s.item(3, lying(1, 20, 0, 26, 15)); }, "NSEG.DAT", "is a drink"},
      {"a flask that is no drink", [](MiniDataSet& s) { s.item(3, lying(2, 8, 5, 26, 15)); }, "NSEG.DAT", "flask's icon 8 but is no drink"},
      {"an empty flask of another name", [](MiniDataSet& s) { s.item(3, lying(0, 11, 0, 26, 15)); }, "NSEG.DAT", "empty flask's icon 11"},
      {"something named as the empty flask", [](MiniDataSet& s) { s.item(3, lying(2, 16, 5, 26, 15, 11)); }, "NSEG.DAT",
       "empty flask's name 11"},
      {"a healing potion's icon on food", [](MiniDataSet& s) { s.item(3, lying(2, 14, 5, 26, 15)); }, "NSEG.DAT", "healing potion's icon 14"},
      {"a spell past the fifteen", [](MiniDataSet& s) { s.item(3, lying(20, 26, 16, 26, 15)); }, "NSEG.DAT", "spells are 1 to 15"},
      {"an unseen missile class", [](MiniDataSet& s) { s.item(3, lying(108, 5, 20, 26, 15)); }, "NSEG.DAT", "class 8"},
      {"a picture not there", [](MiniDataSet& s) { s.item(3, lying(50, 27, 9, 26, 15)); }, "NSEG.DAT", "NP9.MCP, which is missing"},
      {"a picture of the slider lock", [](MiniDataSet& s) { s.file("NP37.MCP", {1}); s.item(3, lying(50, 27, 37, 26, 15)); },
       "NSEG.DAT", "slider lock"},
      {"a stone into a wall", [](MiniDataSet& s) { s.set(5, 3, 3, 150); s.item(3, lying(60, 28, int16_t(cell(3, 3)), 26, 15)); },
       "NSEG.DAT", "jumps to row 3, column 3"},
  });
}

TEST(TableChecks, MonsterFaultsAreNamedByRecord) {
  expect_each_case({
      {"record 0 in use", [](MiniDataSet& s) { s.monster(0, {6, 400, 0, 10, 0, 0, 0, 0}); }, "NSMO.DAT", "record 0"},
      {"a monster on floor 0", [](MiniDataSet& s) { s.monster(4, {0, 400, 0, 10, 0, 0, 0, 0}); }, "NSMO.DAT",
       "monster 4 stands on floor 0"},
      {"a monster in a wall", [](MiniDataSet& s) { s.set(6, 10, 10, 150); s.monster(1, {6, int16_t(cell(10, 10)), 0, 10, 0, 0, 0, 0}); },
       "NSMO.DAT", "where no monster may stand"},
      {"a monster on a barrier", [](MiniDataSet& s) { s.set(6, 10, 10, 99); s.monster(1, {6, int16_t(cell(10, 10)), 0, 10, 0, 0, 0, 0}); },
       "NSMO.DAT", "where no monster may stand"},
      {"two on one cell", [](MiniDataSet& s) { s.monster(1, {6, 400, 0, 10, 0, 0, 0, 0}); s.monster(2, {6, 400, 0, 10, 0, 0, 0, 0}); },
       "NSMO.DAT", "monster 2 shares its cell"},
      {"an unseen missile class", [](MiniDataSet& s) { s.monster(1, {6, 400, 0, 10, 7, 0, 1, 0}); }, "NSMO.DAT", "shoots class 7"},
      {"a third look", [](MiniDataSet& s) { s.monster(1, {6, 400, 0, 10, 1, 2, 0, 0}); }, "NSMO.DAT", "has look 2"},
  });
}

TEST(TableChecks, PartyFaultsAreNamedByHero) {
  expect_each_case({
      {"a dead hero", [](MiniDataSet& s) { s.hero(1).hit_points = 0; }, "NPARTY.DAT", "hero 1 starts dead"},
      {"above the creation's rolls", [](MiniDataSet& s) { s.hero(0).hit_points = 25, s.hero(0).hit_points_max = 30; }, "NPARTY.DAT",
       "hero 0 starts above the party creation's lowest rolls"},
      {"a seventh portrait", [](MiniDataSet& s) { s.hero(2).portrait = 6; }, "NPARTY.DAT", "portraits are 0 to 5"},
      {"a slot the game uses", [](MiniDataSet& s) { s.hero(2).portrait_slot = 10; }, "NPARTY.DAT", "slot 10, which the game uses"},
      {"two heroes in one slot", [](MiniDataSet& s) { s.hero(2).portrait_slot = 14; }, "NPARTY.DAT", "hero 2 shares its portrait slot"},
      {"a portrait sheet missing", [](MiniDataSet& s) { s.drop("CHARA1.PIC"); }, "NPARTY.DAT", "CHARA1.PIC"},
      {"a mark in the wall", [](MiniDataSet& s) { s.hero(0).mark_floor = 0, s.hero(0).mark_cell = 0; }, "NPARTY.DAT",
       "teleport mark where the party cannot stand"},
      {"a mark's bank missing", [](MiniDataSet& s) { s.hero(0).mark_bank1 = 7; }, "NPARTY.DAT", "NSC7.PEM"},
      {"a one-letter name", [](MiniDataSet& s) { s.hero(0).name = "A"; }, "NPARTY.DAT", "2 to 12 characters"},
  });
}

}  // namespace
