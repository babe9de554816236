#include "game/view/floor_graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/world/position.h"
#include "lib/ems_store.h"
#include "lib/video.h"
#include "platform/ems.h"
#include "platform/memory.h"
#include "platform/vga.h"
#include "support/scratch_folder.h"
#include "support/test_backend.h"
#include "tools/datagen/picture_writers.h"

namespace {

struct FloorFiles {
  int floor;
  const char* kit1;
  const char* kit2;
  const char* background;
  const char* overlay;
  const char* sheet;
};

const FloorFiles floor_files[] = {
    {0, "NKITN1", "NKITN2", "NKIT0", "NPGB0.PEM", "NMON3.PIC"},
    {1, "NKITN1C", "NKITN2C", "NKIT0", "NPGB0.PEM", "MONN3.PIC"},
    {3, "NKITN1E", "NKITN2E", "NKIT0A", "NPGB1.PEM", "MONN1.PIC"},
    {4, "NKITN1A", "NKITN2A", "NKIT0K", "NPGB2.PEM", "NMON9.PIC"},
    {5, "NKITN1", "NKITN2", "NKIT0", "NPGB0.PEM", "NMON9.PIC"},
    {6, "NKITN1", "NKITN2", "NKITN0", "NPGB3.PEM", "NMON6.PIC"},
    {7, "NKITN1C", "NKITN2C", "NKIT0", "NPGB0.PEM", "NMON5.PIC"},
    {8, "NKITN1B", "NKITN2B", "NKITN0A", "NPGB5.PEM", "NMON2.PIC"},
    {9, "NKITN1D", "NKITN2D", "NKIT0", "NPGB0.PEM", "NMON6.PIC"},
    {10, "NKITN1D", "NKITN2D", "NKITN0A", "NPGB5.PEM", "NMON5.PIC"},
    {11, "NKITN1E", "NKITN2E", "NKIT0", "NPGB0.PEM", "NMON2.PIC"},
    {12, "NKITN1E", "NKITN2E", "NKIT0", "NPGB0.PEM", "NMON7.PIC"},
    {13, "NKITN1G", "NKITN2G", "NKIT0I", "NPGB1.PEM", "NMON7.PIC"},
    {14, "NKITN1H", "NKITN2H", "NKIT0I", "NPGB1.PEM", "NMON7.PIC"},
    {15, "NKITN1I", "NKITN2I", "NKIT0B", "NPGB0.PEM", "NMON8.PIC"},
    // Floors outside the sixteen take the common set.
    {16, "NKITN1", "NKITN2", "NKIT0", "NPGB0.PEM", "NMON3.PIC"},
    {-1, "NKITN1", "NKITN2", "NKIT0", "NPGB0.PEM", "NMON3.PIC"},
    {255, "NKITN1", "NKITN2", "NKIT0", "NPGB0.PEM", "NMON3.PIC"},
};

TEST(FloorPictureNames, EachFloorNamesItsKitsBackgroundOverlayAndSheet) {
  for (const auto& f : floor_files) {
    SCOPED_TRACE(f.floor);
    EXPECT_EQ(game::wall_kit_stem(1, f.floor), f.kit1);
    EXPECT_EQ(game::wall_kit_stem(2, f.floor), f.kit2);
    EXPECT_STREQ(game::floor_picture_set(f.floor).background, f.background);
    EXPECT_STREQ(game::floor_picture_set(f.floor).overlay_bank, f.overlay);
    EXPECT_STREQ(game::monster_sheet_file(f.floor), f.sheet);
  }
}

// Loads real files, written by the data set's own writers, from a folder of
// their own.
class FloorGraphics : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    platform::ems::install(platform::ems::Config{});
    ASSERT_EQ(lib::ems_init(), 1);
    folder.emplace("floor_graphics");
    saved_floor_ = game::current_floor;
    for (int n = 1; n <= 5; ++n) fill_buffer(n, uint8_t(200 + n));
  }
  void TearDown() override {
    game::current_floor = saved_floor_;
    folder.reset();
    MachineTest::TearDown();
  }

  void put(const std::string& name, const datagen::Bytes& bytes) { folder->put(name, bytes); }
  // A full screen whose every pixel tells the picture it came from.
  static datagen::Canvas screen(uint8_t salt) {
    datagen::Canvas c(320, 200);
    for (size_t i = 0; i < c.pixels.size(); ++i) c.pixels[i] = uint8_t(1 + (i * 13 + salt) % 190);
    return c;
  }
  static lib::Palette palette(uint8_t salt) {
    lib::Palette p{};
    for (size_t i = 0; i < p.size(); ++i) p[i] = uint8_t((i + salt) % 64);
    return p;
  }
  void put_mcp(const std::string& stem, uint8_t salt) {
    put(stem + ".MCP", datagen::mcp_picture_file(screen(salt), palette(salt)));
  }

  static uint8_t* buffer(int n) { return lib::surface_base(lib::surface_segment(lib::ScreenBufferId(n))); }
  static std::vector<uint8_t> picture(int n) { return std::vector<uint8_t>(buffer(n), buffer(n) + 64000); }
  static std::vector<uint8_t> whole(int n) { return std::vector<uint8_t>(buffer(n), buffer(n) + 0x10000); }
  static void fill_buffer(int n, uint8_t colour) {
    for (uint32_t i = 0; i < 0x10000; ++i) buffer(n)[i] = colour;
  }
  static std::vector<uint8_t> pixels_of(uint8_t salt) { return screen(salt).pixels; }

  std::optional<test_support::ScratchFolder> folder;
  int16_t saved_floor_ = 0;
};

