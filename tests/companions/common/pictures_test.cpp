// The companion programs' ".MCP" loader by whole name and the archive count:
// names as written, the palette rule, and what short, long and cut files do.
#include "companions/common/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/video.h"
#include "platform/memory.h"
#include "support/scratch_folder.h"
#include "support/test_backend.h"
#include "support/trace_capture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using lib::ScreenBufferId;

constexpr uint8_t palette_marker = 0x2A;

uint16_t seg_of(int n) { return lib::surface_segment(ScreenBufferId(n)); }
uint8_t background(int n) { return uint8_t(0xA0 + n); }
Bytes pixels_of(int n) {
  const uint8_t* p = lib::surface_base(seg_of(n));
  return Bytes(p, p + 0x10000);
}

// Header, packed data, palette: the layout the loader expects.
Bytes mcp_file(const Bytes& packed, const Bytes& palette8 = Bytes(768, 255)) {
  Bytes f(128, 0x11);
  f.insert(f.end(), packed.begin(), packed.end());
  f.insert(f.end(), palette8.begin(), palette8.end());
  return f;
}

// Literals only: pixel p is p % 192.
Bytes literals(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(i % 192);
  return b;
}

lib::Palette marked_palette() {
  lib::Palette p;
  p.fill(palette_marker);
  return p;
}

// Every surface filled with a colour of its own, both palettes with a marker.
class CompanionPictures : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    platform::mem::fill(platform::mem::vga_segment, 0, background(0), 0x10000);
    for (int n = 1; n <= 5; ++n) platform::mem::fill(seg_of(n), 0, background(n), 0x10000);
    lib::palette_loaded = marked_palette();
    lib::palette_work = marked_palette();
  }
};

TEST_F(CompanionPictures, TheNameIsOpenedAsWrittenWithNothingAdded) {
  test_support::ScratchFolder folder("companion_pictures");
  folder.put("rck001.mcp", mcp_file(Bytes{0xC5, 0x07}));
  folder.put("NT26a.MCP", mcp_file(Bytes{0xC3, 0x09}));
  folder.put("RPGSOU", mcp_file(Bytes{0xC2, 0x0B}));
  test_support::TraceFile trace;
  companions::load_mcp_picture(5, 1, "rck001.mcp", 0);
  companions::load_mcp_picture(5, 2, "NT26a.MCP", 0);
  companions::load_mcp_picture(5, 3, "RPGSOU", 0);
  companions::load_mcp_picture(5, 4, "RCK002.MCP", 0);
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{"0 open rck001.mcp found", "0 open NT26a.MCP found",
                                                     "0 open RPGSOU found", "0 open RCK002.MCP missing"}));
  EXPECT_EQ(lib::read_pixel(seg_of(1), 4), 7);
  EXPECT_EQ(lib::read_pixel(seg_of(1), 5), background(1));
  EXPECT_EQ(lib::read_pixel(seg_of(2), 2), 9);
  EXPECT_EQ(lib::read_pixel(seg_of(3), 1), 0x0B) << "a name without an extension is not given one";
  EXPECT_EQ(pixels_of(4), Bytes(0x10000, background(4))) << "a missing file changes nothing";
  EXPECT_EQ(lib::source_seg, seg_of(5));
  EXPECT_EQ(lib::target_seg, seg_of(3));
}

TEST_F(CompanionPictures, ThePaletteIsReadOnlyForWithPaletteExactlyOne) {
  Bytes palette8(768, 0);
  palette8[0] = 255, palette8[1] = 128, palette8[2] = 5, palette8[3] = 4;
  palette8[767] = 200;
  struct Case {
    int with_palette;
    bool read;
  };
  for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}, Case{65537, false}}) {
    SCOPED_TRACE(c.with_palette);
    lib::palette_loaded = marked_palette();
    companions::mcp_picture_from_bytes(5, 1, mcp_file(Bytes{0x01}, palette8), c.with_palette);
    if (c.read) {
      EXPECT_EQ((Bytes{lib::palette_loaded[0], lib::palette_loaded[1], lib::palette_loaded[2], lib::palette_loaded[3]}),
                (Bytes{63, 31, 1, 0}));
      EXPECT_EQ(lib::palette_loaded[767], 200 * 63 / 255);
    } else {
      EXPECT_EQ(lib::palette_loaded, marked_palette());
    }
    EXPECT_EQ(lib::read_pixel(seg_of(1), 0), 1) << "the picture is decoded either way";
    EXPECT_EQ(lib::palette_work, marked_palette());
  }
}

