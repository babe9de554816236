// The EMS store: start-up and its messages, mapping and the map failure,
// loading files into slots, and the copies out of the windows.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "lib/ems_store.h"
#include "lib/video.h"
#include "platform/console.h"
#include "platform/ems.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/vga.h"
#include "support/rect_copy_model.h"
#include "support/scratch_folder.h"
#include "support/test_backend.h"

namespace lib {
namespace {

namespace ems = platform::ems;

// A window is 16 KB, which is 0x400 paragraphs, so window(3) starts 0xC00 paragraphs above the
// frame segment.
uint8_t* window(int k) { return platform::mem::at(uint16_t(ems::frame_segment + k * 0x400), 0); }
uint8_t* buffer(int n) { return surface_base(surface_segment(ScreenBufferId(n))); }

// Text row (1-based) of the text screen, trailing blanks cut.
std::string text_row(int row) {
  // A text cell takes two bytes with the character first, so row 2, column 0 is read at offset 80
  // x 2 = 160.
  std::string s;
  for (int col = 0; col < platform::vga::text_cols; ++col)
    s += char(platform::mem::peek(platform::mem::text_segment, uint16_t(((row - 1) * 80 + col) * 2)));
  // On a blank row the search returns npos, and npos + 1 wraps to 0, so the result is an empty
  // string. The checks for silent rows rely on this.
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

void press_keys(int n) {
  for (int i = 0; i < n; ++i) platform::keyboard::push({13, 0x1C});
}

// Counting drains the queue, so a loop that calls this on each pass starts the next pass with no
// keys left over.
int keys_left() {
  int n = 0;
  while (!platform::keyboard::empty()) {
    platform::keyboard::read_key();
    ++n;
  }
  return n;
}

// Installs a default EMS driver for each test but does not start the store. A test can thus
// install another configuration first and call ems_init itself.
class EmsStore : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    platform::keyboard::clear();
    platform::console::reset();
    ems::install(ems::Config{});
    // The handle and the status are globals that outlive a test, so they are cleared along with
    // the new driver.
    ems_handle = 0;
    ems_status = 0;
  }
  void TearDown() override {
    platform::keyboard::clear();
    MachineTest::TearDown();
  }
  void start() { ASSERT_EQ(ems_init(), 1); }
};

TEST_F(EmsStore, StartsWithFortyPagesAndSaysNothing) {
  press_keys(1);
  start();
  EXPECT_GE(ems_handle, 1);
  EXPECT_EQ(ems_status, 0);
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(text_row(row), "") << row;
  EXPECT_EQ(keys_left(), 1) << "no key is taken";
  // The default driver offers 64 pages, and the start takes its whole block from them at once.
  EXPECT_EQ(ems_free_pages(), 64 - EMS_PAGE_COUNT);
}

// One way for the start to fail: how to set up the driver, and the 1-based text row on which the
// message must appear.
struct StartFailure {
  const char* label;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*configure)(ems::Config&);
  int row;
  const char* text;
};

// Numbers are right-aligned in six columns, so 39 follows four blanks. A page count that could not
// be read is printed as -1.
const StartFailure start_failures[] = {
    {"absent", [](ems::Config& c) { c.present = false; }, 2, "EMS-TREIBER NICHT GEFUNDEN"},
    {"version_zero", [](ems::Config& c) { c.version = 0; }, 3, "EMS-VERSION FEHLER AUFGETRETEN"},
    {"total_39", [](ems::Config& c) { c.total_pages = c.free_pages = 39; }, 4,
     "EMS-SEITEN zuwenig    39 BENOETIGT WERDEN    40"},
    {"counts_fail", [](ems::Config& c) { c.failing = ems::fails(0x42); }, 4,
     "EMS-SEITEN zuwenig    -1 BENOETIGT WERDEN    40"},
    {"free_30", [](ems::Config& c) { c.total_pages = 40;
       // The total stays at the 40 pages needed, so the first page check passes and only the free
       // count of 30 stops the start.
       c.free_pages = 30; }, 4,
     "EMS-SEITEN zuwenig FREI oder FEHLER    30"},
    {"frame_fails", [](ems::Config& c) { c.failing = ems::fails(0x41); }, 5, "EMS-PAGEFRAME FEHLER"},
    {"alloc_refused", [](ems::Config& c) { c.failing = ems::fails(0x43); }, 5, "EMS-ALLOC-FEHLER"},
};

