// Picture files: raw pictures (".PIC"), palettes (".PAL"), run-length
// rectangles (".MCB"), run-length full screens with an 8-bit palette behind
// them (".MCP") and picture archives of palette-plus-picture records.
//
// Each loader reads its file whole through the DOS file service and hands
// the bytes to a parser (the *_from_bytes forms), so a damaged file can be
// fed straight to the parser. Sizes, offsets and counts from a file are
// never trusted: a short file is read as far as it goes, a long one is cut
// at its buffer, and the decoders write only inside their 64 KB surfaces.
#pragma once
#include <cstdint>
#include <span>

#include "lib/video.h"

namespace lib {

constexpr uint32_t mcb_header_bytes = 128;
constexpr uint32_t mcp_header_bytes = 128;
constexpr uint32_t palette_bytes = 768;
constexpr uint32_t archive_record_bytes = palette_bytes + surface_bytes;  // 64768
// Code bytes up to this value are literal pixels; above it they are runs.
constexpr uint8_t rle_literal_max = 0xC0;
constexpr uint8_t rle_count_mask = 0x3F;

// From the last ".MCB" header read. picture_pixels is width x height in 16
// bits: a larger picture keeps only the low 16 bits of its product.
extern int16_t picture_width;
extern int16_t picture_height;
extern uint16_t picture_pixels;

using FileBytes = std::span<const uint8_t>;

// The bytes [at, at + len) of a file, cut at its end.
inline FileBytes file_part(FileBytes file, size_t at, size_t len) {
  if (at >= file.size()) return {};
  return file.subspan(at, len < file.size() - at ? len : file.size() - at);
}

// The one run-length decoder. Reads codes from offset 0 of src_seg and
// writes them into a rectangle `width` pixels wide starting at dst_pos of
// dst_seg, until `pixels` are written; a run is cut at that count. Both
// positions wrap inside their segments. With a source_bytes limit it also
// stops where the packed data that was loaded ends, and a run whose colour
// byte lies past that end is not written.
constexpr uint32_t rle_source_unbounded = UINT32_MAX;
void unpack_rle(uint16_t src_seg, uint16_t dst_seg, uint16_t dst_pos, uint32_t pixels, int16_t width,
                uint32_t source_bytes = rle_source_unbounded);

// Buffers 1 to 5 get up to 64000 bytes from offset 0; the screen gets nothing.
void load_raw_picture(ScreenBufferId dst, const char* name);
void raw_picture_from_bytes(ScreenBufferId dst, FileBytes file);

// Up to 768 bytes into palette_loaded; the DAC is not touched.
void load_palette(const char* name);
void palette_from_bytes(FileBytes file);

// Sets picture_width, _height and _pixels from the header and, for scratch
// 1 to 5, puts the packed data at offset 0 of that buffer. Decodes nothing.
void load_mcb_picture(ScreenBufferId scratch, const char* name);
void mcb_picture_from_bytes(ScreenBufferId scratch, FileBytes file);

// Unpacks the packed data at offset 0 of src into a width-wide rectangle at
// (x, y) of dst; src and dst stay selected.
void decode_rle_rect(ScreenBufferId src, ScreenBufferId dst, uint16_t pixels, int width, int x, int y);

// stem + ".MCP": packed data into scratch, the palette into palette_loaded
// when with_palette is 1, then 64000 pixels into dst from offset 0. A missing
// file changes nothing.
void load_mcp_picture(ScreenBufferId scratch, ScreenBufferId dst, const char* stem, int with_palette);
void mcp_picture_from_bytes(ScreenBufferId scratch, ScreenBufferId dst, FileBytes file, int with_palette);

// The ".MCP" palette's 8-bit values, as many as given (at most 768), into
// palette_loaded as v x 63 / 255; the entries after them keep their values.
void mcp_palette_from_bytes(FileBytes eight_bit);

// Record `index` (low 8 bits, at most the archive's highest index): its
// palette into palette_loaded (palette_target 1) or palette_work (0), its
// pixels into buffer dst or, for any other dst, onto the screen through
// vga_memory. 1 when the archive was read, 0 when it is missing or empty.
int16_t load_archive_picture(int index, ScreenBufferId dst, const char* name, int palette_target);
int16_t archive_picture_from_bytes(int index, ScreenBufferId dst, FileBytes file, int palette_target);

}  // namespace lib