// What each damaged file leaves in scratch (5), the picture (1) and the palette.
TEST_F(CompanionPictures, ShortLongAndCutFilesReadOnlyWhatIsThere) {
  struct Case {
    const char* label;
    Bytes file;
    size_t scratch_bytes;       // packed bytes that reach the scratch buffer
    size_t pixels;              // pixels unpacked into the picture
    size_t palette_entries;     // palette bytes read (as 8-bit values of 255)
    size_t run_from = SIZE_MAX;  // pixels from here on come from a run of colour 5
  };
  Bytes cut_run = literals(10);
  cut_run.push_back(0xC4);  // a run whose colour byte is past the end
  const std::vector<Case> cases = {
      {"shorter than its header", Bytes(100, 0xC1), 0, 0, 0},
      {"a header and part of a palette", [] {
         Bytes f(128, 0);
         f.insert(f.end(), 300, 255);
         return f;
       }(), 0, 0, 300},
      {"a header and a palette, no pixels", mcp_file({}), 0, 0, 768},
      {"ten literals", mcp_file(literals(10)), 10, 10, 768},
      {"ten literals and a cut run", mcp_file(cut_run), 11, 10, 768},
      {"more packed data than a buffer", mcp_file(literals(70000)), 64000, 64000, 768},
      {"a run past the last pixel", mcp_file([] {
         Bytes b = literals(63990);
         b.insert(b.end(), {0xFF, 0x05, 0x01});
         return b;
       }()), 63993, 64000, 768, 63990},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    platform::mem::fill(seg_of(5), 0, 0x33, 0x10000);  // stale packed bytes: literals of colour 33h
    companions::mcp_picture_from_bytes(5, 1, c.file, 1);
    Bytes scratch = pixels_of(5), picture = pixels_of(1);
    for (size_t i = 0; i < 0x10000; ++i) {
      uint8_t want = i < c.scratch_bytes ? c.file[128 + i] : 0x33;
      ASSERT_EQ(scratch[i], want) << "scratch " << i;
    }
    for (size_t i = 0; i < 0x10000; ++i) {
      uint8_t want = background(1);
      if (i < c.pixels) want = i < c.run_from ? uint8_t(i % 192) : 0x05;
      ASSERT_EQ(picture[i], want) << "pixel " << i;
    }
    for (size_t i = 0; i < 768; ++i) ASSERT_EQ(lib::palette_loaded[i], i < c.palette_entries ? 63 : palette_marker) << i;
  }
}

TEST_F(CompanionPictures, AScratchIdOutsideTheBuffersReadsAndUnpacksNothing) {
  companions::mcp_picture_from_bytes(lib::BUFFER_SCREEN, 1, mcp_file(literals(64000)), 0);
  EXPECT_EQ(pixels_of(0), Bytes(0x10000, background(0)));
  EXPECT_EQ(pixels_of(1), Bytes(0x10000, background(1)));
}

TEST(ArchiveCount, TheFirstByteOrMinusOne) {
  test_support::ScratchFolder folder("archive_count");
  folder.put("NPGS.000", {7, 1, 2});
  folder.put("TOP.000", {255});
  folder.put("ZERO.000", {0});
  folder.put("EMPTY.000", {});
  struct Case {
    const char* name;
    int count;
  };
  for (Case c : {Case{"NPGS.000", 7}, Case{"TOP.000", 255}, Case{"ZERO.000", 0}, Case{"EMPTY.000", -1},
                 Case{"NONE.000", -1}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(companions::read_archive_count(c.name), c.count);
  }
}

}  // namespace
