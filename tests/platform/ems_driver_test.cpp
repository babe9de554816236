// The emulated expanded-memory driver: presence, counts, handles, mapping
// through the page frame, release, the saved map, and the faults of KAVOST_EMS.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/cpu.h"
#include "platform/ems.h"
#include "platform/memory.h"
#include "support/test_backend.h"

namespace platform {
namespace {

using ems::Regs;

// Makes one driver call and returns the registers as the driver left them. What bx means depends
// on the function: a page count for 43h, a logical page for 44h.
Regs call(uint8_t function, uint16_t bx = 0, uint16_t dx = 0, uint8_t al = 0) {
  Regs r;
  r.set_ah(function);
  r.set_al(al);
  r.bx = bx;
  r.dx = dx;
  ems::int67(r);
  return r;
}

// Segments count in units of 16 bytes, so a step of 0x400 is 16384 bytes. With the frame at D000h,
// window 3 starts at DC00h.
uint8_t* window(int k) { return mem::at(uint16_t(ems::frame_segment + k * 0x400), 0); }

class EmsDriver : public test_support::MachineTest {
 protected:
  // The base class has to set up the machine before the driver goes in. Tests that need another
  // configuration install again over this default one.
  void SetUp() override {
    MachineTest::SetUp();
    ems::install(ems::Config{});
  }
  // The handle comes back in dx. A failed call is reported but does not stop the test, so the
  // returned value means something only when the status was ok.
  uint16_t allocate(uint16_t pages) {
    Regs r = call(0x43, pages);
    EXPECT_EQ(r.ah(), ems::status_ok);
    return r.dx;
  }
  uint8_t map(uint16_t handle, uint16_t logical, uint8_t physical) {
    return call(0x44, logical, handle, physical).ah();
  }
};

TEST_F(EmsDriver, AnswersAsAHealthyVersionFourDriver) {
  EXPECT_EQ(ems::vector_segment(), ems::driver_segment);
  // Programs look for the driver by this device name, at offset 10 of the segment that the
  // interrupt vector points to.
  EXPECT_EQ(std::memcmp(mem::at(ems::driver_segment, 10), "EMMXXXX0", 8), 0);
  EXPECT_NE(cpu::get_vector(0x67), nullptr);

  Regs frame = call(0x41);
  EXPECT_EQ(frame.ah(), 0);
  EXPECT_EQ(frame.bx, 0xD000);
  Regs counts = call(0x42);
  EXPECT_EQ(counts.ah(), 0);
  EXPECT_EQ(counts.dx, 64);  // total
  EXPECT_EQ(counts.bx, 64);  // unallocated
  Regs version = call(0x46);
  EXPECT_EQ(version.ah(), 0);
  // The version is one digit in each half of the byte, so 0x40 reads as 4.0.
  EXPECT_EQ(version.al(), 0x40);
  EXPECT_EQ(call(0x40).ah(), 0);
  EXPECT_EQ(call(0x4F).ah(), ems::status_bad_function);
}

TEST_F(EmsDriver, HandlesStartAtOneAndPagesAreCounted) {
  uint16_t first = allocate(40);
  uint16_t second = allocate(10);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(call(0x42).bx, 14);

  // With 14 of 64 pages left, 65 is more than the driver has at all and 15 is only more than is
  // free. The two refusals have different status codes.
  EXPECT_EQ(call(0x43, 0).ah(), ems::status_zero_pages);
  EXPECT_EQ(call(0x43, 65).ah(), ems::status_more_than_total);
  EXPECT_EQ(call(0x43, 15).ah(), ems::status_more_than_free);

  EXPECT_EQ(call(0x45, 0, first).ah(), ems::status_ok);
  // The 40 pages of the first handle return to the 14 that were free.
  EXPECT_EQ(call(0x42).bx, 54);
  EXPECT_EQ(call(0x45, 0, first).ah(), ems::status_bad_handle) << "a handle is released once";
  EXPECT_EQ(map(first, 0, 0), ems::status_bad_handle) << "a released handle maps nothing";
  EXPECT_EQ(allocate(1), 1) << "the lowest free handle is given again";
}

TEST_F(EmsDriver, WritesThroughAWindowLandInTheMappedPage) {
  uint16_t h = allocate(40);
  ASSERT_EQ(map(h, 3, 0), 0);
  std::memset(window(0), 0x33, ems::page_bytes);
  ASSERT_EQ(map(h, 4, 0), 0);
  EXPECT_EQ(window(0)[0], 0) << "a fresh page is empty";
  window(0)[100] = 0x44;
  // Page 3 must come back as it was filled. A 0x33 at offset 100 shows that the 0x44 written there
  // meanwhile went to page 4 only.
  ASSERT_EQ(map(h, 3, 0), 0);
  EXPECT_EQ(window(0)[0], 0x33);
  EXPECT_EQ(window(0)[ems::page_bytes - 1], 0x33);
  EXPECT_EQ(window(0)[100], 0x33);

  // The same page in another window shows what was written before.
  ASSERT_EQ(map(h, 4, 3), 0);
  EXPECT_EQ(window(3)[100], 0x44);
  auto page4 = ems::page_contents(h, 4);
  ASSERT_EQ(page4.size(), ems::page_bytes);
  EXPECT_EQ(page4[100], 0x44);
  EXPECT_EQ(ems::mapped_page(3, h), 4);
  EXPECT_EQ(ems::mapped_page(0, h), 3);
}

TEST_F(EmsDriver, APageInTwoWindowsStaysOnePage) {
  uint16_t h = allocate(40);
  ASSERT_EQ(map(h, 5, 1), 0);
  ASSERT_EQ(map(h, 5, 2), 0);
  // The writes go to different offsets, so the page can take both. Until the next driver call the
  // windows may disagree, and for that reason nothing is read in between.
  window(1)[10] = 0x11;
  window(2)[20] = 0x22;
  call(0x40);  // any driver call brings the views together
  EXPECT_EQ(window(2)[10], 0x11);
  EXPECT_EQ(window(1)[20], 0x22);
  // Taking one view away keeps both writes in the page.
  ASSERT_EQ(map(h, 6, 1), 0);
  ASSERT_EQ(map(h, 7, 2), 0);
  auto page5 = ems::page_contents(h, 5);
  EXPECT_EQ(page5[10], 0x11);
  EXPECT_EQ(page5[20], 0x22);
}

struct BadMap {
  const char* label;
  bool valid_handle;
  uint16_t logical;
  uint8_t physical;
  uint8_t status;
};

TEST_F(EmsDriver, MapIsRangeChecked) {
  uint16_t h = allocate(40);
  // The handle owns logical pages 0 to 39 and the frame has windows 0 to 3, so the cases take the
  // first value past each range and the largest one the register can hold.
  const BadMap cases[] = {
      {"handle 0", false, 0, 0, ems::status_bad_handle},
      {"logical 40", true, 40, 0, ems::status_bad_logical_page},
      {"logical FFFFh", true, 0xFFFF, 0, ems::status_bad_logical_page},
      {"physical 4", true, 0, 4, ems::status_bad_physical_page},
      {"physical FFh", true, 0, 0xFF, ems::status_bad_physical_page},
  };
  window(0)[0] = 0x5A;
  for (const auto& c : cases) {
    EXPECT_EQ(map(c.valid_handle ? h : 0, c.logical, c.physical), c.status) << c.label;
    EXPECT_EQ(window(0)[0], 0x5A) << c.label << ": a refused map changes no window";
  }
  EXPECT_EQ(map(99, 0, 0), ems::status_bad_handle);
  // The last page in the last window is still accepted, which pins the upper limits from the
  // inside.
  EXPECT_EQ(map(h, 39, 3), 0);
}

TEST_F(EmsDriver, SavesAndRestoresTheWindows) {
  uint16_t h = allocate(40);
  ASSERT_EQ(map(h, 1, 0), 0);
  window(0)[0] = 0x01;
  // A handle holds one saved map at a time. The second save is refused instead of replacing the
  // first, and a restore uses the saved map up, so a second restore fails and the release is
  // allowed again.
  EXPECT_EQ(call(0x47, 0, h).ah(), 0);
  EXPECT_EQ(call(0x47, 0, h).ah(), ems::status_map_already_saved);
  EXPECT_EQ(call(0x45, 0, h).ah(), ems::status_map_context) << "no release while a map is saved";
  ASSERT_EQ(map(h, 2, 0), 0);
  EXPECT_EQ(window(0)[0], 0);
  EXPECT_EQ(call(0x48, 0, h).ah(), 0);
  EXPECT_EQ(ems::mapped_page(0, h), 1);
  EXPECT_EQ(window(0)[0], 0x01);
  EXPECT_EQ(call(0x48, 0, h).ah(), ems::status_no_saved_map);
  EXPECT_EQ(call(0x45, 0, h).ah(), 0);
}

// However memory at a window is reached after a map, it shows the page: by a
// reading or a writing pointer, by the library's reader inside one window or
// across two, and after the handle is released.
TEST_F(EmsDriver, AMappedPageShowsHoweverTheWindowIsReached) {
  uint16_t h = allocate(8);
  for (int page : {1, 2, 3}) {
    ASSERT_EQ(map(h, uint16_t(page), 0), 0);
    std::memset(window(0), page * 0x11, ems::page_bytes);
  }
  ASSERT_EQ(map(h, 1, 0), 0);
  ASSERT_EQ(map(h, 2, 1), 0);
  ASSERT_EQ(map(h, 3, 0), 0);
  const uint32_t frame = mem::frame_linear;
  const uint8_t* inside = ems::frame_bytes(frame + 10, 100);
  EXPECT_EQ(inside[0], 0x33);
  EXPECT_EQ(inside[99], 0x33);
  const uint8_t* across = ems::frame_bytes(frame + ems::page_bytes - 2, 4);
  EXPECT_EQ(std::vector<uint8_t>(across, across + 4), (std::vector<uint8_t>{0x33, 0x33, 0x22, 0x22}));
  ASSERT_EQ(map(h, 1, 0), 0);
  EXPECT_EQ(mem::peek(ems::frame_segment, 5), 0x11);
  ASSERT_EQ(map(h, 3, 0), 0);
  EXPECT_EQ(*mem::read_at(ems::frame_segment, 7), 0x33);
  ASSERT_EQ(map(h, 1, 0), 0);
  EXPECT_EQ(window(0)[ems::page_bytes - 1], 0x11);
  ASSERT_EQ(map(h, 2, 0), 0);
  ASSERT_EQ(map(h, 3, 1), 0);
  EXPECT_EQ(call(0x45, 0, h).ah(), 0);  // released: the windows keep their bytes
  EXPECT_EQ(mem::peek(ems::frame_segment, 0), 0x22);
  EXPECT_EQ(mem::peek(uint16_t(ems::frame_segment + 0x400), ems::page_bytes - 1), 0x33);
}

// The library's writes land in the page whether the window keeps its bytes in
// the page or in memory, across two windows, and with the page in two windows.
TEST_F(EmsDriver, FrameWritesLandInThePageWhereverItIsKept) {
  uint16_t h = allocate(8);
  ASSERT_EQ(map(h, 1, 0), 0);
  ASSERT_EQ(map(h, 2, 0), 0);  // window 0 keeps page 2 in the page
  ASSERT_EQ(map(h, 3, 1), 0);
  const uint32_t frame = mem::frame_linear;
  const std::vector<uint8_t> bytes(200, 0x5C);
  ems::write_frame(frame + 100, bytes.data(), 200);
  ems::write_frame(frame + ems::page_bytes - 50, bytes.data(), 100);  // into windows 0 and 1
  EXPECT_EQ(mem::peek(ems::frame_segment, 100), 0x5C);
  EXPECT_EQ(mem::peek(ems::frame_segment, 299), 0x5C);
  ASSERT_EQ(map(h, 4, 0), 0);
  ASSERT_EQ(map(h, 5, 1), 0);
  auto page2 = ems::page_contents(h, 2), page3 = ems::page_contents(h, 3);
  EXPECT_EQ(page2[99], 0);
  EXPECT_EQ(page2[100], 0x5C);
  EXPECT_EQ(page2[ems::page_bytes - 1], 0x5C);
  EXPECT_EQ(page3[49], 0x5C);
  EXPECT_EQ(page3[50], 0);

  ASSERT_EQ(map(h, 2, 0), 0);
  ASSERT_EQ(map(h, 2, 2), 0);  // page 2 in windows 0 and 2
  ems::write_frame(frame + 2 * ems::page_bytes + 7, bytes.data(), 1);
  call(0x40);
  EXPECT_EQ(mem::peek(ems::frame_segment, 7), 0x5C) << "the other view shows the write";
  ASSERT_EQ(map(h, 6, 0), 0);
  ASSERT_EQ(map(h, 6, 2), 0);
  EXPECT_EQ(ems::page_contents(h, 2)[7], 0x5C);
}

TEST_F(EmsDriver, OtherProgramsPagesAreNotFree) {
  ems::Config c;
  c.total_pages = 40;
  c.free_pages = 30;
  ems::install(c);
  Regs counts = call(0x42);
  EXPECT_EQ(counts.dx, 40);
  // The other 10 pages count as taken from the start, so a request for 31 fails although the total
  // is 40.
  EXPECT_EQ(counts.bx, 30);
  EXPECT_EQ(call(0x43, 31).ah(), ems::status_more_than_free);
}

TEST(EmsDriverSettings, EachFaultOfTheSettingIsItsOwn) {
  // The same settings object is used throughout, and each assignment replaces the fault before it,
  // so each check sees one fault alone.
  Settings s;
  EXPECT_TRUE(ems::config_for(s).present);
  EXPECT_EQ(ems::config_for(s).failing, 0);

  s.ems_fault = EmsFault::absent;
  EXPECT_FALSE(ems::config_for(s).present);
  s.ems_fault = EmsFault::few_pages;
  EXPECT_EQ(ems::config_for(s).total_pages, 39);
  EXPECT_EQ(ems::config_for(s).free_pages, 39);
  s.ems_fault = EmsFault::alloc_fails;
  EXPECT_EQ(ems::config_for(s).failing, ems::fails(0x43));
  s.ems_fault = EmsFault::free_fails;
  EXPECT_EQ(ems::config_for(s).failing, ems::fails(0x45));
  s.ems_fault = EmsFault::map_fails_after;
  s.ems_map_fails_after = 7;
  EXPECT_TRUE(ems::config_for(s).map_fails_late);
  EXPECT_EQ(ems::config_for(s).maps_before_failure, 7u);
}

TEST_F(EmsDriver, AnAbsentDriverLeavesTheRegistersAlone) {
  ems::Config c;
  c.present = false;
  ems::install(c);
  EXPECT_EQ(ems::vector_segment(), 0);
  EXPECT_EQ(cpu::get_vector(0x67), nullptr);
  // With no driver to answer, ah still holds the function number instead of a status, and bx keeps
  // what the caller put in.
  Regs r = call(0x41, 0x1234);
  EXPECT_EQ(r.ah(), 0x41);
  EXPECT_EQ(r.bx, 0x1234);
}

// Every map call counts, the one of a page already in its window too.
TEST_F(EmsDriver, MapsFailAfterTheGivenCount) {
  struct Case {
    const char* label;
    std::vector<uint16_t> pages;  // into window 0, one call each
    int last_mapped;
  };
  const Case cases[] = {{"other pages", {0, 1, 2, 0}, 1}, {"the same page", {4, 4, 4}, 4}};
  for (const Case& k : cases) {
    ems::Config c;
    c.map_fails_late = true;
    c.maps_before_failure = 2;
    ems::install(c);
    uint16_t h = allocate(40);
    for (size_t i = 0; i < k.pages.size(); ++i)
      EXPECT_EQ(map(h, k.pages[i], 0), i < 2 ? ems::status_ok : ems::status_failure) << k.label << ", call " << i;
    EXPECT_EQ(ems::mapped_page(0, h), k.last_mapped) << k.label;
  }
}

// Mapping a page into the window that shows it already keeps what was written
// through the window, and so does every way the page is read afterwards.
TEST_F(EmsDriver, MappingThePageAlreadyThereKeepsItsWrites) {
  uint16_t h = allocate(40);
  ASSERT_EQ(map(h, 3, 0), 0);
  window(0)[7] = 0x71;
  ASSERT_EQ(map(h, 3, 0), 0);
  EXPECT_EQ(window(0)[7], 0x71);
  window(0)[8] = 0x72;
  ASSERT_EQ(map(h, 3, 0), 0);
  EXPECT_EQ(ems::page_contents(h, 3)[8], 0x72);
  ASSERT_EQ(map(h, 3, 2), 0);  // a second view of it
  EXPECT_EQ(window(2)[7], 0x71);
  EXPECT_EQ(window(2)[8], 0x72);
  ASSERT_EQ(map(h, 9, 0), 0);
  ASSERT_EQ(map(h, 9, 2), 0);
  ASSERT_EQ(map(h, 3, 1), 0);
  EXPECT_EQ(window(1)[7], 0x71);
  EXPECT_EQ(window(1)[8], 0x72);
}

// A pointer may be used a whole segment on: the windows it can reach count
// as written, and only those, so that leaving an unwritten one costs no
// comparison with its page.
struct Reach {
  uint16_t seg, off;
  uint8_t windows;
};

TEST(FrameWrites, APointerNotesTheWindowsItCanReach) {
  const Reach cases[] = {
      {0xA000, 0x0000, 0x0},   {0xC000, 0x0000, 0x0},  {0xC000, 0x0010, 0x1}, {0xC000, 0x4010, 0x3}, {0xC400, 0xFFFF, 0xF},
      {0xD000, 0x0000, 0xF},   {0xD000, 0x4000, 0xE},  {0xDC00, 0x3FFF, 0x8}, {0xD000, 0xFFFF, 0x8},
      {0xDFFF, 0x000F, 0x8},   {0xE000, 0x0000, 0x0},  {0x0000, 0xFFFF, 0x0}, {0xFFFF, 0xFFFF, 0x0},
  };
  for (const auto& c : cases) {
    mem::take_windows_written();
    mem::at(c.seg, c.off);
    EXPECT_EQ(mem::take_windows_written(), c.windows) << std::hex << c.seg << ":" << c.off;
    // Reading notes nothing.
    (void)mem::peek(c.seg, c.off);
    (void)mem::read_at(c.seg, c.off);
    EXPECT_EQ(mem::take_windows_written(), 0) << std::hex << c.seg << ":" << c.off;
  }
}

TEST_F(EmsDriver, AWriteFromASegmentBelowTheFrameLandsInThePage) {
  uint16_t h = allocate(40);
  ASSERT_EQ(map(h, 2, 0), 0);
  ASSERT_EQ(map(h, 3, 1), 0);
  // C400:C000 is D0000h: the first byte of window 0, and 0x4010 on is window 1.
  uint8_t* p = mem::at(0xC400, 0xC000);
  p[5] = 0x55;
  p[0x4010] = 0x66;
  ASSERT_EQ(map(h, 4, 0), 0);
  ASSERT_EQ(map(h, 5, 1), 0);
  EXPECT_EQ(ems::page_contents(h, 2)[5], 0x55);
  EXPECT_EQ(ems::page_contents(h, 3)[0x10], 0x66);
  // Pages only read keep what they hold through any number of changes.
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(map(h, 2, 0), 0);
    EXPECT_EQ(mem::peek(ems::frame_segment, 5), 0x55);
    ASSERT_EQ(map(h, 4, 0), 0);
    EXPECT_EQ(mem::peek(ems::frame_segment, 5), 0);
  }
  EXPECT_EQ(ems::page_contents(h, 2)[5], 0x55);
}

TEST_F(EmsDriver, RefusedFunctionsChangeNothing) {
  ems::Config c;
  // Each function has its own bit in the mask, so several failures can be combined.
  c.failing = ems::fails(0x43) | ems::fails(0x45);
  ems::install(c);
  EXPECT_EQ(call(0x43, 40).ah(), ems::status_failure);
  EXPECT_EQ(call(0x42).bx, 64);

  c.failing = ems::fails(0x45);
  // Allocation has to work again here, so that there is a handle whose release can be refused. The
  // 40 pages stay counted, which leaves 64 - 40 = 24.
  ems::install(c);
  uint16_t h = allocate(40);
  EXPECT_EQ(call(0x45, 0, h).ah(), ems::status_failure);
  EXPECT_EQ(call(0x42).bx, 24) << "the pages stay allocated";
  EXPECT_EQ(map(h, 0, 0), 0);
}

}  // namespace
}  // namespace platform
