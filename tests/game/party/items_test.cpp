// The item record and file, the icons and the flags of a floor's items.
#include <gtest/gtest.h>

#include <vector>

#include "game/party/items.h"
#include "game/world/floor_change.h"
#include "game/world/floor_map.h"
#include "game/world/position.h"
#include "lib/ems_store.h"
#include "lib/video.h"
#include "platform/ems.h"
#include "records/item_record.h"
#include "support/scratch_folder.h"
#include "support/test_backend.h"

namespace {

using records::Item;

std::vector<uint8_t> item_file(const std::vector<std::pair<int, Item>>& items,
                               const std::vector<std::pair<int, const char*>>& names) {
  records::ItemTable table{};
  records::ItemNameTable name_table{};
  for (auto& [n, it] : items) table[size_t(n)] = it;
  for (auto& [k, text] : names) name_table[size_t(k)] = records::make_item_name(text);
  return records::encode_item_file(table, name_table);
}

void reset_items() {
  game::item_table = {};
  game::item_names = {};
}

TEST(ItemRecord, FieldsAreSixLittleEndianWordsInOrder) {
  std::array<uint8_t, 12> bytes{};
  records::encode_item(Item{5, 400, 37, 2, 10, -6}, bytes);
  EXPECT_EQ(bytes, (std::array<uint8_t, 12>{5, 0, 0x90, 0x01, 37, 0, 2, 0, 10, 0, 0xFA, 0xFF}));
  EXPECT_EQ(records::decode_item(bytes), (Item{5, 400, 37, 2, 10, -6}));
}

TEST(ItemFile, RecordsThenNamesAtTheirOffsets) {
  auto file = item_file({{3, Item{5, 400, 37, 2, 10, 6}}}, {{2, "SCHWERT"}});
  ASSERT_EQ(file.size(), 5700u);
  EXPECT_EQ(file[36], 5);  // record 3 at 3 x 12
  EXPECT_EQ(file[3600 + 42], 'S');  // name 2 at 3600 + 2 x 21
  reset_items();
  game::items_from_bytes(file);
  EXPECT_EQ(game::item_table[3], (Item{5, 400, 37, 2, 10, 6}));
  EXPECT_EQ(game::item_name(3), "SCHWERT");
}

class ItemFileRead : public test_support::MachineTest {};

TEST_F(ItemFileRead, AShortFileFillsWhatItHasAndAMissingOneNothing) {
  test_support::ScratchFolder folder("items_file");
  reset_items();
  game::item_table[299] = Item{1, 2, 3, 4, 5, 6};
  game::item_names[99] = records::make_item_name("ALT");
  game::read_item_file("NSEG.DAT");  // missing: both tables stay
  EXPECT_EQ(game::item_table[299], (Item{1, 2, 3, 4, 5, 6}));

  auto file = item_file({{1, Item{5, 825, 7, 7, 1, 0}}, {299, Item{9, 9, 9, 9, 9, 9}}}, {{7, "FLASCHE"}});
  file.resize(3600 + 7 * 21 + 3);  // the table, then part of the names
  folder.put("NSEG.DAT", file);
  game::read_item_file("NSEG.DAT");
  EXPECT_EQ(game::item_table[1], (Item{5, 825, 7, 7, 1, 0}));
  EXPECT_EQ(game::item_table[299], (Item{9, 9, 9, 9, 9, 9}));
  EXPECT_EQ(game::item_name(1), "FLA") << "the name ends where the file does";
  EXPECT_EQ(std::string_view(game::item_names[99].data()), "ALT") << "names past the end stay";

  file.resize(12 * 299 + 4);  // cut inside record 299
  folder.put("NSEG.DAT", file);
  game::item_table[299] = Item{1, 2, 3, 4, 5, 6};
  game::read_item_file("NSEG.DAT");
  EXPECT_EQ(game::item_table[299], (Item{9, 9, 3, 4, 5, 6})) << "the record keeps its old tail";
  reset_items();
}

TEST(ItemNames, BadIndicesAndNumbersGiveNoName) {
  reset_items();
  game::item_names[5] = records::make_item_name("DOLCH");
  game::item_names[6].fill('X');  // no terminator
  game::item_table[1] = Item{0, 0, 1, 5, 0, 0};
  game::item_table[2] = Item{0, 0, 1, 100, 0, 0};
  game::item_table[3] = Item{0, 0, 1, -1, 0, 0};
  game::item_table[4] = Item{0, 0, 1, 6, 0, 0};
  struct Case {
    int item;
    std::string_view name;
  } cases[] = {{1, "DOLCH"}, {2, ""}, {3, ""}, {4, "XXXXXXXXXXXXXXXXXXXX"}, {0, ""}, {300, ""}, {-1, ""}};
  for (auto c : cases) EXPECT_EQ(game::item_name(c.item), c.name) << "item " << c.item;
  EXPECT_EQ(game::item_icon(300), 0);
  reset_items();
}

class ItemIcons : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    platform::ems::install(platform::ems::Config{});
    lib::ems_handle = 0;
    ASSERT_EQ(lib::ems_init(), 1);
  }
};