class EmsStartFailure : public EmsStore, public ::testing::WithParamInterface<StartFailure> {};

TEST_P(EmsStartFailure, PrintsItsLineAndWaitsForOneKey) {
  ems::Config c;
  GetParam().configure(c);
  // This replaces the driver from SetUp and has to come before ems_init, which questions whichever
  // driver is installed.
  ems::install(c);
  // With two keys waiting, one left over proves a single read: no read would leave two, and a
  // second read would leave none.
  press_keys(2);
  EXPECT_EQ(ems_init(), 0);
  EXPECT_EQ(text_row(GetParam().row), GetParam().text);
  for (int row = 1; row <= 5; ++row)
    if (row != GetParam().row) {
      EXPECT_EQ(text_row(row), "") << "row " << row;
    }
  EXPECT_EQ(keys_left(), 1) << "exactly one key is read";
}

// The label becomes part of the test name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Steps, EmsStartFailure, ::testing::ValuesIn(start_failures),
                         [](const auto& param_info) { return std::string(param_info.param.label); });

TEST_F(EmsStore, AnyWrongByteOfTheDeviceNameMeansNoDriver) {
  for (int i = 0; i < 8; ++i) {
    // A fresh configuration on each pass keeps the other seven bytes right, so each byte is shown
    // to matter by itself.
    ems::Config c;
    c.device_name[i] = char(c.device_name[i] + 1);
    ems::install(c);
    EXPECT_EQ(ems_driver_present(), 0) << "byte " << i;
  }
  // The intact name is found again after the failures, so an earlier answer is not remembered.
  ems::install(ems::Config{});
  EXPECT_EQ(ems_driver_present(), 1);
}

TEST_F(EmsStore, VersionReadsAsTwoDecimalDigits) {
  // The version is packed decimal, one digit to each half byte: 0x32 gives 3 x 10 + 2 = 32, not
  // 50.
  const std::pair<uint8_t, int> cases[] = {{0x40, 40}, {0x32, 32}, {0x00, 0}};
  for (auto [bcd, expected] : cases) {
    ems::Config c;
    c.version = bcd;
    ems::install(c);
    EXPECT_EQ(ems_version(), expected);
  }
  // A failed call gives -1 and so differs from version 0, which does stop the start in the
  // version_zero case above.
  ems::Config failing;
  failing.failing = ems::fails(0x46);
  ems::install(failing);
  EXPECT_EQ(ems_version(), -1);
  EXPECT_EQ(ems_status, ems::status_failure);
  // A failed version call is no reason to stop.
  EXPECT_EQ(ems_init(), 1);
}

TEST_F(EmsStore, SlotNumbersOutsideTheBlockEndTheProgram) {
  start();
  lib::set_video_mode(0x13);
  // Valid slots are 0 to 39 and valid windows 0 to 3. Some values would pass if they were narrowed
  // first: 65536 + 5 would become 5, and window 256 would become 0 as a byte. The range check
  // therefore has to see the full int.
  const std::pair<int, int> bad[] = {{40, 0}, {-1, 0}, {65536 + 5, 0}, {255, 0}, {0, 4}, {0, -1}, {0, 256}};
  for (auto [logical, physical] : bad) {
    press_keys(2);
    EXPECT_THROW(ems_map_or_exit(logical, physical), EmsMapFailure) << logical << " " << physical;
    EXPECT_NE(ems_status, 0);
    EXPECT_EQ(platform::vga::cursor_row(), 0) << "the message is at the top left";
    EXPECT_EQ(platform::vga::cursor_col(), 14);
    EXPECT_EQ(keys_left(), 1) << "one key is waited for";
  }
  // The highest valid pair still maps after all the failures, which fixes the upper limits from
  // the inside.
  EXPECT_EQ(ems_map_or_exit(39, 3), 0);
  EXPECT_EQ(ems::mapped_page(3, uint16_t(ems_handle)), 39);
}

