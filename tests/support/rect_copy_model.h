// What a rectangle copy between 64 KB segments must leave, byte by byte:
// the plain definition the fast paths are checked against. Row r reads w
// bytes from src_pos + r * src_pitch and writes them from dst_pos + r * 320,
// every offset wrapping in 16 bits; a transparent copy skips bytes of 0.
// Source and destination are different segments.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace test_support {

inline std::vector<uint8_t> rect_copied(std::vector<uint8_t> dst, uint16_t dst_pos, const std::vector<uint8_t>& src,
                                        uint16_t src_pos, uint32_t src_pitch, int w, int h, bool transparent) {
  for (int r = 0; r < h; ++r)
    for (int i = 0; i < w; ++i) {
      uint8_t v = src[uint16_t(src_pos + uint32_t(r) * src_pitch + uint32_t(i))];
      if (!transparent || v != 0) dst[uint16_t(dst_pos + uint32_t(r) * 320u + uint32_t(i))] = v;
    }
  return dst;
}

// A whole segment of a pattern with zeros in it (every seventh byte), so
// that transparent copies show which bytes they skipped.
inline std::vector<uint8_t> patterned_segment(uint8_t salt) {
  std::vector<uint8_t> s(0x10000);
  for (uint32_t i = 0; i < s.size(); ++i) s[i] = i % 7 == 3 ? 0 : uint8_t(i * 13 + salt) | 1;
  return s;
}

// Where the rectangles lie against the segment's end: the cases the fast
// paths and the wrapping path split on.
struct RectPlace {
  const char* label;
  uint16_t src_pos, dst_pos;
  int w, h;
};
inline void PrintTo(const RectPlace& p, std::ostream* os) { *os << p.label; }

inline constexpr RectPlace rect_places[] = {
    {"inside", 10 * 320 + 8, 40 * 320 + 20, 37, 9},
    {"ends_exactly_at_the_end", 10, uint16_t(0x10000 - 4 * 320 - 45), 45, 5},
    {"source_ends_exactly_at_the_end", uint16_t(0x10000 - 2 * 320 - 33), 100, 33, 3},
    {"one_byte_past_the_end", 10, uint16_t(0x10001 - 320 - 30), 30, 2},
    {"source_one_byte_past_the_end", uint16_t(0x10001 - 320 - 30), 10, 30, 2},
    {"crosses_the_end_inside_a_row", 100, uint16_t(0x10000 - 2 * 320 - 20), 50, 4},
    {"source_crosses_the_end", uint16_t(0x10000 - 320 - 7), 2000, 30, 3},
    {"later_rows_past_the_end", 0, uint16_t(0x10000 - 320 - 100), 60, 6},
    {"one_byte_rows", 5, uint16_t(0x10000 - 2 * 320 - 1), 1, 4},
};

}  // namespace test_support
