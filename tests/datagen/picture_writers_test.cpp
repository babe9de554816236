// The data set's picture writers: each file read back by the library's own
// loaders gives the painted picture pixel for pixel.
#include "tools/datagen/picture_writers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "lib/ems_store.h"
#include "lib/pictures.h"
#include "lib/video.h"
#include "platform/ems.h"
#include "platform/memory.h"
#include "support/test_backend.h"

namespace datagen {
namespace {

using lib::ScreenBufferId;
// Fills the buffers before a picture is written, so that a byte written outside the picture shows
// up.
constexpr uint8_t background = 0x5A;

// Table cases print as their label.
template <typename Case>
  requires requires(const Case& c) { c.label; }
// gtest finds this function through the namespace of the case type, so both must stay in the same
// one.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.label;
}

uint16_t seg_of(int n) { return lib::surface_segment(ScreenBufferId(n)); }

// A picture with every kind of content the generators paint: flat areas,
// ramps, lines and noise over the whole index range (above C0h included).
Canvas painted(int w, int h, uint32_t seed) {
  // The base colour 3 remains wherever nothing else is painted. For very small sizes the halves
  // and quarters round down to 0, so a picture of 1 by 1 gets its pixel from the lines alone.
  Canvas c(w, h, 3);
  NoiseGenerator rng(seed);
  fill_gradient(c, {0, 0, w, h / 2}, 0, 255, Direction::left_to_right);
  fill_rect(c, {w / 4, h / 4, w / 3, h / 3}, 0xC0);
  fill_noise(c, {0, h / 2, w / 2, h / 4}, 0, 255, rng);
  fill_rect(c, {w / 2, h / 2, w / 2, h / 2}, 0xFE);
  draw_line(c, 0, h - 1, w - 1, 0, 0xC1);
  // Drawn last, so colour 0 is not painted over. The sprite tests need it, as 0 is the transparent
  // colour there.
  draw_line(c, 0, 0, w - 1, h - 1, 0);
  return c;
}

lib::Palette six_bit_palette() {
  lib::Palette p{};
  // The remainder keeps every value in 0..63, the range of a six-bit palette.
  for (size_t i = 0; i < p.size(); ++i) p[i] = uint8_t((i * 5 + i / 3) % 64);
  return p;
}

class PictureWriters : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // Fills all 64 KB of surfaces 0 to 5, after the base class has set up the machine.
    for (int n = 0; n <= 5; ++n) platform::mem::fill(seg_of(n), 0, background, 0x10000);
  }
  // Rows of the canvas at (x, y) of seg equal it; every other byte of seg is the background.
  static void expect_picture_at(uint16_t seg, const Canvas& c, int x, int y) {
    // Goes through the whole segment, including the bytes behind row 199: the last, 65535, counts
    // as row 204, column 255. An ASSERT leaves only this helper, so the calling test goes on after
    // a mismatch.
    for (uint32_t off = 0; off < 0x10000; ++off) {
      // Left of or above the picture these turn negative, which contains() must reject.
      int px = int(off % 320) - x, py = int(off / 320) - y;
      uint8_t want = c.contains(px, py) ? c.at(px, py) : background;
      ASSERT_EQ(lib::read_pixel(seg, uint16_t(off)), want) << "x " << off % 320 << " y " << off / 320;
    }
  }
};

// ---------------------------------------------------------------- run-length stream

struct RleCase {
  const char* label;
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> stream;
};

std::vector<uint8_t> times(size_t n, uint8_t v) { return std::vector<uint8_t>(n, v); }

class RleStreams : public ::testing::TestWithParam<RleCase> {};

TEST_P(RleStreams, EncodeAsTheDecoderReads) { EXPECT_EQ(encode_rle(GetParam().pixels), GetParam().stream); }