TEST_F(EmsStore, EveryMappingCopyStopsOnAFailedMap) {
  start();
  // Each of the four failing calls takes one key, so 8 - 4 = 4 remain at the end.
  press_keys(8);
  // A missing file raises nothing by itself, as AMissingFileLeavesThePageButMapsIt shows, so the
  // exception can only come from slot 40.
  EXPECT_THROW(ems_load_file(40, 0, "ANY.PIC"), EmsMapFailure);
  EXPECT_THROW(ems_copy_slot(41, 0, {surface_segment(1), 0}), EmsMapFailure);
  EXPECT_THROW(ems_copy_to_buffer(-3, 0, 1, 0), EmsMapFailure);
  // Here the slot is valid and the window is not, so both arguments are covered by the group.
  EXPECT_THROW(ems_draw_sprite(0, 7, 0, 1, 0, 0), EmsMapFailure);
  EXPECT_EQ(keys_left(), 4);
}

TEST_F(EmsStore, SpriteSlotNumbersAreBytes) {
  start();
  // 279 is slot 23 taken as a byte: mapped, and drawn as the special image.
  ASSERT_EQ(ems_map_page(23, 0), 0);
  // The image in slot 23 starts at byte 102 of the page, so this byte becomes the pixel at 0, 0.
  // Sprite number 5 has no influence on it.
  window(0)[102] = 9;
  ems_draw_sprite(279, 0, 5, 1, 0, 0);
  EXPECT_EQ(ems::mapped_page(0, uint16_t(ems_handle)), 23);
  EXPECT_EQ(buffer(1)[0], 9);
}

TEST_F(EmsStore, ReleaseReportsTheDriversAnswer) {
  start();
  EXPECT_EQ(ems_free(), 0);
  // Once released, the handle is unknown to the driver, so a later map reports that instead of
  // succeeding.
  EXPECT_EQ(ems_map_page(0, 0), ems::status_bad_handle);

  ems::Config c;
  c.failing = ems::fails(0x45);
  ems::install(c);
  // The new driver has handed out no pages yet, so the store must start again before a release can
  // reach the failing call.
  start();
  EXPECT_EQ(ems_free(), ems::status_failure);
}

TEST_F(EmsStore, SaveAndRestoreOfTheMapReportTheStatus) {
  start();
  // The order matters: restoring first shows the driver's answer when nothing has been saved, and
  // the same call succeeds after a save.
  EXPECT_EQ(ems_restore_map(), ems::status_no_saved_map);
  EXPECT_EQ(ems_save_map(), 0);
  EXPECT_EQ(ems_restore_map(), 0);
}

// Files in a folder of their own, the current folder while a test runs.
class EmsFiles : public EmsStore {
 protected:
  void SetUp() override {
    EmsStore::SetUp();
    folder.emplace("ems_store");
    start();
  }
  void TearDown() override {
    folder.reset();
    EmsStore::TearDown();
  }
  void put(const char* name, size_t size, uint8_t first) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(first + i % 7);
    folder->put(name, bytes);
  }
  std::optional<test_support::ScratchFolder> folder;
};

TEST_F(EmsFiles, ALongFileFillsTheSlotAndNoMore) {
  ASSERT_EQ(ems_map_page(5, 2), 0);
  std::memset(window(2), 0xEE, ems::page_bytes);
  // 20000 bytes is more than the 16000 a load takes and more than the 16384 of a page. The file is
  // then asked for in lower case, so the lookup must ignore case.
  put("LONG.PIC", 20000, 1);
  ems_load_file(5, 2, "long.pic");
  // The page is read through handle and slot number, not through the window, so the data is shown
  // to have reached slot 5.
  auto page = ems::page_contents(uint16_t(ems_handle), 5);
  EXPECT_EQ(page[0], 1);
  EXPECT_EQ(page[15999], uint8_t(1 + 15999 % 7));
  EXPECT_EQ(page[16000], 0xEE);
  EXPECT_EQ(page[16383], 0xEE);
}

