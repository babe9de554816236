#include "platform/memory.h"

#include <cstring>
#include <map>

#include "platform/machine.h"
#include "platform/wide_vectors.h"

namespace platform::mem {
namespace {

constexpr uint16_t pool_first = 0x1000;  // below it: vectors, BIOS data, the program
constexpr uint16_t pool_end = 0xA000;

std::map<uint16_t, uint32_t> g_blocks;  // segment -> paragraphs

}  // namespace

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

void detail::reach_frame(uint32_t linear, bool writing) {
  uint32_t first = linear < frame_linear ? 0 : (linear - frame_linear) / frame_window_bytes;
  uint32_t last = (linear + segment_reach - 1 - frame_linear) / frame_window_bytes;
  if (last >= uint32_t(frame_windows)) last = frame_windows - 1;
  uint8_t bits = 0;
  for (uint32_t k = first; k <= last; ++k) bits = uint8_t(bits | (1u << k));
  if (bring_windows_in) bring_windows_in(bits);
  if (writing) windows_written = uint8_t(windows_written | bits);
}

void set_window_loader(void (*bring_in)(uint8_t windows)) { detail::bring_windows_in = bring_in; }

uint8_t take_windows_written() {
  uint8_t bits = detail::windows_written;
  detail::windows_written = 0;
  return bits;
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
  const uint8_t* src = read_at(src_seg, 0);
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

// A transparent copy writes every destination byte, the old one where the
// source is 0, so that whole blocks blend at once. A row's last block may
// overlap the one before: it is blended from the bytes as they were and
// stored last, which gives the same bytes (blending twice changes nothing)
// and never reads a byte just stored, which would stall the loads.
using Block16 = uint8_t __attribute__((vector_size(16)));
using Block32 = uint8_t __attribute__((vector_size(32)));

// Every helper below is inlined, so no 32-byte vector crosses a call (the
// warning comes at the end of the file, where the templates are emitted).
#pragma GCC diagnostic ignored "-Wpsabi"

template <typename Word>
[[gnu::always_inline]] inline Word load(const uint8_t* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

template <typename Word>
[[gnu::always_inline]] inline void store(uint8_t* p, Word w) {
  std::memcpy(p, &w, sizeof w);
}

template <typename Block>
[[gnu::always_inline]] inline Block blended_block(Block d, Block s) {
  Block keep = reinterpret_cast<Block>(s == 0);
  return (d & keep) | (s & ~keep);
}
[[gnu::always_inline]] inline Block16 blended(Block16 d, Block16 s) { return blended_block(d, s); }
[[gnu::always_inline]] inline Block32 blended(Block32 d, Block32 s) { return blended_block(d, s); }

// The same in one integer: a byte's top bit of ((x & 7F..) + 7F..) | x is
// set exactly when the byte is not 0.
template <typename Word>
[[gnu::always_inline]] inline Word blended(Word d, Word s) {
  constexpr Word low7 = Word(~Word(0) / 0xFF * 0x7F), top = Word(~Word(0) / 0xFF * 0x80);
  Word taken = Word(((((s & low7) + low7) | s) & top) >> 7);
  taken = Word(taken * 0xFF);
  return Word((s & taken) | (d & ~taken));
}

template <typename Word>
[[gnu::always_inline]] inline Word blended_at(const uint8_t* dst, const uint8_t* src) {
  return blended(load<Word>(dst), load<Word>(src));
}

// One row of a width class: the loop over rows is chosen once per rectangle.
enum class Width { tiny, word4, word8, blocks, wide };

Width width_class(uint32_t n) {
  if (n >= 32) return Width::wide;
  if (n >= 16) return Width::blocks;
  if (n >= 8) return Width::word8;
  if (n >= 4) return Width::word4;
  return Width::tiny;
}

template <Width w>
[[gnu::always_inline]] inline void blend_row(uint8_t* dst, const uint8_t* src, uint32_t n) {
  if constexpr (w == Width::wide) {
    Block32 last = blended_at<Block32>(dst + n - 32, src + n - 32);
    for (uint32_t i = 0; i + 32 <= n; i += 32) store(dst + i, blended_at<Block32>(dst + i, src + i));
    store(dst + n - 32, last);
  } else if constexpr (w == Width::blocks) {
    Block16 last = blended_at<Block16>(dst + n - 16, src + n - 16);
    for (uint32_t i = 0; i + 16 <= n; i += 16) store(dst + i, blended_at<Block16>(dst + i, src + i));
    store(dst + n - 16, last);
  } else if constexpr (w == Width::word8) {
    uint64_t last = blended_at<uint64_t>(dst + n - 8, src + n - 8);
    store(dst, blended_at<uint64_t>(dst, src));
    store(dst + n - 8, last);
  } else if constexpr (w == Width::word4) {
    uint32_t last = blended_at<uint32_t>(dst + n - 4, src + n - 4);
    store(dst, blended_at<uint32_t>(dst, src));
    store(dst + n - 4, last);
  } else {
    for (uint32_t i = 0; i < n; ++i)
      if (src[i] != 0) dst[i] = src[i];
  }
}

template <Width w>
void blend_rows(uint8_t* dst, uint32_t dst_pitch, const uint8_t* src, uint32_t src_pitch, uint32_t n,
                uint32_t rows) {
  for (uint32_t r = 0; r < rows; ++r, dst += dst_pitch, src += src_pitch) blend_row<w>(dst, src, n);
}

KAVOST_WIDE_VECTORS void blend_rows(uint8_t* dst, uint32_t dst_pitch, const uint8_t* src, uint32_t src_pitch,
                                    uint32_t n, uint32_t rows) {
  switch (width_class(n)) {
    case Width::wide: return blend_rows<Width::wide>(dst, dst_pitch, src, src_pitch, n, rows);
    case Width::blocks: return blend_rows<Width::blocks>(dst, dst_pitch, src, src_pitch, n, rows);
    case Width::word8: return blend_rows<Width::word8>(dst, dst_pitch, src, src_pitch, n, rows);
    case Width::word4: return blend_rows<Width::word4>(dst, dst_pitch, src, src_pitch, n, rows);
    case Width::tiny: return blend_rows<Width::tiny>(dst, dst_pitch, src, src_pitch, n, rows);
  }
}

}  // namespace

void put_span(uint8_t* dst, const uint8_t* src, uint32_t n, bool skip_zero) {
  if (skip_zero) blend_rows(dst, 0, src, 0, n, 1);
  else std::memcpy(dst, src, n);
}

void put_rows(uint8_t* dst, uint32_t dst_pitch, const uint8_t* src, uint32_t src_pitch, uint32_t n, uint32_t rows,
              bool skip_zero) {
  if (skip_zero) return blend_rows(dst, dst_pitch, src, src_pitch, n, rows);
  for (uint32_t r = 0; r < rows; ++r, dst += dst_pitch, src += src_pitch) std::memcpy(dst, src, n);
}

void reset() {
  std::memset(arena(), 0, arena_size);
  detail::windows_written = (1u << frame_windows) - 1;  // the windows changed under their pages
  g_blocks.clear();
}

}  // namespace platform::mem
