// Conventional memory (the arena, the DOS pool, far copies) and the VGA.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/cpu.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/trace.h"
#include "platform/vga.h"
#include "support/test_backend.h"
#include "support/trace_capture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The trace of one test, read back line by line.
using test_support::TraceFile;

// --- memory ----------------------------------------------------------------

class Memory : public ::testing::Test {
 protected:
  // Resetting on both sides keeps pokes and allocated blocks from reaching a neighbouring test.
  // Several tests count on it, since they expect a byte they never wrote to read 0.
  void SetUp() override { mem::reset(); }
  void TearDown() override { mem::reset(); }
};

// A linear address is segment * 16 + offset, so 0x12340 + 0x10 and 0x12350 + 0 meet at arena index
// 0x12350.
TEST_F(Memory, SegmentAndOffsetNameOneArenaByte) {
  mem::poke(0x1234, 0x0010, 0xAB);
  EXPECT_EQ(mem::peek(0x1235, 0x0000), 0xAB) << "1234:0010 and 1235:0000 are the same byte";
  EXPECT_EQ(mem::arena()[0x12350], 0xAB);
  EXPECT_EQ(mem::linear(mem::vga_segment, 0), 0xA0000u);
  EXPECT_EQ(mem::linear(mem::text_segment, 0), 0xB8000u);
  // The highest far address there is stays inside the arena.
  EXPECT_LT(mem::linear(0xFFFF, 0xFFFF), mem::arena_size);
  // The sum here is 0xFFFF0 + 0xFFFF = 0x10FFEF, beyond 1 MB, so an arena of exactly 1 MB would be
  // too small.
  mem::poke(0xFFFF, 0xFFFF, 1);
  EXPECT_EQ(mem::peek(0xFFFF, 0xFFFF), 1);
}

TEST_F(Memory, AllocatedBlocksAreZeroedAndApart) {
  // Sizes are in paragraphs of 16 bytes and the result is a segment, so 0x1000 paragraphs make
  // 0x10000 bytes and segments can be compared with sizes directly.
  uint16_t a = mem::dos_allocate(0x1000);  // one 64 KB surface
  ASSERT_NE(a, 0);
  // Dirties the whole block, so the zero read through c further down must come from the allocation
  // clearing it. The count needs more than 16 bits.
  mem::fill(a, 0, 0xEE, 0x10000);
  uint16_t b = mem::dos_allocate(0x1000);
  ASSERT_NE(b, 0);
  EXPECT_GE(b, a + 0x1000) << "blocks do not overlap";
  EXPECT_EQ(mem::peek(b, 0), 0);
  EXPECT_EQ(mem::peek(b, 0xFFFF), 0);
  EXPECT_LE(uint32_t(b) + 0x1000, uint32_t(mem::vga_segment)) << "the pool ends below the VGA window";
  mem::dos_free(a);
  uint16_t c = mem::dos_allocate(0x800);
  EXPECT_EQ(c, a) << "a freed block is used again";
  EXPECT_EQ(mem::peek(c, 0), 0) << "and comes zeroed";
}

TEST_F(Memory, PoolRunsOutAndReportsItsLargestHole) {
  // The pool size is measured, not assumed, and the later figures are relative to it: 0x100 +
  // 0x200 + 0x100 leaves whole - 0x400.
  uint32_t whole = mem::dos_largest_free();
  ASSERT_GT(whole, 5u * 0x1000) << "room for the five screen buffers";
  // Segment 0 is the failure result, given both for an empty request and for one paragraph too
  // many.
  EXPECT_EQ(mem::dos_allocate(0), 0);
  EXPECT_EQ(mem::dos_allocate(whole + 1), 0);
  uint16_t a = mem::dos_allocate(0x100);
  uint16_t b = mem::dos_allocate(0x200);
  uint16_t c = mem::dos_allocate(0x100);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(mem::dos_largest_free(), whole - 0x400);
  mem::dos_free(b);
  EXPECT_EQ(mem::dos_largest_free(), whole - 0x400) << "the tail is still the largest hole";
  // Taking the entire tail leaves the 0x200 hole between a and c. A request for 0x201 then fails
  // by one paragraph, while 0x200 fits exactly and gets b's segment back.
  uint16_t rest = mem::dos_allocate(whole - 0x400);
  ASSERT_NE(rest, 0);
  EXPECT_EQ(mem::dos_largest_free(), 0x200u) << "only the freed middle block is left";
  EXPECT_EQ(mem::dos_allocate(0x201), 0);
  EXPECT_EQ(mem::dos_allocate(0x200), b);
  EXPECT_EQ(mem::dos_largest_free(), 0u);
  mem::dos_free(0x0123);  // not a block: nothing happens
  EXPECT_EQ(mem::dos_largest_free(), 0u);
}