TEST_F(EmsFiles, AShortFileOverwritesOnlyItsLength) {
  ASSERT_EQ(ems_map_page(6, 0), 0);
  std::memset(window(0), 0xEE, ems::page_bytes);
  put("SHORT.PEM", 10, 1);
  ems_load_file(6, 0, "SHORT.PEM");
  auto page = ems::page_contents(uint16_t(ems_handle), 6);
  EXPECT_EQ(page[9], uint8_t(1 + 9 % 7));
  EXPECT_EQ(page[10], 0xEE);
}

TEST_F(EmsFiles, AMissingFileLeavesThePageButMapsIt) {
  ASSERT_EQ(ems_map_page(7, 0), 0);
  // Byte 650 is x = 10, y = 2 in a picture 320 wide (2 x 320 + 10), the pixel that the rectangle
  // copy below fetches.
  window(0)[650] = 0x42;
  // Slot 8 pushes slot 7 out of window 0, so finding slot 7 there later proves that the load
  // mapped it.
  ASSERT_EQ(ems_map_page(8, 0), 0);
  ems_load_file(7, 0, "NONE.PIC");
  EXPECT_EQ(ems::mapped_page(0, uint16_t(ems_handle)), 7);
  ems_copy_rect(0, 10, 2, 1, 1, 5, 0, 0);
  EXPECT_EQ(buffer(5)[0], 0x42);
}

TEST_F(EmsStore, RectangleReadsTheWindowAsA320WidePicture) {
  start();
  ASSERT_EQ(ems_map_page(2, 0), 0);
  // A period of 251 does not fit the row length of 320, so a wrong row or column gives a wrong
  // value. Byte 650 holds 149 and byte 970 holds 218, and adding 1 keeps zero out of the source.
  for (uint32_t i = 0; i < ems::page_bytes; ++i) window(0)[i] = uint8_t(i % 251 + 1);
  ems_copy_rect(0, 10, 2, 3, 2, 5, 0, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(buffer(5)[i], uint8_t((650 + i) % 251 + 1));
    EXPECT_EQ(buffer(5)[320 + i], uint8_t((970 + i) % 251 + 1));
  }
  EXPECT_EQ(buffer(5)[3], 0);
  EXPECT_EQ(buffer(5)[640], 0);
  EXPECT_EQ(ems_window_start.seg, ems::frame_segment);
}

TEST_F(EmsStore, TransparentRectangleKeepsWhatLiesUnderColourZero) {
  start();
  ASSERT_EQ(ems_map_page(2, 1), 0);
  const uint8_t row[4] = {7, 0, 8, 0};
  std::memcpy(window(1), row, 4);
  std::memset(buffer(3), 0x55, 8);
  ems_copy_rect_transparent(1, 0, 0, 4, 1, 3, 2, 0);
  // The four source pixels land at x = 2 to 5. The two zeros leave 0x55 at x = 3 and x = 5.
  const uint8_t expected[8] = {0x55, 0x55, 7, 0x55, 8, 0x55, 0x55, 0x55};
  EXPECT_EQ(std::memcmp(buffer(3), expected, 8), 0);
  ems_copy_rect(1, 0, 0, 4, 1, 3, 2, 0);
  EXPECT_EQ(buffer(3)[3], 0) << "the opaque copy writes the zeros";
}

TEST_F(EmsStore, RectanglesOfOtherIdsGoToTheScreen) {
  start();
  ASSERT_EQ(ems_map_page(2, 0), 0);
  window(0)[0] = 0x21;
  ems_copy_rect(0, 0, 0, 1, 1, 0x100, 5, 0);  // only the low 8 bits name the surface
  EXPECT_EQ(platform::mem::peek(platform::mem::vga_segment, 5), 0x21);
  // 0x105 keeps 5 in its low byte and so names buffer 5, while 0x100 above leaves 0, which is no
  // buffer and means the screen.
  ems_copy_rect(0, 0, 0, 1, 1, 0x105, 6, 0);
  EXPECT_EQ(buffer(5)[6], 0x21);
}

// A small bank: sprite 0 (2 x 2) at byte 4, sprite 1 (3 x 1) at byte 10.
void put_bank(uint8_t* slot) {
  // The bank opens with little-endian 16-bit offsets, here 4 and 10. At each offset come width,
  // height and then the pixels row by row.
  const uint8_t bank[] = {4, 0, 10, 0, 2, 2, 1, 2, 0, 4, 3, 1, 5, 6, 7};
  std::memcpy(slot, bank, sizeof bank);
}

