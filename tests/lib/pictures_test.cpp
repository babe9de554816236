// Picture files: the run-length decoder, the five loaders, and what damaged
// files (short, long, odd headers) do to the surfaces and palettes.
#include "lib/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "lib/video.h"
#include "platform/memory.h"
#include "support/scratch_folder.h"
#include "support/test_backend.h"

namespace {

using Bytes = std::vector<uint8_t>;
using lib::ScreenBufferId;

constexpr uint16_t screen_seg = platform::mem::vga_segment;
// Stands for "not written": SetUp fills both palettes with it, so test data should not convert to
// this value where a change has to show.
constexpr uint8_t palette_marker = 0x2A;

// Table cases print as their label.
template <typename Case>
  requires requires(const Case& c) { c.label; }
// GoogleTest finds this through the namespace of the case types. The constraint on a label member
// keeps it from taking over the printing of other types.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.label;
}

uint16_t seg_of(int n) { return lib::surface_segment(ScreenBufferId(n)); }

// Copies all 65536 bytes, 1536 more than a 320 x 200 picture, so writes behind the last row show
// as well. It is a snapshot: later writes to the surface do not change it.
Bytes segment_bytes(uint16_t seg) {
  const uint8_t* p = lib::surface_base(seg);
  return Bytes(p, p + 0x10000);
}

void put_bytes(uint16_t seg, uint16_t off, const Bytes& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) lib::write_pixel(seg, uint16_t(off + i), bytes[i]);
}

// A file of the ".MCB" form: the window fields and the packed data.
Bytes mcb_file(uint16_t xmin, uint16_t ymin, uint16_t xmax, uint16_t ymax, const Bytes& packed) {
  Bytes f(lib::mcb_header_bytes, 0);
  f[0] = 0x0A;  // bytes the loader never reads
  uint16_t fields[] = {xmin, ymin, xmax, ymax};
  // The four fields are little-endian words at offsets 4 to 11, so a file needs 12 bytes to hold
  // them. An xmax of 175 becomes AFh at offset 8 and 0 at offset 9. The bounds are inclusive: 0 to
  // 175 is 176 wide.
  for (size_t i = 0; i < 4; ++i) {
    f[4 + 2 * i] = uint8_t(fields[i] & 0xFF);
    f[5 + 2 * i] = uint8_t(fields[i] >> 8);
  }
  f.insert(f.end(), packed.begin(), packed.end());
  return f;
}

// A full screen of runs of 40: pixel p has colour (p / 40) % 7 + 1.
Bytes striped_screen_stream() {
  Bytes packed;
  // 1600 runs of 40 make the 64000 pixels of a screen. A byte with its top two bits set is a run
  // code with the length in the low six, so 40 is written as E8h and the colour follows.
  for (int k = 0; k < 1600; ++k) {
    packed.push_back(0xC0 | 40);
    packed.push_back(uint8_t(k % 7 + 1));
  }
  return packed;
}
// The expected side of the stream above: pixel 300 lies in run 7, and 7 % 7 + 1 gives colour 1.
// The colours 1 to 7 cannot be mistaken for a background of A0h to A5h.
uint8_t striped_pixel(uint32_t p) { return uint8_t(p / 40 % 7 + 1); }

// The palette goes last because the loader takes it from the end of the file, whatever the length
// of the packed data before it.
Bytes mcp_file(const Bytes& packed, const Bytes& palette8) {
  Bytes f(lib::mcp_header_bytes, 0);
  f.insert(f.end(), packed.begin(), packed.end());
  f.push_back(0x0C);  // a separator before the palette, never decoded
  f.insert(f.end(), palette8.begin(), palette8.end());
  return f;
}

// Record r of a test archive: palette entry i is (i + r) & 63, pixel p is p x 7 + r x 50 + 1.
uint8_t archive_palette_byte(int r, size_t i) { return uint8_t((i + size_t(r)) & 63); }
// Just the low byte of the sum is kept: pixel 100 of record 1 is 700 + 50 + 1 = 751, stored as
// 239. The shift of 50 per record makes a read from the wrong record fail.
uint8_t archive_pixel(int r, uint32_t p) { return uint8_t(p * 7 + uint32_t(r) * 50 + 1); }

// The highest index and the number of records are given apart, so a test can build a file whose
// first byte promises more than it holds.
Bytes archive_file(uint8_t highest, int records) {
  // The braces make a vector of this one byte; parentheses would make one of that many zeros.
  Bytes f{highest};
  for (int r = 0; r < records; ++r) {
    for (size_t i = 0; i < lib::palette_bytes; ++i) f.push_back(archive_palette_byte(r, i));
    for (uint32_t p = 0; p < lib::surface_bytes; ++p) f.push_back(archive_pixel(r, p));
  }
  return f;
}