// A byte from C1h to FFh is a count, its low six bits giving 1 to 63, and the colour follows. A
// single colour in that range therefore needs a count of one in front, while C0h can stand alone.
// Longer runs are split: 130 is 63 + 63 + 4, written as FF, FF and C4, each followed by the
// colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, RleStreams,
    ::testing::Values(RleCase{"literal", {0x05, 0x00, 0xBF}, {0x05, 0x00, 0xBF}},
                      RleCase{"c0_alone_is_a_literal", {0xC0}, {0xC0}},
                      RleCase{"c1_alone_is_a_run_of_one", {0xC1, 0xFF}, {0xC1, 0xC1, 0xC1, 0xFF}},
                      RleCase{"repeat", {7, 7, 7}, {0xC3, 7}},
                      RleCase{"repeated_c0_is_a_run", {0xC0, 0xC0}, {0xC2, 0xC0}},
                      RleCase{"63_is_one_run", times(63, 2), {0xFF, 2}},
                      RleCase{"64_splits", times(64, 2), {0xFF, 2, 2}},
                      RleCase{"130_high", times(130, 0xC5), {0xFF, 0xC5, 0xFF, 0xC5, 0xC4, 0xC5}},
                      RleCase{"empty", {}, {}}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

TEST(PaletteValues, EightBitFormReadsBackAsTheSixBitValue) {
  EXPECT_EQ(palette_value_8bit(0), 0);
  EXPECT_EQ(palette_value_8bit(63), 255);
  // The way back rounds down, so the eight-bit form must not be too small. For 1 it has to be 5 to
  // 8: 4 * 63 / 255 gives 0, while 5 * 63 / 255 gives 1.
  for (int v = 0; v <= 63; ++v) EXPECT_EQ(palette_value_8bit(uint8_t(v)) * 63 / 255, v) << v;
  EXPECT_THROW(palette_value_8bit(64), std::invalid_argument);
}

TEST_F(PictureWriters, RandomStreamsDecodeBackExactly) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    NoiseGenerator rng(seed);
    std::vector<uint8_t> pixels(size_t(1 + rng.below(5000)));
    // Short and long repeats of low and high colours.
    for (size_t i = 0; i < pixels.size();) {
      // About half of the runs use colours from C0h up, where a single pixel may need a count in
      // front.
      uint8_t colour = uint8_t(rng.below(2) ? 0xC0 + rng.below(64) : rng.below(256));
      // One run in four may be up to 200 long and so cross the limit of 63; the others have one to
      // three pixels.
      size_t n = size_t(1 + rng.below(rng.below(4) == 0 ? 200 : 3));
      for (; n > 0 && i < pixels.size(); --n) pixels[i++] = colour;
    }
    std::vector<uint8_t> stream = encode_rle(pixels);
    ASSERT_LE(stream.size(), 0x10000u);
    std::memcpy(lib::surface_base(seg_of(5)), stream.data(), stream.size());
    // Decodes from surface 5 to surface 1. At a width of 320 the rows follow each other without a
    // gap, so the result can be compared as one block.
    lib::decode_rle_rect(5, 1, uint16_t(pixels.size()), 320, 0, 0);
    const uint8_t* out = lib::surface_base(seg_of(1));
    for (size_t i = 0; i < pixels.size(); ++i) ASSERT_EQ(out[i], pixels[i]) << "seed " << seed << " pixel " << i;
    // The byte behind the last pixel must be untouched: the decoder has to stop at the pixel
    // count.
    ASSERT_EQ(out[pixels.size()], background) << "seed " << seed;
    platform::mem::fill(seg_of(1), 0, background, 0x10000);
  }
}

// ---------------------------------------------------------------- files

TEST_F(PictureWriters, RawPictureRoundTrips) {
  for (int rows : {50, 200, 1}) {
    Canvas c = painted(320, rows, uint32_t(rows));
    // Needed for each size, or the rows of the 200-row picture would still be there when the
    // single row is checked.
    platform::mem::fill(seg_of(2), 0, background, 0x10000);
    lib::raw_picture_from_bytes(2, raw_picture_file(c));
    expect_picture_at(seg_of(2), c, 0, 0);
  }
  EXPECT_THROW(raw_picture_file(Canvas(319, 10)), std::invalid_argument);
  EXPECT_THROW(raw_picture_file(Canvas(320, 201)), std::invalid_argument);
}

