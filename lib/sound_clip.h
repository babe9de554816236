// A sound file as the programs read it (".REV" effects, ".VOC" voices): a
// 26-byte header that is skipped unread, then unsigned 8-bit mono samples up
// to the last two bytes, which are not played. Only the file's first `limit`
// bytes count. The rate is never read from the file.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace lib {

constexpr size_t clip_header_bytes = 26;
constexpr size_t clip_tail_bytes = 2;

struct ClipImage {
  std::span<const uint8_t> loaded;  // bytes the loader copies: from the header's end to the limit
  uint16_t played = 0;              // samples played; 0 for a file too short to hold any
};

inline ClipImage clip_image(std::span<const uint8_t> file, size_t limit) {
  size_t size = std::min(file.size(), limit);
  ClipImage c;
  if (size > clip_header_bytes) c.loaded = file.subspan(clip_header_bytes, size - clip_header_bytes);
  if (size > clip_header_bytes + clip_tail_bytes) c.played = uint16_t(size - clip_header_bytes - clip_tail_bytes);
  return c;
}

}  // namespace lib
