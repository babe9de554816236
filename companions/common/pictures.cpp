#include "companions/common/pictures.h"

#include <algorithm>

#include "platform/dos.h"

namespace companions {

namespace {

constexpr size_t header_and_palette = lib::mcp_header_bytes + lib::palette_bytes;

}  // namespace

void mcp_picture_from_bytes(ScreenBufferId scratch, ScreenBufferId dst, lib::FileBytes file, int with_palette) {
  // The packed data's length as the header and palette around it leave it; none when they do not fit.
  const size_t packed = file.size() > header_and_palette ? file.size() - header_and_palette : 0;
  size_t taken = 0;
  if (lib::names_screen_buffer(scratch)) {
    lib::FileBytes data = lib::file_part(file, lib::mcp_header_bytes, std::min<size_t>(packed, lib::surface_bytes));
    std::copy(data.begin(), data.end(), lib::surface_base(lib::surface_segment(scratch)));
    taken = data.size();
  }
  // The palette follows the whole packed area, taken or not.
  if (with_palette == 1) lib::mcp_palette_from_bytes(lib::file_part(file, lib::mcp_header_bytes + packed, lib::palette_bytes));
  lib::select_source(scratch);
  lib::select_target(dst);
  lib::unpack_rle(lib::source_seg, lib::target_seg, 0, lib::surface_bytes, lib::screen_width, uint32_t(taken));
}

void load_mcp_picture(ScreenBufferId scratch, ScreenBufferId dst, const char* name, int with_palette) {
  if (auto file = platform::dos::read_file(name)) mcp_picture_from_bytes(scratch, dst, *file, with_palette);
}

int archive_count_from_bytes(lib::FileBytes file) {
  // A file without its first byte gives nothing to return: as if it did not open.
  if (file.empty()) return -1;
  return file[0];
}

int read_archive_count(const char* name) {
  auto file = platform::dos::read_file(name);
  if (!file) return -1;
  return archive_count_from_bytes(*file);
}

}  // namespace companions