// Writes 1, 2, 3 and so on, so a value tells its position and differs from cleared memory. That
// holds up to n = 255; the next value would be 0. The offset is cut to 16 bits and wraps within
// the segment.
void fill_counting(uint16_t seg, uint16_t off, int n) {
  for (int i = 0; i < n; ++i) mem::poke(seg, uint16_t(off + i), uint8_t(i + 1));
}

TEST_F(Memory, CopyBetweenSegments) {
  fill_counting(0x2000, 0x0100, 16);
  mem::copy(0x3000, 0x0200, 0x2000, 0x0100, 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(mem::peek(0x3000, uint16_t(0x200 + i)), i + 1);
  EXPECT_EQ(mem::peek(0x3000, 0x210), 0) << "not a byte more";
}

struct WrapCase {
  const char* what;
  uint16_t dst_off, src_off;
};

// Deriving from Memory gives each parameter its own reset arena.
class CopyWraps : public Memory, public ::testing::WithParamInterface<WrapCase> {};

// An offset that runs past FFFFh goes on at 0000h of the same segment.
TEST_P(CopyWraps, InsideTheSegment) {
  const WrapCase& c = GetParam();
  fill_counting(0x2000, c.src_off, 32);
  mem::copy(0x4000, c.dst_off, 0x2000, c.src_off, 32);
  for (int i = 0; i < 32; ++i)
    ASSERT_EQ(mem::peek(0x4000, uint16_t(c.dst_off + i)), i + 1) << c.what << " byte " << i;
  // 5000:0000 is the linear byte right after 4000:FFFF. With a target of FFF0h, a copy that ran on
  // linearly would leave the value 17 here.
  EXPECT_EQ(mem::peek(0x5000, 0x0000), 0) << "nothing reached the next segment";
  EXPECT_EQ(mem::peek(0x5000, 0x000F), 0);
}

// From FFF0h, 16 of the 32 bytes fit before the wrap. In the last case the target wraps after 8
// bytes and the source after 16, so the copy has two separate break points.
INSTANTIATE_TEST_SUITE_P(Offsets, CopyWraps,
                         ::testing::Values(WrapCase{"source wraps", 0x1000, 0xFFF0},
                                           WrapCase{"target wraps", 0xFFF0, 0x1000},
                                           WrapCase{"both wrap", 0xFFF8, 0xFFF0}));

TEST_F(Memory, OverlappingCopyForwardSmears) {
  mem::poke(0x2000, 0, 'a');
  mem::poke(0x2000, 1, 'b');
  mem::poke(0x2000, 2, 'c');
  mem::poke(0x2000, 3, 'd');
  // Each byte is read after the previous write: a lands on b, is read again and lands on c, then
  // on d. A move that protects the overlap would give "aabc".
  mem::copy(0x2000, 1, 0x2000, 0, 3);  // as a byte-wise string move: the first byte repeats
  EXPECT_EQ(std::string(reinterpret_cast<char*>(mem::at(0x2000, 0)), 4), "aaaa");
}

TEST_F(Memory, OverlapThroughAnotherSegmentAlsoSmears) {
  // 2000:0010 and 2001:0000 are the same byte, seen from two segments.
  fill_counting(0x2000, 0x0010, 8);
  // The source starts at linear 0x20010 and the target at 0x20011. Comparing segments or offsets
  // alone would miss this overlap of one byte's distance.
  mem::copy(0x2001, 0x0001, 0x2000, 0x0010, 4);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(mem::peek(0x2001, uint16_t(i)), 1) << i;
}

TEST_F(Memory, CopyDownOverItselfIsExact) {
  fill_counting(0x2000, 0, 8);
  // With the target below the source, each byte is read before it is overwritten, so 3 to 8 arrive
  // intact.
  mem::copy(0x2000, 0, 0x2000, 2, 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(mem::peek(0x2000, uint16_t(i)), i + 3);
}

TEST_F(Memory, FillWrapsInsideTheSegment) {
  mem::fill(0x2000, 0xFFFE, 0x55, 4);
  EXPECT_EQ(mem::peek(0x2000, 0xFFFE), 0x55);
  EXPECT_EQ(mem::peek(0x2000, 0xFFFF), 0x55);
  EXPECT_EQ(mem::peek(0x2000, 0x0000), 0x55);
  EXPECT_EQ(mem::peek(0x2000, 0x0001), 0x55);
  EXPECT_EQ(mem::peek(0x3000, 0x0000), 0);
}

class Screen : public test_support::MachineTest {};

TEST_F(Screen, WholePictureOntoTheScreenIsAFrame) {
  uint16_t buffer = mem::dos_allocate(0x1000);
  ASSERT_NE(buffer, 0);
  // 64000 is 320 * 200, one full picture. Copying it from a buffer to A000:0000 is what the
  // backend counts as a frame.
  mem::copy(mem::vga_segment, 0, buffer, 0, 64000);
  EXPECT_EQ(backend->frames, 1);
  const struct {
    const char* what;
    uint16_t dst_seg, dst_off, src_seg;
    uint32_t n;
  } not_frames[] = {
      {"part of a picture", mem::vga_segment, 0, buffer, 32000},
      {"not at the top left", mem::vga_segment, 320, buffer, 64000},
      {"into a buffer", buffer, 0, mem::vga_segment, 64000},
      {"screen onto itself", mem::vga_segment, 0, mem::vga_segment, 64000},
  };
  // The count stays at 1 from the copy above. It is never reset, so one row that did produce a
  // frame would make the rows after it fail too.
  for (const auto& c : not_frames) {
    mem::copy(c.dst_seg, c.dst_off, c.src_seg, 0, c.n);
    EXPECT_EQ(backend->frames, 1) << c.what;
  }
}

// --- VGA -------------------------------------------------------------------

class Vga : public test_support::MachineTest {};

TEST_F(Vga, PowersOnInTextMode) {
  EXPECT_EQ(vga::mode(), vga::mode_text);
  EXPECT_EQ(mem::peek(mem::text_segment, 0), ' ');
  EXPECT_EQ(mem::peek(mem::text_segment, 1), 0x07);
  // Cells are character and attribute pairs, so offset 3999 is the attribute of the last cell.
  EXPECT_EQ(mem::peek(mem::text_segment, 80 * 25 * 2 - 1), 0x07);
}

TEST_F(Vga, SetModeClearsTheScreenAndTraces) {
  TraceFile trace;
  mem::poke(mem::vga_segment, 0, 9);
  // Offset FFFFh lies past the 64000 visible bytes, which shows that the mode set clears the full
  // 64 KB window.
  mem::poke(mem::vga_segment, 0xFFFF, 9);
  vga::set_mode(vga::mode_13h);
  EXPECT_EQ(vga::mode(), vga::mode_13h);
  EXPECT_EQ(mem::peek(mem::vga_segment, 0), 0);
  EXPECT_EQ(mem::peek(mem::vga_segment, 0xFFFF), 0);
  EXPECT_EQ(backend->last_mode, vga::mode_13h);

  // Moves the clock so that the second trace line starts with 5 instead of 0. The cell and cursor
  // are then changed, because untouched defaults could not show that the mode set restores them.
  machine::wait_ms(5);
  mem::poke(mem::text_segment, 0, 'X');
  mem::poke(mem::text_segment, 1, 0x4F);
  vga::set_cursor(10, 5);
  vga::set_mode(vga::mode_text);
  EXPECT_EQ(vga::mode(), vga::mode_text);
  EXPECT_EQ(mem::peek(mem::text_segment, 0), ' ');
  EXPECT_EQ(mem::peek(mem::text_segment, 1), 0x07);
  EXPECT_EQ(vga::cursor_col(), 0);
  EXPECT_EQ(vga::cursor_row(), 0);
  EXPECT_EQ(backend->mode_changes, 2);
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{"0 mode 13h", "5 mode 3"}));
}