TEST_F(PictureWriters, PaletteRoundTrips) {
  lib::Palette p = six_bit_palette();
  lib::palette_from_bytes(palette_file(p));
  EXPECT_EQ(lib::palette_loaded, p);
  // One above the highest six-bit value.
  p[700] = 64;
  EXPECT_THROW(palette_file(p), std::invalid_argument);
}

TEST_F(PictureWriters, McpPictureRoundTripsWithItsPalette) {
  Canvas c = painted(320, 200, 7);
  lib::Palette p = six_bit_palette();
  // The stream passes through surface 5 and the picture ends up in surface 1, while the palette
  // from the same file goes to palette_loaded.
  lib::mcp_picture_from_bytes(5, 1, mcp_picture_file(c, p), 1);
  expect_picture_at(seg_of(1), c, 0, 0);
  EXPECT_EQ(lib::palette_loaded, p);
}

TEST_F(PictureWriters, McpRefusesWhatItsLoaderCannotHold) {
  lib::Palette p = six_bit_palette();
  EXPECT_THROW(mcp_picture_file(Canvas(320, 199), p), std::invalid_argument);
  Canvas noisy(320, 200);
  NoiseGenerator rng(3);
  // Single pixels from C1h up cost two bytes each, so 64000 pixels of noise come to nearly 128000
  // bytes, far over the 65536 of a segment.
  fill_noise(noisy, {0, 0, 320, 200}, 0xC1, 0xFF, rng);  // two bytes a pixel: over a buffer
  EXPECT_THROW(mcp_picture_file(noisy, p), std::invalid_argument);
  p[0] = 200;
  EXPECT_THROW(mcp_picture_file(Canvas(320, 200), p), std::invalid_argument);
}

TEST_F(PictureWriters, McbPictureRoundTripsThroughTheGamesSequence) {
  for (auto [w, h] : {std::pair{176, 120}, std::pair{1, 1}, std::pair{320, 200}, std::pair{37, 3}}) {
    Canvas c = painted(w, h, uint32_t(w * h));
    // Loading sets picture_width, picture_height and picture_pixels from the file, and the decode
    // call below takes its size from them. The load must therefore come first.
    lib::mcb_picture_from_bytes(5, mcb_picture_file(c));
    EXPECT_EQ(lib::picture_width, w);
    EXPECT_EQ(lib::picture_height, h);
    EXPECT_EQ(lib::picture_pixels, w * h);
    platform::mem::fill(seg_of(0), 0, background, 0x10000);
    // Starts at column 32 where the picture still fits, as 32 + 288 = 320; wider ones start at 0.
    // The offset shows that the rows are placed 320 apart whatever the picture's width.
    int x = w <= 288 ? 32 : 0;
    lib::decode_rle_rect(5, lib::BUFFER_SCREEN, lib::picture_pixels, lib::picture_width, x, 0);
    expect_picture_at(seg_of(0), c, x, 0);
  }
  EXPECT_THROW(mcb_picture_file(Canvas(321, 1)), std::invalid_argument);
}

TEST_F(PictureWriters, ArchiveRoundTripsEveryRecord) {
  std::vector<ArchiveRecord> records;
  for (uint32_t r = 0; r < 3; ++r) {
    lib::Palette p = six_bit_palette();
    // Gives each record a palette of its own, so that reading the wrong record is noticed. The
    // values 60 to 62 stay in the six-bit range.
    p[r] = uint8_t(60 + r);
    records.push_back({p, painted(320, 200, r + 11)});
  }
  std::vector<uint8_t> file = picture_archive_file(records);
  // One byte in front, then records of a fixed size.
  ASSERT_EQ(file.size(), 1 + 3 * lib::archive_record_bytes);
  for (int r = 0; r < 3; ++r) {
    ASSERT_EQ(lib::archive_picture_from_bytes(r, 3, file, 1), 1);
    expect_picture_at(seg_of(3), records[size_t(r)].picture, 0, 0);
    EXPECT_EQ(lib::palette_loaded, records[size_t(r)].palette) << r;
  }
  EXPECT_THROW(picture_archive_file({}), std::invalid_argument);
}

// ---------------------------------------------------------------- EMS slots