TEST_F(FloorGraphics, ModeZeroTouchesNothing) {
  game::current_floor = 9;
  put_mcp("NKITN1D", 1);
  put_mcp("NKITN2D", 2);
  lib::palette_loaded = palette(40);
  auto dac = platform::vga::dac();
  std::vector<std::vector<uint8_t>> before;
  for (int n = 1; n <= 5; ++n) before.push_back(whole(n));
  game::load_floor_kit(0);
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(whole(n), before[size_t(n - 1)]) << "buffer " << n;
  EXPECT_EQ(lib::palette_loaded, palette(40));
  EXPECT_EQ(platform::vga::dac(), dac);
}

TEST_F(FloorGraphics, ModeOneLoadsKitOneAndItsPaletteWithoutShowingIt) {
  game::current_floor = 9;
  put_mcp("NKITN1D", 1);
  put_mcp("NKITN2D", 2);
  auto dac = platform::vga::dac();
  auto kit2 = whole(2);
  game::load_floor_kit(1);
  EXPECT_EQ(picture(1), pixels_of(1));
  EXPECT_EQ(whole(2), kit2);
  EXPECT_EQ(lib::palette_loaded, palette(1));
  EXPECT_EQ(platform::vga::dac(), dac) << "the screen keeps its colours";
}

TEST_F(FloorGraphics, ModeTwoLoadsOnlyKitTwoAndNoPalette) {
  game::current_floor = 10;
  put_mcp("NKITN1D", 1);
  put_mcp("NKITN2D", 2);
  lib::palette_loaded = palette(40);
  auto kit1 = whole(1);
  game::load_floor_kit(2);
  EXPECT_EQ(picture(2), pixels_of(2));
  EXPECT_EQ(whole(1), kit1);
  EXPECT_EQ(lib::palette_loaded, palette(40));
}

TEST_F(FloorGraphics, ModeThreeAndAboveLoadBothKitsAndShowKitOnesPalette) {
  for (int m : {3, 4, 255}) {
    SCOPED_TRACE(m);
    uint8_t mode = uint8_t(m);
    fill_buffer(1, 7);
    fill_buffer(2, 7);
    game::current_floor = 1;
    put_mcp("NKITN1C", uint8_t(mode));
    put_mcp("NKITN2C", uint8_t(mode + 1));
    game::load_floor_kit(mode);
    EXPECT_EQ(picture(1), pixels_of(uint8_t(mode)));
    EXPECT_EQ(picture(2), pixels_of(uint8_t(mode + 1)));
    EXPECT_EQ(lib::palette_loaded, palette(uint8_t(mode)));
    auto dac = platform::vga::dac();
    EXPECT_TRUE(std::equal(dac.begin(), dac.end(), lib::palette_loaded.begin()));
  }
}

TEST_F(FloorGraphics, MissingKitsLeaveTheBuffersAsTheyWere) {
  game::current_floor = 14;
  put_mcp("NKITN1G", 1);  // another floor's kits
  auto kit1 = whole(1), kit2 = whole(2);
  game::load_floor_kit(3);
  EXPECT_EQ(whole(1), kit1);
  EXPECT_EQ(whole(2), kit2);
}

TEST_F(FloorGraphics, BackgroundGoesToBufferFourAndTheOverlayToItsSlot) {
  game::current_floor = 8;
  put_mcp("NKITN0A", 9);
  datagen::Bytes bank(10662, 0);
  for (size_t i = 0; i < bank.size(); ++i) bank[i] = uint8_t(i * 5 + 1);
  put("NPGB5.PEM", bank);
  put("NPGB0.PEM", datagen::Bytes(10662, 3));  // the common overlay must not be taken
  auto kit1 = whole(1);
  game::load_floor_background();
  // Above the panel, which the faces, icons and bars are then drawn on.
  constexpr size_t above_panel = 143 * 320;
  const auto background = pixels_of(9);
  EXPECT_TRUE(std::equal(background.begin(), background.begin() + above_panel, buffer(4)));
  EXPECT_EQ(whole(1), kit1);
  lib::ems_map_or_exit(game::floor_overlay_slot, 0);
  const uint8_t* window = platform::mem::at(platform::ems::frame_segment, 0);
  EXPECT_TRUE(std::equal(bank.begin(), bank.end(), window));
}

TEST_F(FloorGraphics, MonsterSheetGoesToBufferThree) {
  game::current_floor = 15;
  datagen::Canvas sheet = screen(77);
  put("NMON8.PIC", datagen::raw_picture_file(sheet));
  put("NMON3.PIC", datagen::raw_picture_file(screen(78)));
  game::load_monster_sheet();
  EXPECT_EQ(picture(3), sheet.pixels);
}

}  // namespace