// Every surface starts with a background of its own and both palettes with
// a marker, so any write shows, and a write to the wrong place shows too.
class Pictures : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    for (int n = 1; n <= 5; ++n) platform::mem::fill(seg_of(n), 0, background(n), 0x10000);
    platform::mem::fill(screen_seg, 0, background(0), 0x10000);
    lib::palette_loaded.fill(palette_marker);
    lib::palette_work.fill(palette_marker);
  }
  // Gives A0h for the screen and A1h to A5h for surfaces 1 to 5. All are below C0h, so the decoder
  // takes leftover background as literal pixels, which the stale buffer case counts on.
  static uint8_t background(int n) { return uint8_t(0xA0 + n); }

  // Slot 0 is the screen and slots 1 to 5 are the numbered surfaces, the same numbering
  // expect_untouched_but takes.
  std::array<Bytes, 6> all_surfaces() const {
    std::array<Bytes, 6> out;
    out[0] = segment_bytes(screen_seg);
    for (int n = 1; n <= 5; ++n) out[size_t(n)] = segment_bytes(seg_of(n));
    return out;
  }

  // Surfaces other than `except` (0 the screen) still hold their backgrounds.
  void expect_untouched_but(std::initializer_list<int> except) const {
    // Surfaces in the list are skipped, not checked, so a test that names one has to compare its
    // contents itself.
    auto now = all_surfaces();
    for (int n = 0; n <= 5; ++n) {
      if (std::find(except.begin(), except.end(), n) != except.end()) continue;
      EXPECT_EQ(now[size_t(n)], Bytes(0x10000, background(n))) << "surface " << n << " was written";
    }
  }

  static void expect_palette_unchanged(const lib::Palette& p, const char* which) {
    // The ASSERT stops at the first changed byte, giving one failure instead of up to 768, but it
    // returns from this helper only and the test carries on.
    for (size_t i = 0; i < p.size(); ++i)
      ASSERT_EQ(p[i], palette_marker) << which << " byte " << i;
  }
};

// ---------------------------------------------------------------- decoder

struct Written {
  // One stretch of pixels a case expects. Stretches are laid over the background in order and wrap
  // at the end of the segment.
  uint16_t offset;
  Bytes colours;
};
Written run_of(int x, int y, size_t n, uint8_t colour) { return {lib::pixel_offset(x, y), Bytes(n, colour)}; }

struct DecodeCase {
  const char* label;
  Bytes packed;
  // The count of pixels to produce, which is what ends the decode; the length of the packed data
  // is not passed on.
  uint16_t pixels;
  int width, x, y;
  std::vector<Written> expect;
};

class DecodeTable : public Pictures, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(DecodeTable, WritesExactlyTheExpectedPixels) {
  const DecodeCase& c = GetParam();
  // Packed data starts at offset 0 and the rest of surface 5 keeps its A5h background, which
  // becomes the input once a stream runs out early.
  put_bytes(seg_of(5), 0, c.packed);
  // The whole target segment is predicted, not just the rectangle, so a pixel written one place
  // off fails twice: where it landed and where it is missing.
  Bytes expected(0x10000, background(1));
  for (const auto& w : c.expect)
    for (size_t i = 0; i < w.colours.size(); ++i) expected[uint16_t(w.offset + i)] = w.colours[i];

  lib::decode_rle_rect(5, 1, c.pixels, c.width, c.x, c.y);