TEST_F(EmsStore, SpritesAreDrawnTransparentlyFromTheirBank) {
  start();
  ASSERT_EQ(ems_map_page(13, 0), 0);
  put_bank(window(0));
  ASSERT_EQ(ems_map_page(0, 0), 0);  // the draw maps the slot itself
  std::memset(buffer(2), 0x55, 700);
  ems_draw_sprite(13, 0, 0, 2, 1, 1);
  // Drawn at 1, 1, the first row starts at 320 + 1 = 321 and the second at 641.
  EXPECT_EQ(buffer(2)[321], 1);
  EXPECT_EQ(buffer(2)[322], 2);
  EXPECT_EQ(buffer(2)[641], 0x55) << "colour 0 is transparent";
  EXPECT_EQ(buffer(2)[642], 4);
  EXPECT_EQ(buffer(2)[323], 0x55);
  EXPECT_EQ(buffer(2)[320], 0x55);
}

TEST_F(EmsStore, SpriteNumbersWrapAt128) {
  start();
  ASSERT_EQ(ems_map_page(13, 0), 0);
  put_bank(window(0));
  // 129 is 128 + 1 and 257 is 2 x 128 + 1, so all three numbers must draw sprite 1 with its pixels
  // 5, 6, 7.
  for (int sprite : {1, 129, 257}) {
    std::memset(buffer(1), 0, 8);
    ems_draw_sprite(13, 0, sprite, 1, 0, 0);
    const uint8_t expected[4] = {5, 6, 7, 0};
    EXPECT_EQ(std::memcmp(buffer(1), expected, 4), 0) << sprite;
  }
}

TEST_F(EmsStore, Slot23IsOnePackedImageWhateverTheSprite) {
  start();
  ASSERT_EQ(ems_map_page(23, 2), 0);
  put_bank(window(2));  // a table that must not be read
  // The image is 176 x 60 pixels without a size header. Its values run from 1 to 200, so no pixel
  // is lost to transparency.
  for (int i = 0; i < 176 * 60; ++i) window(2)[102 + i] = uint8_t(i % 200 + 1);
  ems_draw_sprite(23, 2, 1, 4, 10, 20);
  uint8_t* b = buffer(4);
  EXPECT_EQ(b[20 * 320 + 10], 1);
  EXPECT_EQ(b[20 * 320 + 10 + 175], uint8_t(175 % 200 + 1));
  EXPECT_EQ(b[20 * 320 + 10 + 176], 0);
  // Row 79 is the last of the 60 rows that start at y = 20. Its final pixel is number 59 x 176 +
  // 175 = 10559, which gives 159 + 1 = 160.
  EXPECT_EQ(b[79 * 320 + 10 + 175], uint8_t((59 * 176 + 175) % 200 + 1));
  EXPECT_EQ(b[80 * 320 + 10], 0);
}

// Offsets and sizes come from the bank file: they must not lead outside the
// page frame or the surface.
TEST_F(EmsStore, ASpriteReadingPastTheFrameDrawsNothingThere) {
  start();
  ASSERT_EQ(ems_map_page(21, 3), 0);
  // Sprite 0 of window 3 starts at the page's last two bytes: 255 x 100
  // pixels, all past the frame (and short of the wrap of the 16-bit position).
  window(3)[0] = 0xFE;
  window(3)[1] = 0x3F;
  window(3)[0x3FFE] = 255;
  window(3)[0x3FFF] = 100;
  // Window 3 starts at byte 0xC000 of the frame, which puts the size bytes at 0xFFFE and 0xFFFF
  // and the first pixel at 0x10000.
  std::memset(buffer(1), 0x55, 64000);
  ems_draw_sprite(21, 3, 0, 1, 0, 0);
  for (uint32_t i = 0; i < 64000; ++i) ASSERT_EQ(buffer(1)[i], 0x55) << i;
}

