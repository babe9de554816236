/*
 * Holds the arena and hands out paragraphs of it first-fit, with copies and fills that wrap at 64
 * KB. The map of blocks is the allocator's only bookkeeping; nothing about a block is stored in
 * the arena itself.
 */
#include "platform/memory.h"

#include <cstring>
#include <map>
#include <memory>

#include "platform/machine.h"

namespace platform::mem {
namespace {

constexpr uint16_t pool_first = 0x1000;  // below it: vectors, BIOS data, the program
constexpr uint16_t pool_end = 0xA000;

std::unique_ptr<uint8_t[]> g_arena(new uint8_t[arena_size]());
// Both walks over the pool rely on the map's ascending segment order to see the gaps between
// blocks.
std::map<uint16_t, uint32_t> g_blocks;  // segment -> paragraphs

}  // namespace

uint8_t* arena() { return g_arena.get(); }

uint16_t dos_allocate(uint32_t paragraphs) {
  if (paragraphs == 0) return 0;
  uint32_t candidate = pool_first;
  // Stops at the first gap that is large enough. With one block of 20h paragraphs at 1000h, a
  // request for 10h moves the candidate to 1020h.
  for (auto& [seg, size] : g_blocks) {
    if (candidate + paragraphs <= seg) break;
    candidate = std::max<uint32_t>(candidate, seg + size);
  }
  if (candidate + paragraphs > pool_end) return 0;
  g_blocks[uint16_t(candidate)] = paragraphs;
  std::memset(arena() + candidate * 16u, 0, paragraphs * 16u);
  return uint16_t(candidate);
}

// An unknown segment is ignored. The bytes stay as they are until an allocation zeroes them.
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
  // memcpy needs ranges that neither overlap nor run past their segment's end.
  if (uint32_t(dst_off) + n <= 0x10000 && uint32_t(src_off) + n <= 0x10000 &&
      (dst + dst_off + n <= src + src_off || src + src_off + n <= dst + dst_off)) {
    std::memcpy(dst + dst_off, src + src_off, n);
  } else {
    // Forward, byte by byte, as the string move does: overlaps smear.
    for (uint32_t i = 0; i < n; ++i) dst[uint16_t(dst_off + i)] = src[uint16_t(src_off + i)];
  }
  // 64000 bytes are a full 320 by 200 picture. The backend is told only after the bytes are in
  // place.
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

void reset() {
  std::memset(arena(), 0, arena_size);
  g_blocks.clear();
}

}  // namespace platform::mem