  Bytes got = segment_bytes(seg_of(1));
  for (size_t i = 0; i < got.size(); ++i)
    ASSERT_EQ(int(got[i]), int(expected[i])) << "offset " << i << " (x " << i % 320 << ", y " << i / 320 << ")";
  EXPECT_EQ(lib::source_seg, seg_of(5));
  EXPECT_EQ(lib::target_seg, seg_of(1));
  // The packed data stays as it was, and nothing else is written.
  Bytes src = segment_bytes(seg_of(5));
  EXPECT_TRUE(std::equal(c.packed.begin(), c.packed.end(), src.begin()));
  // Surface 1 is the target and 5 the source, so both are left out here.
  for (int n : {0, 2, 3, 4}) EXPECT_EQ(all_surfaces()[size_t(n)], Bytes(0x10000, background(n))) << n;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, DecodeTable,
    ::testing::Values(
        DecodeCase{"literals", {0x01, 0x02, 0x03}, 3, 320, 0, 0, {{0, {1, 2, 3}}}},
        DecodeCase{"c0_is_a_literal", {0xC0, 0x05}, 2, 320, 0, 0, {{0, {0xC0, 0x05}}}},
        DecodeCase{"c1_is_a_run_of_one", {0xC1, 0x07, 0xC1, 0xF0}, 2, 320, 0, 0, {{0, {0x07, 0xF0}}}},
        DecodeCase{"ff_is_a_run_of_63", {0xFF, 0x02}, 63, 320, 0, 0, {run_of(0, 0, 63, 2)}},
        DecodeCase{"run_crosses_the_right_edge", {0xC6, 0x09}, 6, 4, 10, 3,
                   {run_of(10, 3, 4, 9), run_of(10, 4, 2, 9)}},
        DecodeCase{"literals_cross_it_too", {0x01, 0x02, 0x03}, 3, 2, 7, 0, {{7, {1, 2}}, {327, {3}}}},
        DecodeCase{"run_cut_at_the_pixel_count", {0xC5, 0x07, 0x01}, 3, 320, 0, 0, {run_of(0, 0, 3, 7)}},
        DecodeCase{"run_cut_after_a_literal", {0x02, 0xC4, 0x08, 0x03}, 3, 320, 0, 0, {{0, {2, 8, 8}}}},
        DecodeCase{"zero_pixels_writes_nothing", {0x01, 0x02}, 0, 320, 0, 0, {}},
        DecodeCase{"zero_width_is_one_long_row", {0xC5, 0x04}, 5, 0, 318, 0, {run_of(318, 0, 5, 4)}},
        DecodeCase{"negative_width_likewise", {0xC5, 0x04}, 5, -3, 318, 0, {run_of(318, 0, 5, 4)}},
        DecodeCase{"wraps_inside_the_segment", {0xC4, 0x03}, 4, 320, 254, 204, {{65534, {3, 3}}, {0, {3, 3}}}},
        DecodeCase{"negative_position_wraps", {0x06}, 1, 320, -1, 0, {{65535, {6}}}},
        DecodeCase{"literals_cross_the_segment_end", {0x01, 0x02, 0x03, 0x04, 0x05}, 5, 320, 253, 204,
                   {{65533, {1, 2, 3}}, {0, {4, 5}}}},
        DecodeCase{"literals_end_exactly_at_the_segment_end", {0x07, 0x08, 0x09}, 3, 320, 253, 204,
                   {{65533, {7, 8, 9}}}},
        DecodeCase{"literals_then_a_run_then_literals", {0x01, 0x02, 0xC3, 0x0B, 0x03, 0x04}, 7, 320, 0, 1,
                   {{320, {1, 2, 0x0B, 0x0B, 0x0B, 3, 4}}}},
        DecodeCase{"literals_fill_rows_to_their_edge", {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}, 7, 3, 317, 2,
                   {{957, {1, 2, 3}}, {1277, {4, 5, 6}}, {1597, {7}}}},
        DecodeCase{"literals_cut_at_the_pixel_count", {0x01, 0x02, 0x03, 0x04}, 2, 320, 0, 0, {{0, {1, 2}}}},
        // A stream shorter than its pixel count goes on with whatever the buffer holds.
        DecodeCase{"short_stream_reads_the_stale_buffer", {0xC2, 0x05}, 4, 320, 0, 0, {{0, {5, 5, 0xA5, 0xA5}}}}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

// A stream of runs of one that asks for 65535 pixels reads twice the
// segment's size: both positions wrap and nothing outside is touched.
TEST_F(Pictures, DecoderNeverLeavesItsSegments) {
  // Every pair C1h C1h is a run of one pixel of colour C1h. Each pixel costs two source bytes, so
  // 65535 pixels read 131070 bytes.
  platform::mem::fill(seg_of(5), 0, 0xC1, 0x10000);
  lib::decode_rle_rect(5, 1, 0xFFFF, 320, 0, 0);
  Bytes got = segment_bytes(seg_of(1));
  for (size_t i = 0; i < 0xFFFF; ++i) ASSERT_EQ(got[i], 0xC1) << i;
  EXPECT_EQ(got[0xFFFF], background(1)) << "one pixel short of the whole segment";
  expect_untouched_but({1, 5});
  EXPECT_EQ(segment_bytes(seg_of(5)), Bytes(0x10000, 0xC1));
}

// A stream of known length ends the decoding at its last byte, in the middle
// of a stretch of literals or before a run's colour.
TEST_F(Pictures, AStreamOfKnownLengthEndsAtItsLastByte) {
  struct Case {
    const char* label;
    Bytes packed;
    uint32_t source_bytes;
    Bytes written;
  };
  const Case cases[] = {
      {"inside literals", {1, 2, 3, 4, 5}, 3, {1, 2, 3}},
      {"at a run's colour", {1, 0xC3, 9}, 2, {1}},
      {"after a run", {0xC2, 9, 4, 5}, 3, {9, 9, 4}},
  };
  for (const Case& c : cases) {
    platform::mem::fill(seg_of(1), 0, background(1), 0x10000);
    put_bytes(seg_of(5), 0, c.packed);
    lib::unpack_rle(seg_of(5), seg_of(1), 0, 5, 320, c.source_bytes);
    Bytes expected(0x10000, background(1));
    std::copy(c.written.begin(), c.written.end(), expected.begin());
    EXPECT_EQ(segment_bytes(seg_of(1)), expected) << c.label;
  }
}

// Runs of one first, then literals up to the pixel count: the literals read
// on past the source's end, at its start (where the runs lie).
TEST_F(Pictures, LiteralsReadOnAtTheSourceSegmentsStart) {
  uint8_t* src = lib::surface_base(seg_of(5));
  for (int i = 0; i < 200; i += 2) {
    src[i] = 0xC1;
    src[i + 1] = 0x33;
  }
  for (uint32_t i = 200; i < 0x10000; ++i) src[i] = uint8_t(i % 0xC0);
  lib::decode_rle_rect(5, 1, 0xFFFF, 320, 0, 0);
  Bytes got = segment_bytes(seg_of(1));
  for (size_t i = 0; i < 100; ++i) ASSERT_EQ(got[i], 0x33) << i;
  for (size_t i = 100; i < 65436; ++i) ASSERT_EQ(got[i], uint8_t((i + 100) % 0xC0)) << i;
  // Pixels 65436 on read the stream's first bytes again: 0xC1, 0x33, ... as a run of one each.
  for (size_t i = 65436; i < 0xFFFF; ++i) ASSERT_EQ(got[i], 0x33) << i;
  EXPECT_EQ(got[0xFFFF], background(1));
  expect_untouched_but({1, 5});
}

// ---------------------------------------------------------------- .MCB

struct McbHeaderCase {
  const char* label;
  Bytes file;
  // Width and height are signed, so a reversed window gives a negative size, while the product is
  // kept as an unsigned 16-bit count.
  int16_t width, height;
  uint16_t pixels;
};

class McbHeaders : public Pictures, public ::testing::WithParamInterface<McbHeaderCase> {};

TEST_P(McbHeaders, GiveTheSizeInSixteenBits) {
  // 77 is a size no window in the table produces, so finding it afterwards means the loader left
  // the globals alone.
  lib::picture_width = lib::picture_height = 77;
  lib::picture_pixels = 77;
  lib::mcb_picture_from_bytes(5, GetParam().file);
  EXPECT_EQ(lib::picture_width, GetParam().width);
  EXPECT_EQ(lib::picture_height, GetParam().height);
  EXPECT_EQ(lib::picture_pixels, GetParam().pixels);
}

// Sizes are last - first + 1. The game picture is 176 x 120 = 21120; 256 x 256 = 65536 wraps to 0,
// while 320 x 200 = 64000 still fits. The window from 9 to 4 is 4 - 9 + 1 = -4 wide, and -4 x 1 is
// kept as 65532.
INSTANTIATE_TEST_SUITE_P(
    Files, McbHeaders,
    ::testing::Values(McbHeaderCase{"game_picture", mcb_file(0, 0, 175, 119, {}), 176, 120, 21120},
                      McbHeaderCase{"position_places_nothing", mcb_file(100, 50, 109, 51, {}), 10, 2, 20},
                      McbHeaderCase{"product_wraps_to_zero", mcb_file(0, 0, 255, 255, {}), 256, 256, 0},
                      McbHeaderCase{"product_keeps_low_bits", mcb_file(0, 0, 319, 199, {}), 320, 200, 64000},
                      McbHeaderCase{"zero_size", mcb_file(5, 5, 4, 9, {}), 0, 5, 0},
                      McbHeaderCase{"reversed_window", mcb_file(9, 0, 4, 0, {}), -4, 1, uint16_t(-4)},
                      // Too short to hold the window fields: the last size stays.
                      McbHeaderCase{"eleven_bytes", Bytes(11, 0x01), 77, 77, 77},
                      McbHeaderCase{"empty", Bytes{}, 77, 77, 77}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

struct McbDataCase {
  const char* label;
  size_t file_bytes;   // header included
  ScreenBufferId scratch;
  // How many bytes must arrive in the scratch surface, counted after the 128-byte header.
  size_t bytes_in_scratch;
};

class McbData : public Pictures, public ::testing::WithParamInterface<McbDataCase> {};

TEST_P(McbData, PackedDataGoesToScratchCutAtTheBuffer) {
  const McbDataCase& c = GetParam();
  Bytes file(c.file_bytes);
  // The factor 13 is odd, so the pattern repeats after 256 bytes and not sooner, and data copied
  // from a slightly wrong offset does not match.
  for (size_t i = 0; i < file.size(); ++i) file[i] = uint8_t(i * 13 + 1);
  lib::mcb_picture_from_bytes(c.scratch, file);
  // The loader picks the buffer by the low byte of the id: 261 is 105h and gives 5.
  uint8_t n = uint8_t(c.scratch & 0xFF);
  if (n >= 1 && n <= 5) {
    Bytes got = segment_bytes(seg_of(n));
    for (size_t i = 0; i < 0x10000; ++i) {
      uint8_t want = i < c.bytes_in_scratch ? file[128 + i] : background(n);
      ASSERT_EQ(got[i], want) << "offset " << i;
    }
    expect_untouched_but({n});
  } else {
    expect_untouched_but({});
  }
}

// The 70000 data bytes are cut at 64000, one screen. A file of 100 bytes ends inside its header
// and so delivers no data.
INSTANTIATE_TEST_SUITE_P(Files, McbData,
                         ::testing::Values(McbDataCase{"whole", 128 + 21120, 5, 21120},
                                           McbDataCase{"header_only", 128, 5, 0},
                                           McbDataCase{"shorter_than_its_header", 100, 5, 0},
                                           McbDataCase{"longer_than_a_buffer", 128 + 70000, 3, 64000},
                                           McbDataCase{"screen_reads_no_data", 128 + 500, 0, 0},
                                           McbDataCase{"id_261_is_buffer_5", 128 + 500, 261, 500}),
                         [](const auto& param_info) { return std::string(param_info.param.label); });

// The game's sequence: the packed picture into buffer 5, unpacked onto the screen at (32, 0).
TEST_F(Pictures, McbPictureUnpacksOntoTheScreenAtItsPlace) {
  Bytes packed;
  // 21120 / 60 = 352 runs. The colours C8h to CCh would be run codes if they stood alone, so this
  // also shows that the byte after a run code is taken as a plain colour.
  for (int k = 0; k < 21120 / 60; ++k) {
    packed.push_back(0xC0 | 60);
    packed.push_back(uint8_t(k % 5 + 0xC8));
  }
  lib::mcb_picture_from_bytes(5, mcb_file(0, 0, 175, 119, packed));
  lib::decode_rle_rect(5, lib::BUFFER_SCREEN, lib::picture_pixels, lib::picture_width, 32, 0);
  Bytes screen = segment_bytes(screen_seg);
  for (uint32_t off = 0; off < 0x10000; ++off) {
    int x = int(off % 320), y = int(off / 320);
    bool inside = x >= 32 && x < 208 && y < 120;
    // Worked out for every offset but used inside the window alone; to the left of x 32 on row 0
    // the value is negative and wraps in the cast.
    uint32_t p = uint32_t(y * 176 + x - 32);
    uint8_t want = inside ? uint8_t(p / 60 % 5 + 0xC8) : background(0);
    ASSERT_EQ(screen[off], want) << "x " << x << " y " << y;
  }
}

// ---------------------------------------------------------------- .MCP

TEST_F(Pictures, McpPictureUnpacksTheScreenAndConvertsThePalette) {
  Bytes palette8(768, 0);
  palette8[0] = 255, palette8[1] = 128, palette8[2] = 5, palette8[3] = 4;
  for (size_t i = 4; i < 768; ++i) palette8[i] = uint8_t(i);
  lib::mcp_picture_from_bytes(5, 1, mcp_file(striped_screen_stream(), palette8), 1);

  // An 8-bit level v becomes v x 63 / 255, rounded down: 128 gives 8064 / 255 = 31, 5 gives 315 /
  // 255 = 1, and 4 gives 252 / 255 = 0.
  EXPECT_EQ(lib::palette_loaded[0], 63);
  EXPECT_EQ(lib::palette_loaded[1], 31);
  EXPECT_EQ(lib::palette_loaded[2], 1);
  EXPECT_EQ(lib::palette_loaded[3], 0);
  for (size_t i = 4; i < 768; ++i) ASSERT_EQ(lib::palette_loaded[i], uint8_t(i % 256 * 63 / 255)) << i;
  expect_palette_unchanged(lib::palette_work, "palette_work");

  Bytes got = segment_bytes(seg_of(1));
  for (uint32_t p = 0; p < 64000; ++p) ASSERT_EQ(got[p], striped_pixel(p)) << p;
  // The separator byte and what follows are never decoded.
  for (uint32_t p = 64000; p < 0x10000; ++p) ASSERT_EQ(got[p], background(1)) << p;
  EXPECT_EQ(lib::source_seg, seg_of(5));
  EXPECT_EQ(lib::target_seg, seg_of(1));
  expect_untouched_but({1, 5});
}

TEST_F(Pictures, McpPaletteOnlyWhenAskedForWithOne) {
  Bytes file = mcp_file(striped_screen_stream(), Bytes(768, 200));
  // Only the exact value 1 loads the palette. The low byte of 257 is 1, so this case shows that
  // the flag is compared whole, unlike the buffer ids. A level of 200 would convert to 49 and so
  // differ from the marker.
  for (int with_palette : {0, 2, -1, 257}) {
    lib::mcp_picture_from_bytes(5, 2, file, with_palette);
    expect_palette_unchanged(lib::palette_loaded, "palette_loaded");
  }
  Bytes got = segment_bytes(seg_of(2));
  for (uint32_t p = 0; p < 64000; ++p) ASSERT_EQ(got[p], striped_pixel(p)) << "the picture is still decoded";
}

// A file too short for header and palette reads no packed data and no
// palette, but the decode still runs over whatever scratch holds.
TEST_F(Pictures, McpShorterThanHeaderAndPaletteDecodesTheStaleScratch) {
  // 11h is below C0h, so each leftover byte decodes to one pixel of colour 11h and the result is
  // the same as the scratch.
  platform::mem::fill(seg_of(5), 0, 0x11, 0x10000);
  // Taking a 768-byte palette from 800 bytes leaves 32, too few for the header. The bytes are FFh,
  // so any that reached the scratch or the palette would show.
  lib::mcp_picture_from_bytes(5, 1, Bytes(800, 0xFF), 1);
  expect_palette_unchanged(lib::palette_loaded, "palette_loaded");
  EXPECT_EQ(segment_bytes(seg_of(5)), Bytes(0x10000, 0x11));
  Bytes got = segment_bytes(seg_of(1));
  for (uint32_t p = 0; p < 0x10000; ++p) ASSERT_EQ(got[p], p < 64000 ? 0x11 : background(1)) << p;
}

// A packed area longer than a buffer is cut at 64000 bytes, and the palette
// still comes from the end of the file.
TEST_F(Pictures, McpLongerThanABufferIsCutAndKeepsItsPalette) {
  Bytes packed(70000);
  // Values 0 to BFh never have both top bits set, so every packed byte is one pixel and the
  // picture must equal the first 64000 bytes of the data.
  for (size_t i = 0; i < packed.size(); ++i) packed[i] = uint8_t(i % 192);  // literals only
  Bytes palette8(768, 255);
  lib::mcp_picture_from_bytes(4, 1, mcp_file(packed, palette8), 1);
  Bytes scratch = segment_bytes(seg_of(4));
  for (size_t i = 0; i < 0x10000; ++i) ASSERT_EQ(scratch[i], i < 64000 ? packed[i] : background(4)) << i;
  for (uint8_t v : lib::palette_loaded) ASSERT_EQ(v, 63);
  Bytes got = segment_bytes(seg_of(1));
  for (uint32_t p = 0; p < 64000; ++p) ASSERT_EQ(got[p], packed[p]) << p;
  expect_untouched_but({1, 4});
}

// ---------------------------------------------------------------- .PIC and .PAL

struct RawCase {
  const char* label;
  size_t file_bytes;
  ScreenBufferId dst;
  size_t bytes_written;
};

class RawPictures : public Pictures, public ::testing::WithParamInterface<RawCase> {};

TEST_P(RawPictures, FillAsFarAsTheFileGoesUpToOneScreen) {
  const RawCase& c = GetParam();
  Bytes file(c.file_bytes);
  for (size_t i = 0; i < file.size(); ++i) file[i] = uint8_t(i * 3 + 7);
  lib::raw_picture_from_bytes(c.dst, file);
  uint8_t n = uint8_t(c.dst & 0xFF);
  // Ids whose low byte is not 1 to 5 mean the screen, and a raw picture reads nothing there, so no
  // surface may change.
  if (n < 1 || n > 5) return expect_untouched_but({});
  Bytes got = segment_bytes(seg_of(n));
  for (size_t i = 0; i < 0x10000; ++i) ASSERT_EQ(got[i], i < c.bytes_written ? file[i] : background(n)) << i;
  expect_untouched_but({n});
}

// 18560 bytes are 58 rows of 320. The short files leave the rest of the surface as it was, and the
// 70000-byte one stops at 64000.
INSTANTIATE_TEST_SUITE_P(Files, RawPictures,
                         ::testing::Values(RawCase{"full_screen", 64000, 2, 64000},
                                           RawCase{"rows_0_to_57", 18560, 4, 18560},
                                           RawCase{"part_of_a_row", 1000, 1, 1000},
                                           RawCase{"empty", 0, 1, 0},
                                           RawCase{"longer_than_a_screen", 70000, 5, 64000},
                                           RawCase{"screen_gets_nothing", 64000, 0, 0},
                                           RawCase{"id_9_is_the_screen", 64000, 9, 0}),
                         [](const auto& param_info) { return std::string(param_info.param.label); });

TEST_F(Pictures, PaletteFilesFillAsFarAsTheyGo) {
  for (size_t length : {size_t(768), size_t(100), size_t(1000), size_t(0)}) {
    // Marked again in each round; otherwise the bytes past the end of a short file would still
    // hold the longer file's values.
    lib::palette_loaded.fill(palette_marker);
    Bytes file(length);
    for (size_t i = 0; i < length; ++i) file[i] = uint8_t(i % 64);
    lib::palette_from_bytes(file);
    // Levels from a palette file arrive as they stand, without the 255 to 63 conversion that .MCP
    // palettes get. Of the 1000-byte file the last 232 bytes are ignored.
    for (size_t i = 0; i < 768; ++i)
      ASSERT_EQ(lib::palette_loaded[i], i < length ? uint8_t(i % 64) : palette_marker) << length << " " << i;
    expect_palette_unchanged(lib::palette_work, "palette_work");
  }
}

// ---------------------------------------------------------------- archives

struct ArchiveCase {
  const char* label;
  int index;
  int record;  // the record read
};

class Archives : public Pictures, public ::testing::WithParamInterface<ArchiveCase> {
 protected:
  // Built on first use and shared by all index cases, because three records are large; it is
  // const, so no case can change it for the next.
  static const Bytes& three_records() {
    static const Bytes file = archive_file(2, 3);
    return file;
  }
};

// The index is cut to a byte first and then limited to the file's first byte, here 2. So 256
// becomes 0 and reads the first record, while -1 becomes 255 and reads the last.
TEST_P(Archives, IndexIsALowByteClampedToTheHighest) {
  EXPECT_EQ(lib::archive_picture_from_bytes(GetParam().index, 3, three_records(), 1), 1);
  int r = GetParam().record;
  for (size_t i = 0; i < 768; ++i) ASSERT_EQ(lib::palette_loaded[i], archive_palette_byte(r, i)) << i;
  Bytes got = segment_bytes(seg_of(3));
  for (uint32_t p = 0; p < 0x10000; ++p) ASSERT_EQ(got[p], p < 64000 ? archive_pixel(r, p) : background(3)) << p;
  expect_untouched_but({3});
  expect_palette_unchanged(lib::palette_work, "palette_work");
}

INSTANTIATE_TEST_SUITE_P(Indexes, Archives,
                         ::testing::Values(ArchiveCase{"first", 0, 0}, ArchiveCase{"middle", 1, 1},
                                           ArchiveCase{"past_the_end_gives_the_last", 5, 2},
                                           ArchiveCase{"index_256_is_0", 256, 0},
                                           ArchiveCase{"index_minus_1_is_255", -1, 2}),
                         [](const auto& param_info) { return std::string(param_info.param.label); });

TEST_F(Pictures, ArchivePaletteTargetZeroIsTheWorkPaletteAndOtherDstsTheScreen) {
  Bytes file = archive_file(0, 1);
  for (ScreenBufferId dst : {ScreenBufferId(0), ScreenBufferId(6), ScreenBufferId(-1)}) {
    // Repainted before each id, so the pixels found afterwards come from this load and not from
    // the one before.
    platform::mem::fill(screen_seg, 0, background(0), 0x10000);
    EXPECT_EQ(lib::archive_picture_from_bytes(0, dst, file, 0), 1);
    Bytes got = segment_bytes(screen_seg);
    for (uint32_t p = 0; p < 0x10000; ++p)
      ASSERT_EQ(got[p], p < 64000 ? archive_pixel(0, p) : background(0)) << "dst " << dst << " pixel " << p;
    expect_untouched_but({0});
  }
  // The last argument was 0 in every load above, which sends the record's palette to palette_work
  // and leaves palette_loaded alone.
  for (size_t i = 0; i < 768; ++i) ASSERT_EQ(lib::palette_work[i], archive_palette_byte(0, i));
  expect_palette_unchanged(lib::palette_loaded, "palette_loaded");
}

// A cut archive is read as far as it goes and still counts as read.
TEST_F(Pictures, TruncatedArchiveReadsAsFarAsItGoes) {
  Bytes file = archive_file(2, 2);
  // Record 1 starts after the leading byte and one whole record, so the cut falls 1000 pixels into
  // its picture.
  file.resize(1 + lib::archive_record_bytes + 768 + 1000);  // record 1 has its palette and 1000 pixels
  EXPECT_EQ(lib::archive_picture_from_bytes(1, 2, file, 1), 1);
  for (size_t i = 0; i < 768; ++i) ASSERT_EQ(lib::palette_loaded[i], archive_palette_byte(1, i));
  Bytes got = segment_bytes(seg_of(2));
  for (uint32_t p = 0; p < 0x10000; ++p) ASSERT_EQ(got[p], p < 1000 ? archive_pixel(1, p) : background(2)) << p;

  // Record 2 lies wholly past the end: nothing is read.
  lib::palette_loaded.fill(palette_marker);
  platform::mem::fill(seg_of(2), 0, background(2), 0x10000);
  // The first byte still says 2, so the index is accepted although the file ends within record 1.
  // The return value tells that the archive was read, not that the record was there.
  EXPECT_EQ(lib::archive_picture_from_bytes(2, 2, file, 1), 1);
  expect_palette_unchanged(lib::palette_loaded, "palette_loaded");
  expect_untouched_but({});

  // Half a palette.
  file.resize(1 + 300);
  EXPECT_EQ(lib::archive_picture_from_bytes(0, 2, file, 0), 1);
  // This load goes to palette_work, which the loads above did not touch, so the marker from SetUp
  // still shows where the 300 bytes end.
  for (size_t i = 0; i < 768; ++i) ASSERT_EQ(lib::palette_work[i], i < 300 ? archive_palette_byte(0, i) : palette_marker);
  expect_untouched_but({});
}

TEST_F(Pictures, EmptyArchiveCountsAsMissing) {
  // With no first byte there is no highest index to limit to, and the result is 0, the same as for
  // a file that is not found.
  EXPECT_EQ(lib::archive_picture_from_bytes(0, 1, Bytes{}, 1), 0);
  expect_palette_unchanged(lib::palette_loaded, "palette_loaded");
  expect_untouched_but({});
}

// ---------------------------------------------------------------- by name

// The loaders by file name, in a folder of their own.
class PictureFiles : public Pictures {
 protected:
  void SetUp() override {
    Pictures::SetUp();
    folder.emplace("pictures");
  }
  void TearDown() override {
    folder.reset();
    Pictures::TearDown();
  }
  void put(const std::string& name, const Bytes& bytes) { folder->put(name, bytes); }
  std::optional<test_support::ScratchFolder> folder;
};

TEST_F(PictureFiles, MissingFilesChangeNothing) {
  // Source, target and width get values of their own first, so a loader that sets them before it
  // finds its file missing would be noticed.
  lib::select_source(2);
  lib::select_target(3);
  lib::picture_width = 9;
  lib::load_raw_picture(1, "NONE.PIC");
  lib::load_palette("NONE.PAL");
  lib::load_mcb_picture(5, "NONE.MCB");
  lib::load_mcp_picture(5, 1, "NONE", 1);
  lib::load_mcp_picture(5, 1, "A_STEM_FAR_LONGER_THAN_FIFTEEN", 1);
  EXPECT_EQ(lib::load_archive_picture(0, 1, "NONE.000", 1), 0);
  expect_untouched_but({});
  expect_palette_unchanged(lib::palette_loaded, "palette_loaded");
  expect_palette_unchanged(lib::palette_work, "palette_work");
  EXPECT_EQ(lib::picture_width, 9);
  EXPECT_EQ(lib::source_seg, seg_of(2));
  EXPECT_EQ(lib::target_seg, seg_of(3));
}

TEST_F(PictureFiles, LoadersReadTheirFilesByName) {
  // 640 bytes are two rows, so pixel 639 is the last one written and pixel 640 must keep the
  // background.
  put("STRIP.PIC", Bytes(640, 0x21));
  put("COLOURS.PAL", Bytes(768, 0x30));
  // The window 0 to 1 both ways gives 2 x 2 = 4 pixels. C4h 33h is a run of four, and C4h is
  // expected in buffer 5 below because this loader stores the data still packed.
  put("NG0.MCB", mcb_file(0, 0, 1, 1, {0xC4, 0x33}));
  Bytes palette8(768, 255);
  put("NKIT1A.MCP", mcp_file(striped_screen_stream(), palette8));
  put("NPGS.000", archive_file(0, 1));

  lib::load_raw_picture(1, "STRIP.PIC");
  EXPECT_EQ(lib::read_pixel(seg_of(1), 639), 0x21);
  EXPECT_EQ(lib::read_pixel(seg_of(1), 640), background(1));
  lib::load_palette("COLOURS.PAL");
  EXPECT_EQ(lib::palette_loaded[767], 0x30);
  lib::load_mcb_picture(5, "NG0.MCB");
  EXPECT_EQ(lib::picture_pixels, 4);
  EXPECT_EQ(lib::read_pixel(seg_of(5), 0), 0xC4);
  // The stem gets ".MCP", found whatever its case.
  lib::load_mcp_picture(5, 2, "NKIT1a", 1);
  // The palette bytes in this file are 255 and come out as 63, while the 30h of the .PAL file
  // above was stored unchanged.
  EXPECT_EQ(lib::palette_loaded[767], 63);
  EXPECT_EQ(lib::read_pixel(seg_of(2), 63999), striped_pixel(63999));
  EXPECT_EQ(lib::load_archive_picture(0, 4, "NPGS.000", 1), 1);
  EXPECT_EQ(lib::read_pixel(seg_of(4), 12345), archive_pixel(0, 12345));
}

TEST_F(PictureFiles, RawPictureToTheScreenReadsNothing) {
  // The file exists and is a full screen long, so it is the target and not a failed load that
  // keeps the screen unchanged.
  put("FULL.PIC", Bytes(64000, 0x44));
  lib::load_raw_picture(lib::BUFFER_SCREEN, "FULL.PIC");
  expect_untouched_but({});
}

}  // namespace