TEST_F(EmsStore, ASpriteOfNoSizeDrawsNothing) {
  start();
  ASSERT_EQ(ems_map_page(21, 0), 0);
  // Sprite 0 at byte 4 is 0 wide and 5 high, and sprite 1 at byte 8 is 5 wide and 0 high. The 9s
  // behind the sizes would show up if either were drawn.
  const uint8_t bank[] = {4, 0, 8, 0, 0, 5, 9, 9, 5, 0, 9};
  std::memcpy(window(0), bank, sizeof bank);
  std::memset(buffer(1), 0x55, 2000);
  ems_draw_sprite(21, 0, 0, 1, 0, 0);
  ems_draw_sprite(21, 0, 1, 1, 0, 0);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(buffer(1)[i], 0x55) << i;
}

TEST_F(EmsStore, ADrawPastTheSurfaceEndWrapsInsideIt) {
  start();
  ASSERT_EQ(ems_map_page(2, 0), 0);
  std::memset(window(0), 0x77, 300);
  // The next block of the pool lies behind buffer 5's segment.
  uint8_t* after = surface_base(uint16_t(surface_segment(5) + 0x1000));
  // If the address ran on instead of wrapping, the last 44 pixels would land here, so 64 bytes are
  // compared before and after.
  std::vector<uint8_t> before(after, after + 64);
  ems_copy_rect(0, 0, 0, 300, 1, 5, 0, 204);  // 204 x 320 = 65280: the row wraps after 256 bytes
  EXPECT_EQ(buffer(5)[65535], 0x77);
  EXPECT_EQ(buffer(5)[0], 0x77);
  // 300 - 256 = 44 pixels wrap to the start, filling bytes 0 to 43.
  EXPECT_EQ(buffer(5)[43], 0x77);
  EXPECT_EQ(buffer(5)[44], 0);
  EXPECT_EQ(std::vector<uint8_t>(after, after + 64), before);
}

// The whole page frame seen from window 0, whose segment covers it: a
// 320-wide picture there copies as the byte-by-byte definition says.
class EmsRectPlaces : public EmsStore,
                      public ::testing::WithParamInterface<std::tuple<test_support::RectPlace, bool>> {};

TEST_P(EmsRectPlaces, CopyWhatTheByteLoopCopies) {
  const auto& [c, transparent] = GetParam();
  start();
  for (int k = 0; k < 4; ++k) ASSERT_EQ(ems_map_page(2 + k, k), 0);
  std::vector<uint8_t> frame = test_support::patterned_segment(11);
  std::memcpy(window(0), frame.data(), frame.size());
  std::vector<uint8_t> target = test_support::patterned_segment(60);
  std::memcpy(buffer(1), target.data(), target.size());
  auto expected = test_support::rect_copied(target, c.dst_pos, frame, c.src_pos, 320, c.w, c.h, transparent);
  if (transparent) ems_copy_rect_transparent(0, c.src_pos, 0, c.w, c.h, 1, c.dst_pos, 0);
  else ems_copy_rect(0, c.src_pos, 0, c.w, c.h, 1, c.dst_pos, 0);
  EXPECT_EQ(std::vector<uint8_t>(buffer(1), buffer(1) + 0x10000), expected);
  EXPECT_EQ(ems_window_pos.off, uint16_t(c.src_pos + c.h * 320)) << "the read position ends after the last row";
}

INSTANTIATE_TEST_SUITE_P(Places, EmsRectPlaces,
                         ::testing::Combine(::testing::ValuesIn(test_support::rect_places), ::testing::Bool()),
                         [](const auto& place) {
                           return std::string(std::get<0>(place.param).label) +
                                  (std::get<1>(place.param) ? "_transparent" : "_opaque");
                         });

// A bank's sprite (rows one after the other) drawn at every destination
// place against the surface's end.
class EmsSpritePlaces : public EmsStore, public ::testing::WithParamInterface<test_support::RectPlace> {};

