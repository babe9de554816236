#include "lib/pictures.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/dos.h"
#include "platform/memory.h"

namespace lib {

int16_t picture_width = 0;
int16_t picture_height = 0;
uint16_t picture_pixels = 0;

namespace {

constexpr uint32_t mcp_tail_bytes = mcp_header_bytes + palette_bytes;  // everything but the packed data

uint16_t le16(FileBytes file, size_t at) { return uint16_t(file[at] | file[at + 1] << 8); }

// Into a surface from off on, wrapping inside its segment.
void copy_into_surface(uint16_t seg, uint16_t off, FileBytes bytes) {
  uint8_t* base = surface_base(seg);
  size_t n = std::min<size_t>(bytes.size(), 0x10000);
  if (n == 0) return;
  size_t first = std::min<size_t>(n, 0x10000u - off);
  std::memcpy(base + off, bytes.data(), first);
  std::memcpy(base, bytes.data() + first, n - first);
}

// The write side of the decoder: a position in the target segment and the
// column inside the rectangle. When the column reaches the width, the
// position skips to the same column of the next row.
struct RectWriter {
  uint8_t* dst;
  uint16_t pos;
  uint16_t width;     // compared as 16-bit: a width of 0 or below never ends a row
  uint16_t row_skip;  // 320 - width
  uint16_t column = 0;

  void put_one(uint8_t colour) {
    dst[pos] = colour;
    pos = uint16_t(pos + 1);
    column = uint16_t(column + 1);
    if (column == width) end_row();
  }

  // Pixels left in this row before the rectangle's edge.
  uint32_t to_edge() const {
    uint16_t gap = uint16_t(width - column);
    return gap == 0 ? 0x10000u : gap;
  }

  // n pixels that reach neither the edge nor the segment's end.
  void put_block(const uint8_t* from, uint32_t n) {
    bool ends_row = n == to_edge();
    std::memcpy(dst + pos, from, n);
    pos = uint16_t(pos + n);
    column = uint16_t(column + n);
    if (ends_row) end_row();
  }

  // A run as block stores, each ending at the rectangle's edge or the segment's end.
  void put_run(uint8_t colour, uint32_t n) {
    while (n > 0) {
      uint32_t to_edge = this->to_edge();
      uint32_t span = std::min({n, to_edge, 0x10000u - pos});
      std::memset(dst + pos, colour, span);
      pos = uint16_t(pos + span);
      column = uint16_t(column + span);
      n -= span;
      if (span == to_edge) end_row();
    }
  }

