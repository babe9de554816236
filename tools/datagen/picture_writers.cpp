/*
 * Turns canvases and palettes into the byte layouts of the picture files. The file writers check
 * sizes and value ranges through require and assemble the bytes in memory, so a picture that does
 * not fit throws and yields no partial result. The two packed formats share picture_header and
 * packed_within_buffer, which runs encode_rle; the other picture formats store their pixels
 * unpacked.
 */
#include "tools/datagen/picture_writers.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "lib/pictures.h"

namespace datagen {
namespace {

constexpr int max_run = lib::rle_count_mask;  // 63
constexpr uint8_t mcp_palette_marker = 0x0C;  // never decoded; it only separates the palette

void require(bool ok, const std::string& what) {
  if (!ok) throw std::invalid_argument(what);
}

void require_six_bit(const lib::Palette& palette) {
  for (uint8_t v : palette) require(v <= 63, "palette value above 63");
}

void require_full_screen(const Canvas& picture, const char* format) {
  require(picture.width == lib::screen_width && picture.height == lib::screen_height,
          std::string(format) + " needs a 320 x 200 picture");
}

// Overwrites two bytes that out must already have; it does not grow the vector.
void put16(Bytes& out, size_t at, uint16_t v) {
  out[at] = uint8_t(v & 0xFF);
  out[at + 1] = uint8_t(v >> 8);
}

// The window fields of a header for a w x h picture at (0, 0).
Bytes picture_header(int w, int h) {
  Bytes header(lib::mcb_header_bytes, 0);
  // The fields hold the last column and row, not the size: 320 x 200 is stored as 319 and 199.
  put16(header, 8, uint16_t(w - 1));
  put16(header, 10, uint16_t(h - 1));
  return header;
}

// The packed data must fit the scratch buffer it is loaded into.
Bytes packed_within_buffer(const Canvas& picture, const char* format) {
  Bytes packed = encode_rle(picture.pixels);
  require(packed.size() <= lib::surface_bytes,
          std::string(format) + ": the packed picture is over 64000 bytes (too many colours above C0h)");
  return packed;
}

void append(Bytes& out, std::span<const uint8_t> more) { out.insert(out.end(), more.begin(), more.end()); }

}  // namespace

// Packs the flat pixel sequence, so a run may continue from one row into the next. Five pixels of
// 7 give C5h 07h, a single C8h gives C1h C8h, and 70 pixels of 7 give FFh 07h C7h 07h, as a run
// stops at 63.
Bytes encode_rle(std::span<const uint8_t> pixels) {
  Bytes out;
  out.reserve(pixels.size());
  size_t i = 0;
  while (i < pixels.size()) {
    uint8_t colour = pixels[i];
    size_t n = 1;
    while (i + n < pixels.size() && pixels[i + n] == colour && n < size_t(max_run)) ++n;
    // A run's count byte is at least C1h, so a lone C0h can still stand for itself.
    if (n == 1 && colour <= lib::rle_literal_max) {
      out.push_back(colour);
    } else {
      out.push_back(uint8_t(lib::rle_literal_max | n));
      out.push_back(colour);
    }
    i += n;
  }
  return out;
}

// Adding 62 makes the division round up: 1 becomes 317 / 63 = 5, because 4 would fall back to 0 in
// the loader, and 63 becomes 255.
uint8_t palette_value_8bit(uint8_t six_bit) {
  require(six_bit <= 63, "palette value above 63");
  // The smallest v with v x 63 / 255 (rounded down) equal to six_bit.
  return uint8_t((six_bit * 255 + 62) / 63);
}

Bytes raw_picture_file(const Canvas& picture) {
  require(picture.width == lib::screen_width && picture.height <= lib::screen_height,
          "a raw picture is 320 wide and at most 200 high");
  return picture.pixels;
}

Bytes palette_file(const lib::Palette& palette) {
  require_six_bit(palette);
  return Bytes(palette.begin(), palette.end());
}

Bytes mcp_picture_file(const Canvas& picture, const lib::Palette& palette) {
  require_full_screen(picture, "an .MCP file");
  require_six_bit(palette);
  Bytes out = picture_header(picture.width, picture.height);
  append(out, packed_within_buffer(picture, "an .MCP file"));
  out.push_back(mcp_palette_marker);
  for (uint8_t v : palette) out.push_back(palette_value_8bit(v));
  return out;
}

Bytes mcb_picture_file(const Canvas& picture) {
  require(picture.width <= lib::screen_width && picture.height <= lib::screen_height,
          "an .MCB picture is at most 320 x 200");
  Bytes out = picture_header(picture.width, picture.height);
  append(out, packed_within_buffer(picture, "an .MCB file"));
  return out;
}

Bytes sprite_bank_file(std::span<const Canvas> sprites) {
  require(!sprites.empty() && sprites.size() <= size_t(sprite_bank_max_sprites),
          "a sprite bank holds 1 to 128 sprites");
  Bytes out(2 * sprites.size(), 0);
  for (size_t k = 0; k < sprites.size(); ++k) {
    const Canvas& s = sprites[k];
    require(s.width <= 255 && s.height <= 255, "a sprite is at most 255 x 255");
    // Taken before the sprite's bytes go in, so it points at the width byte: with two sprites, the
    // first 10 x 8, the offsets are 4 and 4 + 2 + 80 = 86.
    put16(out, 2 * k, uint16_t(out.size()));
    out.push_back(uint8_t(s.width));
    out.push_back(uint8_t(s.height));
    append(out, s.pixels);
    // Checked after each sprite, which also keeps the next offset within 16 bits.
    require(out.size() <= sprite_bank_max_bytes, "a sprite bank is at most 16000 bytes");
  }
  return out;
}

Bytes slot_image_file(const Canvas& picture) {
  require(picture.width == slot_image_width && picture.height == slot_image_height,
          "the slot image is 176 x 60");
  Bytes out(slot_image_start, 0);
  append(out, picture.pixels);
  return out;
}

Bytes picture_archive_file(std::span<const ArchiveRecord> records) {
  require(!records.empty() && records.size() <= 256, "an archive holds 1 to 256 pictures");
  Bytes out;
  out.reserve(1 + records.size() * lib::archive_record_bytes);
  // Storing the count less one lets 256 records fit a byte as 255; an empty archive would wrap to
  // the same value, hence the check above.
  out.push_back(uint8_t(records.size() - 1));
  for (const auto& r : records) {
    require_full_screen(r.picture, "an archive record");
    require_six_bit(r.palette);
    append(out, r.palette);
    append(out, r.picture.pixels);
  }
  return out;
}

}  // namespace datagen