TEST_F(Vga, SetModeRestoresTheDefaultColours) {
  const uint8_t red[3] = {63, 0, 0};
  vga::load_dac_block(15, 1, red);
  // Read after the red entry is loaded, so the increase below can come only from set_mode. Red has
  // green 0, which is why the green byte is the one checked.
  uint64_t version = vga::dac_version();
  vga::set_mode(vga::mode_13h);
  EXPECT_GT(vga::dac_version(), version);
  EXPECT_EQ(vga::dac()[15 * 3 + 1], 63) << "entry 15 is white again";
}

TEST_F(Vga, DacBlockIsMaskedToSixBits) {
  // The top two bits are dropped, not clamped: 0x40 becomes 0 and 0x7F becomes 0x3F. Entry 200
  // starts at byte 600.
  const uint8_t rgb[6] = {0xFF, 0x40, 0x3F, 0x80, 0x7F, 0x01};
  uint64_t version = vga::dac_version();
  vga::load_dac_block(200, 2, rgb);
  const auto& dac = vga::dac();
  EXPECT_EQ(std::vector<uint8_t>(dac.begin() + 600, dac.begin() + 606),
            (std::vector<uint8_t>{0x3F, 0x00, 0x3F, 0x00, 0x3F, 0x01}));
  EXPECT_GT(vga::dac_version(), version);
}