  void end_row() {
    column = 0;
    pos = uint16_t(pos + row_skip);
  }
};

}  // namespace

void unpack_rle(uint16_t src_seg, uint16_t dst_seg, uint16_t dst_pos, uint32_t pixels, int16_t width,
                uint32_t source_bytes) {
  const uint8_t* src = surface_base(src_seg);
  RectWriter out{surface_base(dst_seg), dst_pos, uint16_t(width), uint16_t(screen_width - width)};
  uint16_t read = 0;  // wraps inside the source segment: a short stream reads stale bytes, never past it
  uint32_t consumed = 0;
  uint32_t written = 0;
  while (written < pixels && consumed < source_bytes) {
    uint8_t code = src[read];
    if (code <= rle_literal_max) {
      // Literals one block at a time, within the row, both segments, the count and the stream.
      uint32_t limit =
          std::min({pixels - written, out.to_edge(), 0x10000u - out.pos, 0x10000u - read, source_bytes - consumed});
      const uint8_t* from = src + read;
      uint32_t n = 1;
      if (platform::mem::apart(from, out.dst + out.pos, limit))
        while (n < limit && from[n] <= rle_literal_max) ++n;
      if (n > 1) {
        out.put_block(from, n);
      } else {
        out.put_one(code);
      }
      read = uint16_t(read + n);
      consumed += n;
      written += n;
      continue;
    }
    read = uint16_t(read + 1);
    ++consumed;
    if (consumed >= source_bytes) break;
    uint8_t colour = src[read];
    read = uint16_t(read + 1);
    ++consumed;
    // A run that would pass the pixel count is cut there.
    uint32_t n = std::min<uint32_t>(code & rle_count_mask, pixels - written);
    out.put_run(colour, n);
    written += n;
  }
}

void raw_picture_from_bytes(ScreenBufferId dst, FileBytes file) {
  if (!names_screen_buffer(dst)) return;
  copy_into_surface(surface_segment(dst), 0, file_part(file, 0, surface_bytes));
}

void load_raw_picture(ScreenBufferId dst, const char* name) {
  // A screen id still opens the file: only the read is skipped.
  if (auto file = platform::dos::read_file(name)) raw_picture_from_bytes(dst, *file);
}

void palette_from_bytes(FileBytes file) {
  FileBytes bytes = file_part(file, 0, palette_bytes);
  std::copy(bytes.begin(), bytes.end(), palette_loaded.begin());
}

void load_palette(const char* name) {
  if (auto file = platform::dos::read_file(name)) palette_from_bytes(*file);
}

void mcb_picture_from_bytes(ScreenBufferId scratch, FileBytes file) {
  // Without the four window fields there is nothing to take; keep the last picture's size.
  if (file.size() >= 12) {
    uint16_t xmin = le16(file, 4), ymin = le16(file, 6), xmax = le16(file, 8), ymax = le16(file, 10);
    picture_width = int16_t(xmax - xmin + 1);
    picture_height = int16_t(ymax - ymin + 1);
    picture_pixels = uint16_t(picture_width * picture_height);
  }
  if (!names_screen_buffer(scratch)) return;
  copy_into_surface(surface_segment(scratch), 0, file_part(file, mcb_header_bytes, surface_bytes));
}

void load_mcb_picture(ScreenBufferId scratch, const char* name) {
  if (auto file = platform::dos::read_file(name)) mcb_picture_from_bytes(scratch, *file);
}

void decode_rle_rect(ScreenBufferId src, ScreenBufferId dst, uint16_t pixels, int width, int x, int y) {
  select_source(src);
  select_target(dst);
  unpack_rle(source_seg, target_seg, pixel_offset(x, y), pixels, int16_t(width));
}

void mcp_picture_from_bytes(ScreenBufferId scratch, ScreenBufferId dst, FileBytes file, int with_palette) {
  size_t length = file.size();
  size_t packed = length > mcp_tail_bytes ? length - mcp_tail_bytes : 0;
  if (names_screen_buffer(scratch))
    copy_into_surface(surface_segment(scratch), 0,
                      file_part(file, mcp_header_bytes, std::min<size_t>(packed, surface_bytes)));
  // The palette is the file's last 768 bytes; a file too short to hold header and palette has none.
  if (int16_t(with_palette) == 1 && length >= mcp_tail_bytes) mcp_palette_from_bytes(file.subspan(length - palette_bytes));
  select_source(scratch);
  select_target(dst);
  // One linear stream: a rectangle the width of the screen never skips.
  unpack_rle(source_seg, target_seg, 0, surface_bytes, screen_width);
}

void mcp_palette_from_bytes(FileBytes eight_bit) {
  size_t n = std::min<size_t>(eight_bit.size(), palette_bytes);
  for (size_t i = 0; i < n; ++i) palette_loaded[i] = uint8_t(eight_bit[i] * 63 / 255);
}

void load_mcp_picture(ScreenBufferId scratch, ScreenBufferId dst, const char* stem, int with_palette) {
  std::string name = std::string(stem) + ".MCP";
  if (auto file = platform::dos::read_file(name)) mcp_picture_from_bytes(scratch, dst, *file, with_palette);
}

int16_t archive_picture_from_bytes(int index, ScreenBufferId dst, FileBytes file, int palette_target) {
  // Without its first byte the archive says nothing at all: treat it as missing.
  if (file.empty()) return 0;
  uint8_t highest = file[0];
  uint8_t record = std::min(uint8_t(index & 0xFF), highest);
  size_t at = 1 + size_t(record) * archive_record_bytes;
  FileBytes palette = file_part(file, at, palette_bytes);
  int16_t which = int16_t(palette_target);
  if (which == 1) std::copy(palette.begin(), palette.end(), palette_loaded.begin());
  if (which == 0) std::copy(palette.begin(), palette.end(), palette_work.begin());
  FileBytes pixels = file_part(file, at + palette_bytes, surface_bytes);
  if (names_screen_buffer(dst))
    copy_into_surface(surface_segment(dst), 0, pixels);
  else
    copy_into_surface(vga_memory.seg, vga_memory.off, pixels);
  return 1;
}

int16_t load_archive_picture(int index, ScreenBufferId dst, const char* name, int palette_target) {
  auto file = platform::dos::read_file(name);
  if (!file) return 0;
  return archive_picture_from_bytes(index, dst, *file, palette_target);
}

}  // namespace lib
