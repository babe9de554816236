// The picture files of the data set, written exactly as the library's
// loaders read them: raw pictures, palettes, run-length full screens with
// their palette (".MCP"), run-length rectangles (".MCB"), sprite banks
// (".PEM") and picture archives. Each writer returns the file's bytes and
// throws std::invalid_argument for a picture its format cannot hold.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "lib/video.h"
#include "tools/datagen/canvas.h"

namespace datagen {

using Bytes = std::vector<uint8_t>;

constexpr int sprite_bank_max_sprites = 128;
constexpr size_t sprite_bank_max_bytes = 16000;  // one EMS slot

// The run-length stream of a pixel sequence: literals for colours up to
// C0h, runs of up to 63 for repeats and for single colours above C0h.
Bytes encode_rle(std::span<const uint8_t> pixels);

// The 8-bit value that the ".MCP" loader turns back into this 6-bit one.
uint8_t palette_value_8bit(uint8_t six_bit);

// ".PIC": rows of 320 pixels, 1 to 200 of them.
Bytes raw_picture_file(const Canvas& picture);
// ".PAL": the 768 six-bit values.
Bytes palette_file(const lib::Palette& palette);
// ".MCP": a 320 x 200 picture, packed, then its palette in 8-bit form.
Bytes mcp_picture_file(const Canvas& picture, const lib::Palette& palette);
// ".MCB": a rectangle of up to 320 x 200, packed, no palette.
Bytes mcb_picture_file(const Canvas& picture);
// ".PEM": the offset table, then each sprite as width, height and pixels.
Bytes sprite_bank_file(std::span<const Canvas> sprites);

// The ".PEM" of the slot read as one image: 102 bytes that are never read,
// then the 176 x 60 pixels row after row.
constexpr int slot_image_width = 176;
constexpr int slot_image_height = 60;
constexpr size_t slot_image_start = 102;
Bytes slot_image_file(const Canvas& picture);

struct ArchiveRecord {
  lib::Palette palette;  // six-bit
  Canvas picture;        // 320 x 200
};
// The archive: the highest index, then each record's palette and pixels.
Bytes picture_archive_file(std::span<const ArchiveRecord> records);

}  // namespace datagen