TEST_F(Vga, DacBlockStopsAtTheLastEntry) {
  const uint8_t rgb[6] = {1, 2, 3, 4, 5, 6};
  // Two entries from 255 would reach 256, so the second triple is dropped. Writes through the
  // ports wrap to entry 0 instead.
  vga::load_dac_block(255, 2, rgb);
  EXPECT_EQ(vga::dac()[765], 1);
  EXPECT_EQ(vga::dac()[767], 3);
  EXPECT_EQ(vga::dac()[0], 0) << "no wrap to entry 0";
}

TEST_F(Vga, DacPortsWriteAndReadInSequence) {
  // 3C8h sets the entry to write, and 3C9h takes red, green and blue in turn before moving on. Six
  // writes therefore fill entries 1 and 2, bytes 3 to 8; 3C7h sets the entry for reading back.
  cpu::outp(0x3C8, 1);
  for (int v : {0x7F, 0x20, 0x41, 0x01, 0x02, 0x03}) cpu::outp(0x3C9, uint8_t(v));
  const auto& dac = vga::dac();
  EXPECT_EQ(std::vector<uint8_t>(dac.begin() + 3, dac.begin() + 9),
            (std::vector<uint8_t>{0x3F, 0x20, 0x01, 0x01, 0x02, 0x03}));
  cpu::outp(0x3C7, 2);
  EXPECT_EQ(cpu::inp(0x3C9), 0x01);
  EXPECT_EQ(cpu::inp(0x3C9), 0x02);
  EXPECT_EQ(cpu::inp(0x3C9), 0x03);
  // After entry 255 the index goes on at entry 0.
  cpu::outp(0x3C8, 255);
  // The first three values fill bytes 765 to 767 and the fourth becomes the red of entry 0.
  for (int v : {10, 11, 12, 13}) cpu::outp(0x3C9, uint8_t(v));
  EXPECT_EQ(dac[765], 10);
  EXPECT_EQ(dac[0], 13);
}

TEST_F(Vga, RetraceBitIsSeenOncePerWindow) {
  // The window opens at each multiple of r and excludes its end. A true answer uses it up, so 200
  // fails after 100, while the last nanosecond of a new window still succeeds. The next retrace
  // lies strictly later: asked at r, it is 2 * r.
  constexpr uint64_t r = vga::refresh_ns;
  EXPECT_TRUE(vga::retrace_bit(100));
  EXPECT_FALSE(vga::retrace_bit(200)) << "the window is used up";
  EXPECT_FALSE(vga::retrace_bit(vga::retrace_window_ns)) << "past the window";
  EXPECT_FALSE(vga::retrace_bit(r / 2));
  EXPECT_FALSE(vga::retrace_bit(r + vga::retrace_window_ns)) << "a fresh refresh, but after its window";
  EXPECT_TRUE(vga::retrace_bit(2 * r + vga::retrace_window_ns - 1));
  EXPECT_EQ(vga::next_retrace_ns(0), r);
  EXPECT_EQ(vga::next_retrace_ns(r - 1), r);
  EXPECT_EQ(vga::next_retrace_ns(r), 2 * r);
}

TEST_F(Vga, ReadOutsideTheWindowLetsTimeRunToTheNext) {
  machine::wait_ms(5);
  // The bit reads clear, and the clock is moved to the start of the next retrace. The second read
  // finds that window fresh; the third finds it used and runs on to 2 * refresh_ns.
  EXPECT_EQ(cpu::inp(0x3DA) & 0x08, 0);
  EXPECT_EQ(machine::now_ns(), vga::refresh_ns);
  EXPECT_EQ(cpu::inp(0x3DA) & 0x08, 0x08);
  EXPECT_EQ(cpu::inp(0x3DA) & 0x08, 0) << "the same retrace is not seen twice";
  EXPECT_EQ(machine::now_ns(), 2 * vga::refresh_ns);
}