TEST_F(ItemIcons, LocateGivesSheetSlotAndPlace) {
  struct Case {
    int icon, slot, x, y;
  } cases[] = {{0, 10, 1, 1},    {15, 10, 301, 1}, {16, 10, 1, 21},  {31, 10, 301, 21},
               {37, 11, 101, 1}, {63, 11, 301, 21}, {64, 12, 1, 1},  {95, 12, 301, 21}};
  for (auto c : cases) {
    ASSERT_TRUE(game::locate_item_icon(c.icon));
    EXPECT_EQ(game::icon_source_slot, c.slot) << c.icon;
    EXPECT_EQ(game::icon_source_x, c.x) << c.icon;
    EXPECT_EQ(game::icon_source_y, c.y) << c.icon;
  }
  game::icon_source_slot = 77;
  for (int bad : {96, -1, 300}) EXPECT_FALSE(game::locate_item_icon(bad));
  EXPECT_EQ(game::icon_source_slot, 77) << "an icon without a picture sets nothing";
}

TEST_F(ItemIcons, DrawCopiesTheIconTransparentlyFromItsMappedSheet) {
  test_support::ScratchFolder folder("item_icons");
  std::vector<uint8_t> sheet(16000, 0);
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 18; ++x) sheet[size_t((21 + y) * 320 + 101 + x)] = uint8_t(x == y ? 0 : 40 + x);
  sheet[size_t(20 * 320 + 101)] = 99;  // just outside icon 53's rectangle
  folder.put("SHEET.PIC", sheet);
  lib::ems_load_file(11, 0, "SHEET.PIC");
  lib::ems_map_or_exit(12, 0);  // another sheet in the window: the draw maps its own
  lib::fill_buffer(7, 5);
  game::draw_item_icon(53, 5, 50, 60);  // 53: sheet 11, column 5, lower row
  uint16_t seg = lib::surface_segment(5);
  EXPECT_EQ(lib::read_pixel(seg, lib::pixel_offset(50 + 3, 60 + 4)), 43);
  EXPECT_EQ(lib::read_pixel(seg, lib::pixel_offset(50 + 17, 60 + 0)), 57);
  EXPECT_EQ(lib::read_pixel(seg, lib::pixel_offset(50 + 5, 60 + 5)), 7) << "colour 0 is not copied";
  EXPECT_EQ(lib::read_pixel(seg, lib::pixel_offset(50, 59)), 7) << "18 x 18, nothing above";
  EXPECT_EQ(lib::read_pixel(seg, lib::pixel_offset(68, 60)), 7) << "nothing right of it";
  game::draw_item_icon(200, 5, 0, 0);  // no picture, nothing drawn
  EXPECT_EQ(lib::read_pixel(seg, lib::pixel_offset(0, 0)), 7);
}

TEST(FloorItemFlags, OnlyItemsOfTheFloorOnRealCellsAreFlagged) {
  reset_items();
  game::floor_item_flags.fill(0);
  game::item_table[0] = Item{6, 100, 1, 0, 0, 0};  // record 0 is no item
  game::item_table[1] = Item{6, 101, 1, 0, 0, 0};
  game::item_table[2] = Item{6, 2000, 1, 0, 0, 0};  // carried
  game::item_table[3] = Item{6, 0, 1, 0, 0, 0};     // not in play yet
  game::item_table[4] = Item{6, 899, 1, 0, 0, 0};
  game::item_table[5] = Item{5, 102, 1, 0, 0, 0};   // another floor
  game::item_table[6] = Item{6, -3, 1, 0, 0, 0};
  game::item_table[299] = Item{6, 898, 1, 0, 0, 0};
  game::flag_floor_items(6);
  std::vector<int> flagged;
  for (int c = 0; c < game::cells_per_floor; ++c)
    if (game::floor_item_flags[size_t(c)] != 0) flagged.push_back(c);
  EXPECT_EQ(flagged, (std::vector<int>{101, 898}));
  EXPECT_EQ(game::item_on_cell(6, 101), 1);
  EXPECT_EQ(game::item_on_cell(6, 100), 0);
  reset_items();
  game::floor_item_flags.fill(0);
}

class FloorChangeItems : public ItemIcons {
 protected:
  void SetUp() override {
    ItemIcons::SetUp();
    game::map_all_floor_pages();
  }
  void TearDown() override {
    reset_items();
    game::floor_item_flags.fill(0);
    game::current_floor = 0;
    ItemIcons::TearDown();
  }
};

TEST_F(FloorChangeItems, ANewFloorFlagsItsOwnItemsOnly) {
  test_support::ScratchFolder folder("floor_items");
  reset_items();
  game::item_table[1] = Item{5, 300, 1, 0, 0, 0};
  game::item_table[2] = Item{6, 301, 1, 0, 0, 0};
  game::item_table[3] = Item{6, 2000, 1, 0, 0, 0};
  game::current_floor = 5;
  game::floor_item_flags.fill(0);
  game::floor_item_flags[300] = 1;
  game::change_floor(6);
  EXPECT_EQ(game::floor_item_flags[300], 0) << "the old floor's flags are gone";
  EXPECT_EQ(game::floor_item_flags[301], 1);
  game::change_floor(5);
  EXPECT_EQ(game::floor_item_flags[300], 1);
  EXPECT_EQ(game::floor_item_flags[301], 0);
}

}  // namespace
