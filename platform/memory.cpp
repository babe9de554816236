#include "platform/memory.h"

#include <cstring>
#include <map>

#include "platform/machine.h"

namespace platform::mem {
namespace {

constexpr uint16_t pool_first = 0x1000;  // below it: vectors, BIOS data, the program
constexpr uint16_t pool_end = 0xA000;

std::map<uint16_t, uint32_t> g_blocks;  // segment -> paragraphs

}  // namespace

uint16_t dos_allocate(uint32_t paragraphs) {
  if (paragraphs == 0) return 0;
  uint32_t candidate = pool_first;
  for (auto& [seg, size] : g_blocks) {
    if (candidate + paragraphs <= seg) break;
    candidate = std::max<uint32_t>(candidate, seg + size);
  }
  if (candidate + paragraphs > pool_end) return 0;
  g_blocks[uint16_t(candidate)] = paragraphs;
  std::memset(arena() + candidate * 16u, 0, paragraphs * 16u);
  return uint16_t(candidate);
}

void dos_free(uint16_t segment) { g_blocks.erase(segment); }

uint32_t dos_largest_free() {
  uint32_t best = 0, candidate = pool_first;
  for (auto& [seg, size] : g_blocks) {
    if (seg > candidate) best = std::max(best, uint32_t(seg - candidate));
    candidate = std::max<uint32_t>(candidate, seg + size);
  }
  return std::max(best, pool_end > candidate ? pool_end - candidate : 0u);
}

void copy(uint16_t dst_seg, uint16_t dst_off, uint16_t src_seg, uint16_t src_off, uint32_t n) {
  uint8_t* dst = at(dst_seg, 0);
  const uint8_t* src = at(src_seg, 0);
  if (uint32_t(dst_off) + n <= 0x10000 && uint32_t(src_off) + n <= 0x10000 &&
      (dst + dst_off + n <= src + src_off || src + src_off + n <= dst + dst_off)) {
    std::memcpy(dst + dst_off, src + src_off, n);
  } else {
    // Forward, byte by byte, as the string move does: overlaps smear.
    for (uint32_t i = 0; i < n; ++i) dst[uint16_t(dst_off + i)] = src[uint16_t(src_off + i)];
  }
  if (dst_seg == vga_segment && dst_off == 0 && n >= 64000 && src_seg != vga_segment &&
      machine::has_backend())
    machine::backend().frame_shown();
}

void fill(uint16_t seg, uint16_t off, uint8_t value, uint32_t n) {
  uint8_t* base = at(seg, 0);
  if (uint32_t(off) + n <= 0x10000) {
    std::memset(base + off, value, n);
  } else {
    for (uint32_t i = 0; i < n; ++i) base[uint16_t(off + i)] = value;
  }
}

namespace {

// Every destination byte is written, the old one where the source is 0, so
// that the compiler blends whole vectors; a block blended twice stays the
// same, which lets the last block of a span overlap the one before.
template <uint32_t block>
void blend_block(uint8_t* __restrict dst, const uint8_t* __restrict src) {
  for (uint32_t k = 0; k < block; ++k) dst[k] = src[k] != 0 ? src[k] : dst[k];
}

template <uint32_t block>
void blend_blocks(uint8_t* __restrict dst, const uint8_t* __restrict src, uint32_t n) {
  uint32_t i = 0;
  for (; i + block <= n; i += block) blend_block<block>(dst + i, src + i);
  if (i < n) blend_block<block>(dst + n - block, src + n - block);
}

[[gnu::always_inline]] inline void blend_span(uint8_t* __restrict dst, const uint8_t* __restrict src, uint32_t n) {
  if (n >= 32) return blend_blocks<32>(dst, src, n);
  if (n >= 16) return blend_blocks<16>(dst, src, n);
  if (n >= 8) return blend_blocks<8>(dst, src, n);
  for (uint32_t i = 0; i < n; ++i) dst[i] = src[i] != 0 ? src[i] : dst[i];
}

}  // namespace

void put_span(uint8_t* dst, const uint8_t* src, uint32_t n, bool skip_zero) {
  if (skip_zero) blend_span(dst, src, n);
  else std::memcpy(dst, src, n);
}

void put_rows(uint8_t* dst, uint32_t dst_pitch, const uint8_t* src, uint32_t src_pitch, uint32_t n, uint32_t rows,
              bool skip_zero) {
  for (uint32_t r = 0; r < rows; ++r, dst += dst_pitch, src += src_pitch) {
    if (skip_zero) blend_span(dst, src, n);
    else std::memcpy(dst, src, n);
  }
}

void reset() {
  std::memset(arena(), 0, arena_size);
  g_blocks.clear();
}

}  // namespace platform::mem