TEST_P(EmsSpritePlaces, DrawWhatTheByteLoopDraws) {
  const test_support::RectPlace& c = GetParam();
  start();
  ASSERT_EQ(ems_map_page(13, 0), 0);
  std::vector<uint8_t> page = test_support::patterned_segment(21);
  page.resize(ems::page_bytes);
  page[0] = 4;  // sprite 0 from byte 4: width, height, pixels
  page[1] = 0;
  page[4] = uint8_t(c.w);
  page[5] = uint8_t(c.h);
  std::memcpy(window(0), page.data(), page.size());
  std::vector<uint8_t> target = test_support::patterned_segment(60);
  std::memcpy(buffer(2), target.data(), target.size());
  std::vector<uint8_t> pixels(page.begin() + 6, page.end());
  pixels.resize(0x10000);
  auto expected = test_support::rect_copied(target, c.dst_pos, pixels, 0, uint32_t(c.w), c.w, c.h, true);
  ems_draw_sprite(13, 0, 0, 2, c.dst_pos, 0);
  EXPECT_EQ(std::vector<uint8_t>(buffer(2), buffer(2) + 0x10000), expected);
}

INSTANTIATE_TEST_SUITE_P(Places, EmsSpritePlaces, ::testing::ValuesIn(test_support::rect_places),
                         [](const auto& place) { return std::string(place.param.label); });

TEST_F(EmsStore, AWindowPastTheFrameReadsZero) {
  start();
  ASSERT_EQ(ems_map_page(2, 3), 0);
  std::memset(window(3), 0x66, ems::page_bytes);
  std::memset(buffer(5), 0x55, 16);
  // Window 3 read from byte 16384 on (row 52) is beyond the frame's 64 KB.
  ems_copy_rect(3, 0, 52, 4, 1, 5, 0, 0);
  EXPECT_EQ(buffer(5)[0], 0);
  // Row 51 starts at 51 x 320 = 16320, which is 64 bytes before the end of the page, so its four
  // pixels are still real data.
  ems_copy_rect(3, 0, 51, 4, 1, 5, 4, 0);
  EXPECT_EQ(buffer(5)[4], 0x66);
  // A physical page the frame does not have reads zero too.
  ems_copy_rect_transparent(7, 0, 0, 4, 1, 5, 8, 0);
  // Zeros count as colour 0 in the transparent copy, so the filler stays, whereas the opaque copy
  // above wrote a 0.
  EXPECT_EQ(buffer(5)[8], 0x55);
}

TEST_F(EmsStore, SlotCopiesTakeSixteenThousandBytes) {
  start();
  ASSERT_EQ(ems_map_page(30, 0), 0);
  for (uint32_t i = 0; i < ems::page_bytes; ++i) window(0)[i] = uint8_t(i % 250 + 1);
  uint16_t seg = platform::mem::dos_allocate(0x1000);
  ASSERT_NE(seg, 0);
  // Slot 0 takes the window, so the copy has to map slot 30 itself to find the pattern.
  ems_map_page(0, 0);
  ems_copy_slot(30, 0, {seg, 0x100});
  EXPECT_EQ(platform::mem::peek(seg, 0x100), 1);
  EXPECT_EQ(platform::mem::peek(seg, 0x100 + 15999), uint8_t(15999 % 250 + 1));
  // The page goes on with non-zero bytes after 16000, so a zero here shows that the copy stopped
  // and not that the source ran out.
  EXPECT_EQ(platform::mem::peek(seg, 0x100 + 16000), 0);

  std::memset(buffer(2), 0x55, 64000);
  // A quarter of a 64000-byte buffer is 16000 bytes, so quarter 2 covers 32000 to 47999 and its
  // neighbours keep 0x55.
  ems_copy_to_buffer(30, 0, 2, 2);
  EXPECT_EQ(buffer(2)[31999], 0x55);
  EXPECT_EQ(buffer(2)[32000], 1);
  EXPECT_EQ(buffer(2)[47999], uint8_t(15999 % 250 + 1));
  EXPECT_EQ(buffer(2)[48000], 0x55);
  ems_copy_to_buffer(30, 0, 2, 7);
  EXPECT_EQ(buffer(2)[0], 1) << "any other quarter is the first";
  uint8_t screen_first = platform::mem::peek(platform::mem::vga_segment, 0);
  ems_copy_to_buffer(30, 0, 0, 0);
  EXPECT_EQ(platform::mem::peek(platform::mem::vga_segment, 0), screen_first) << "only buffers 1 to 5";
}

}  // namespace
}  // namespace lib