TEST_F(Vga, WithInterruptsOffTheRetraceReadDoesNotWait) {
  machine::wait_ms(5);
  uint64_t t = machine::now_ns();
  {
    // The guard must be alive during the read. The clock then advances by the port cost alone.
    cpu::InterruptsOff off;
    EXPECT_EQ(cpu::inp(0x3DA) & 0x08, 0);
  }
  EXPECT_EQ(machine::now_ns(), t + machine::port_cost_ns);
}

// The game's frame wait: end of a retrace, then the start of the next one.
void wait_for_retrace() {
  // Without this first loop, a call made while the bit still reads set would return at once. Its
  // closing clear read already takes the clock to the next retrace, where the second loop sees the
  // bit set.
  while (cpu::inp(0x3DA) & 0x08) {
  }
  while (!(cpu::inp(0x3DA) & 0x08)) {
  }
}

TEST_F(Vga, FrameWaitPacesAtTheRefreshAndTicksGoOn) {
  for (uint64_t i = 1; i <= 10; ++i) {
    wait_for_retrace();
    // Division drops the small port costs, so the quotient counts whole refreshes, and a wait that
    // skipped one or returned early would show.
    ASSERT_EQ(machine::now_ns() / vga::refresh_ns, i) << "frame " << i;
  }
  EXPECT_EQ(bios::tick_count(), 2u) << "timer ticks are delivered during the waits";
}

// A wait that returns after the short retrace window (as sleeps on a busy
// host do) still ends in that retrace: the read after it sees the bit, once.
TEST_F(Vga, FrameWaitKeepsThePaceWhenWaitsEndLate) {
  constexpr uint64_t r = vga::refresh_ns;
  for (uint64_t late : {uint64_t(0), vga::retrace_window_ns, uint64_t(150000), uint64_t(3000000), r - 100000}) {
    SCOPED_TRACE("late by " + std::to_string(late) + " ns");
    backend->pass_late_ns = 0;
    machine::wait_until((machine::now_ns() / r + 1) * r + r / 2);  // between two retraces
    backend->pass_late_ns = late;
    uint64_t start = machine::now_ns() / r;
    for (uint64_t i = 1; i <= 5; ++i) {
      int reads = 0;
      while (!(cpu::inp(0x3DA) & 0x08) && ++reads < 10) {
      }
      ASSERT_LT(reads, 10) << "frame " << i << ": the retrace was never seen";
      EXPECT_EQ(machine::now_ns() / r, start + i) << "frame " << i << ": one frame per refresh";
    }
    EXPECT_EQ(cpu::inp(0x3DA) & 0x08, 0) << "the same retrace is not seen twice";
  }
}

// A device whose one event, just before the first retrace, takes longer
// than the retrace window: the program's own time on the virtual clock.
struct SlowHandler : TimedDevice {
  uint64_t at = vga::refresh_ns - 1000;
  uint64_t next_event_ns() override { return at; }
  void fire(uint64_t) override {
    at = UINT64_MAX;
    machine::backend().charge(200000);
  }
};

TEST_F(Vga, OnAVirtualClockAHandlerThatOverrunsTheWindowMissesTheRetrace) {
  SlowHandler slow;
  machine::add_timed_device(&slow);
  machine::wait_ms(5);
  EXPECT_EQ(cpu::inp(0x3DA) & 0x08, 0);  // waits; the handler ends after the window
  EXPECT_EQ(cpu::inp(0x3DA) & 0x08, 0) << "that retrace has passed";
  EXPECT_EQ(cpu::inp(0x3DA) & 0x08, 0x08);
  EXPECT_EQ(machine::now_ns() / vga::refresh_ns, 2u);
  machine::remove_timed_device(&slow);
}

TEST_F(Vga, AWaitThatOverranTheRefreshHasLostItsRetrace) {
  constexpr uint64_t r = vga::refresh_ns;
  machine::wait_ms(5);
  backend->pass_late_ns = r + 1000000;
  EXPECT_EQ(cpu::inp(0x3DA) & 0x08, 0);  // waits for the retrace at r, ends in the next refresh
  EXPECT_EQ(machine::now_ns() / r, 2u);
  backend->pass_late_ns = 0;
  EXPECT_EQ(cpu::inp(0x3DA) & 0x08, 0) << "the retrace of that refresh has passed";
  EXPECT_EQ(cpu::inp(0x3DA) & 0x08, 0x08);
  EXPECT_EQ(machine::now_ns() / r, 3u);
}

}  // namespace
}  // namespace platform
