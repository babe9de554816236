// The reviewing pictures of the floors: what lies on a cell shows there,
// cells the party never reaches are hatched, and the critical path follows
// the walk between its waypoints or says where it has to jump.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "datacheck/mini_data_set.h"
#include "support/scratch_folder.h"
#include "tools/datagen/plans/floor_plans.h"

namespace {

namespace plans = datagen::plans;
using test_support::MiniDataSet;

int cell(int row, int col) { return row * 30 + col; }

// A pixel of the cell, from its top left corner.
plans::Rgb at(const plans::PlanPicture& p, int c, int dx, int dy) {
  return p.at(plans::cell_x(c) + dx, plans::cell_y(c) + dy);
}
plans::Rgb centre(const plans::PlanPicture& p, int c) { return at(p, c, 7, 7); }

bool cell_holds(const plans::PlanPicture& p, int c, plans::Rgb colour) {
  for (int y = 0; y < plans::plan_cell; ++y)
    for (int x = 0; x < plans::plan_cell; ++x)
      if (at(p, c, x, y) == colour) return true;
  return false;
}

struct Drawn {
  datacheck::GameTables tables;
  datacheck::Reach reach;
};

Drawn drawn(const MiniDataSet& s) {
  Drawn d{s.tables(), {}};
  d.reach = datacheck::search(d.tables);
  return d;
}

TEST(FloorPlans, EachCellShowsWhatLiesThere) {
  MiniDataSet s;
  s.set(5, 10, 10, 150);
  s.set(5, 3, 3, 201);
  s.set(5, 4, 4, 110);
  s.set(5, 6, 6, 13);
  s.event(5, 6, 6, 3, {int16_t(cell(12, 12))});
  s.set(5, 14, 14, 13);
  s.event(5, 14, 14, 16, {50});
  s.item_name(1, "DING");
  s.item(3, {5, int16_t(cell(8, 8)), 30, 1, 82, 0});
  s.monster(1, {5, int16_t(cell(9, 9)), 0, 10, 0, 0, 0, 0});
  s.set(5, 16, 16, 122);
  s.set(5, 16, 18, 122);
  datacheck::Conversation talk;
  talk.floor = 5;
  talk.cell = int16_t(cell(16, 16));
  s.conversation(5, 0, talk);
  s.wall_row(5, 3);  // rows 1 and 2 are closed off
  s.set(5, 3, 3, 201);
  Drawn d = drawn(s);
  plans::PlanSources in{d.tables, d.reach, {}, std::vector<uint8_t>(2048, 0)};
  std::vector<std::string> notes;
  plans::PlanPicture p = plans::draw_floor_plan(in, 5, notes);

  EXPECT_EQ(centre(p, cell(10, 10)), plans::colour::wall);
  EXPECT_TRUE(cell_holds(p, cell(3, 3), plans::colour::stairs));
  EXPECT_EQ(centre(p, cell(4, 4)), plans::colour::hole);
  EXPECT_EQ(at(p, cell(6, 6), 0, 0), plans::colour::record) << "a record frames its cell";
  EXPECT_EQ(centre(p, cell(6, 6)), plans::colour::square);
  EXPECT_TRUE(cell_holds(p, cell(14, 14), plans::colour::ending)) << "the ending's record";
  EXPECT_EQ(centre(p, cell(16, 16)), plans::colour::figure);
  EXPECT_EQ(at(p, cell(16, 16), 0, 0), plans::colour::record) << "a figure with a conversation";
  EXPECT_NE(at(p, cell(16, 18), 0, 0), plans::colour::record) << "a figure without one";
  EXPECT_EQ(at(p, cell(8, 8), 11, 11), plans::colour::item);
  EXPECT_EQ(at(p, cell(9, 9), 11, 3), plans::colour::monster);
  EXPECT_TRUE(cell_holds(p, cell(1, 20), plans::colour::unreached)) << "behind the wall";
  EXPECT_FALSE(cell_holds(p, cell(20, 20), plans::colour::unreached)) << "in the open";
  EXPECT_TRUE(notes.empty());
}

TEST(FloorPlans, ThePathWalksRoundWallsOrJumps) {
  MiniDataSet s;
  s.wall_row(5, 20);
  s.set(5, 20, 1, 130);  // the one door through the wall
  s.wall_row(5, 3);      // and a room no walk reaches
  Drawn d = drawn(s);
  plans::PlanSources in{d.tables, d.reach, {}, std::vector<uint8_t>(2048, 0)};
  in.paths[5] = {cell(21, 3), cell(19, 3), cell(2, 3)};
  std::vector<std::string> notes;
  plans::PlanPicture p = plans::draw_floor_plan(in, 5, notes);
  EXPECT_TRUE(cell_holds(p, cell(21, 1), plans::colour::path)) << "round by the door";
  EXPECT_TRUE(cell_holds(p, cell(20, 1), plans::colour::path));
  EXPECT_FALSE(cell_holds(p, cell(20, 3), plans::colour::path)) << "not through the wall";
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "floors/floor05.txt: no walk leads from row 19, column 3 to row 2, column 3; the path jumps there");
  EXPECT_TRUE(cell_holds(p, cell(10, 3), plans::colour::path)) << "the jump is drawn straight";
}

TEST(FloorPlans, TheToolDrawsEveryFloorOfADataSet) {
  namespace fs = std::filesystem;
  test_support::ScratchFolder folder("floor_plans", test_support::not_current);
  const datacheck::DataFolder data = MiniDataSet().folder();
  fs::create_directories(folder.path() / "data");
  for (const auto& name : data.names()) folder.put("data/" + name, *data.find(name));
  // The project's sources give the font and the paths.
  const fs::path source = fs::path(__FILE__).parent_path().parent_path().parent_path() / "data";
  plans::write_floor_plans(source, folder.path() / "data", folder.path() / "plans");
  for (int f = 0; f < 16; ++f) {
    char name[16];
    std::snprintf(name, sizeof name, "floor%02d.png", f);
    EXPECT_GT(fs::file_size(folder.path() / "plans" / name), 1000u) << name;
  }
}

}  // namespace