class SlotWriters : public PictureWriters {
 protected:
  void SetUp() override {
    PictureWriters::SetUp();
    // The EMS must be installed before ems_init() looks for it.
    platform::ems::install(platform::ems::Config{});
    ASSERT_EQ(lib::ems_init(), 1);
  }
  // The file's bytes in logical page `slot`, as a load of it leaves them.
  static void put_in_slot(int slot, const std::vector<uint8_t>& file) {
    ASSERT_LE(file.size(), size_t(lib::EMS_SLOT_BYTES));
    // The page must be mapped before the copy, because the bytes written to the frame go to
    // whatever page is mapped there.
    ASSERT_EQ(lib::ems_map_page(slot, 0), 0);
    std::memcpy(platform::mem::at(lib::ems_frame_segment(), 0), file.data(), file.size());
  }
};

TEST_F(SlotWriters, SpriteBankHasTheTableThenEachSprite) {
  Canvas a(2, 2), b(3, 1);
  a.pixels = {1, 2, 0, 4};
  b.pixels = {5, 6, 7};
  std::vector<Canvas> bank{a, b};
  // First the table of 16-bit offsets, low byte first, then each sprite as width, height and
  // pixels. Two entries take 4 bytes, so the first sprite starts at 4; it has 2 + 4 bytes, which
  // puts the second at 10.
  EXPECT_EQ(sprite_bank_file(bank), (std::vector<uint8_t>{4, 0, 10, 0, 2, 2, 1, 2, 0, 4, 3, 1, 5, 6, 7}));
}

TEST_F(SlotWriters, SpriteBankRoundTripsThroughTheSpriteDraw) {
  std::vector<Canvas> bank;
  // Sizes from 5 by 4 up to 38 by 26, so a wrong offset or width cannot pass unnoticed.
  for (int k = 0; k < 12; ++k) bank.push_back(painted(5 + 3 * k, 4 + 2 * k, uint32_t(k + 1)));
  put_in_slot(13, sprite_bank_file(bank));
  for (int k = 0; k < 12; ++k) {
    platform::mem::fill(seg_of(4), 0, background, 0x10000);
    // Numbers from 128 up wrap onto the table.
    lib::ems_draw_sprite(13, 0, k + (k % 2) * 128, 4, 40, 30);
    Canvas shown = bank[size_t(k)];
    for (auto& v : shown.pixels) v = v == 0 ? background : v;  // colour 0 is transparent
    expect_picture_at(seg_of(4), shown, 40, 30);
  }
}

TEST_F(SlotWriters, SpriteBankRefusesWhatASlotCannotHold) {
  EXPECT_THROW(sprite_bank_file(std::vector<Canvas>{}), std::invalid_argument);
  // 128 sprites are the most a bank takes, in line with the numbers that wrap at 128.
  EXPECT_THROW(sprite_bank_file(std::vector<Canvas>(129, Canvas(1, 1))), std::invalid_argument);
  EXPECT_NO_THROW(sprite_bank_file(std::vector<Canvas>(128, Canvas(1, 1))));
  // The width is stored in one byte, so 256 does not fit.
  EXPECT_THROW(sprite_bank_file(std::vector<Canvas>{Canvas(256, 1)}), std::invalid_argument);
  EXPECT_THROW(sprite_bank_file(std::vector<Canvas>{Canvas(100, 100), Canvas(100, 60)}), std::invalid_argument);
}

TEST_F(SlotWriters, SlotImageRoundTripsThroughSlot23) {
  Canvas c = painted(slot_image_width, slot_image_height, 5);
  put_in_slot(23, slot_image_file(c));
  lib::ems_draw_sprite(23, 0, 9, 2, 20, 100);
  // The drawing leaves out colour 0 here too, so the expected copy has the background in those
  // places.
  Canvas shown = c;
  for (auto& v : shown.pixels) v = v == 0 ? background : v;
  expect_picture_at(seg_of(2), shown, 20, 100);
  EXPECT_THROW(slot_image_file(Canvas(176, 59)), std::invalid_argument);
}

}  // namespace
}  // namespace datagen
