#include "platform/page_blocks.h"

#include <cstring>

#include "platform/wide_vectors.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform::page_blocks {

static_assert(block_count % 64 == 0);

Mask Mask::all() {
  Mask m;
  m.words.fill(~uint64_t(0));
  return m;
}

namespace {

uint32_t block_start(size_t word, uint64_t bits) {
  return (uint32_t(word) * 64 + uint32_t(__builtin_ctzll(bits))) * block_bytes;
}

#if defined(__x86_64__)

[[gnu::target("avx2")]] Mask filled_avx2(const uint8_t* page) {
  Mask m;
  for (size_t w = 0; w < m.words.size(); ++w) {
    uint64_t bits = 0;
#pragma GCC unroll 64
    for (uint32_t b = 0; b < 64; ++b) {
      const uint8_t* p = page + (w * 64 + b) * block_bytes;
      __m256i v = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)),
                                  _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32)));
      bits |= uint64_t(_mm256_testz_si256(v, v) == 0) << b;
    }
    m.words[w] = bits;
  }
  return m;
}

[[gnu::target("avx2")]] Mask copy_page_avx2(uint8_t* to, const uint8_t* from) {
  Mask m;
  for (size_t w = 0; w < m.words.size(); ++w) {
    uint64_t bits = 0;
#pragma GCC unroll 16
    for (uint32_t b = 0; b < 64; ++b) {
      const size_t at = (w * 64 + b) * block_bytes;
      __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + at));
      __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + at + 32));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + at), x);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + at + 32), y);
      __m256i v = _mm256_or_si256(x, y);
      bits |= uint64_t(_mm256_testz_si256(v, v) == 0) << b;
    }
    m.words[w] = bits;
  }
  return m;
}

Mask filled_sse2(const uint8_t* page) {
  Mask m;
  const __m128i zero = _mm_setzero_si128();
  for (size_t w = 0; w < m.words.size(); ++w) {
    uint64_t bits = 0;
#pragma GCC unroll 64
    for (uint32_t b = 0; b < 64; ++b) {
      const auto* p = reinterpret_cast<const __m128i*>(page + (w * 64 + b) * block_bytes);
      __m128i v = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(p), _mm_loadu_si128(p + 1)),
                               _mm_or_si128(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3)));
      bits |= uint64_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)) != 0xFFFF) << b;
    }
    m.words[w] = bits;
  }
  return m;
}

#else

Mask filled_words(const uint8_t* page) {
  Mask m;
  for (size_t w = 0; w < m.words.size(); ++w) {
    uint64_t bits = 0;
    for (uint32_t b = 0; b < 64; ++b) {
      uint64_t v[block_bytes / 8];
      std::memcpy(v, page + (w * 64 + b) * block_bytes, sizeof v);
      uint64_t any = 0;
      for (uint64_t x : v) any |= x;
      bits |= uint64_t(any != 0) << b;
    }
    m.words[w] = bits;
  }
  return m;
}

#endif

}  // namespace

Mask filled(const uint8_t* page) {
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2 ? filled_avx2(page) : filled_sse2(page);
#else
  return filled_words(page);
#endif
}

Mask copy_page(uint8_t* to, const uint8_t* from) {
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return copy_page_avx2(to, from);
#endif
  std::memcpy(to, from, page_bytes);
  return filled(to);
}

KAVOST_WIDE_VECTORS void clear(uint8_t* page, const Mask& m) {
  for (size_t w = 0; w < m.words.size(); ++w)
    for (uint64_t bits = m.words[w]; bits != 0; bits &= bits - 1) std::memset(page + block_start(w, bits), 0, block_bytes);
}

namespace {

constexpr uint8_t zero_block[block_bytes] = {};

bool same_block(const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, block_bytes) == 0; }

// The switch in two passes: the first reads the window (and the leaving
// page where it holds anything) and says which blocks hold anything and which
// the window changed; the second moves only those blocks. Block says how a
// block is read, compared and written.
template <typename Block>
[[gnu::always_inline]] inline void switch_blocks(uint8_t* window, uint8_t* leaving, Mask* leaving_mask,
                                                 const uint8_t* entering, const Mask& entering_mask) {
  Mask holds, changed;
  for (size_t word = 0; word < holds.words.size(); ++word) {
    uint64_t h = 0, c = 0;
    const uint64_t held = leaving ? leaving_mask->words[word] : 0;
#pragma GCC unroll 8
    for (uint32_t bit = 0; bit < 64; ++bit) {
      const uint32_t at = (uint32_t(word) * 64 + bit) * block_bytes;
      Block w = Block::load(window + at);
      bool any = w.any();
      h |= uint64_t(any) << bit;
      bool differs = (held >> bit) & 1 ? w.differs(Block::load(leaving + at)) : any;
      c |= uint64_t(differs) << bit;
    }
    holds.words[word] = h;
    changed.words[word] = c;
  }
  for (size_t word = 0; word < holds.words.size(); ++word) {
    if (leaving) {
      for (uint64_t bits = changed.words[word]; bits != 0; bits &= bits - 1) {
        uint32_t at = block_start(word, bits);
        Block::load(window + at).store(leaving + at);
      }
      leaving_mask->words[word] = holds.words[word];
    }
    for (uint64_t bits = entering_mask.words[word]; bits != 0; bits &= bits - 1) {
      uint32_t at = block_start(word, bits);
      Block::load(entering + at).store(window + at);
    }
    for (uint64_t bits = holds.words[word] & ~entering_mask.words[word]; bits != 0; bits &= bits - 1)
      Block::zero().store(window + block_start(word, bits));
  }
}

struct PlainBlock {
  const uint8_t* p;
  static PlainBlock load(const uint8_t* at) { return {at}; }
  static PlainBlock zero() { return {zero_block}; }
  bool any() const { return !same_block(p, zero_block); }
  bool differs(const PlainBlock& o) const { return !same_block(p, o.p); }
  // Copies the bytes as they are now: a store into the block read from comes last.
  void store(uint8_t* to) const {
    if (to != p) std::memmove(to, p, block_bytes);
  }
};

#if defined(__x86_64__)

struct Avx2Block {
  __m256i lo, hi;
  [[gnu::target("avx2")]] static Avx2Block load(const uint8_t* at) {
    return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)),
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32))};
  }
  [[gnu::target("avx2")]] static Avx2Block zero() { return {_mm256_setzero_si256(), _mm256_setzero_si256()}; }
  [[gnu::target("avx2")]] bool any() const {
    __m256i v = _mm256_or_si256(lo, hi);
    return !_mm256_testz_si256(v, v);
  }
  [[gnu::target("avx2")]] bool differs(const Avx2Block& o) const {
    __m256i v = _mm256_or_si256(_mm256_xor_si256(lo, o.lo), _mm256_xor_si256(hi, o.hi));
    return !_mm256_testz_si256(v, v);
  }
  [[gnu::target("avx2")]] void store(uint8_t* to) const {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), lo);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 32), hi);
  }
};

[[gnu::target("avx2")]] void switch_page_avx2(uint8_t* window, uint8_t* leaving, Mask* leaving_mask,
                                              const uint8_t* entering, const Mask& entering_mask) {
  switch_blocks<Avx2Block>(window, leaving, leaving_mask, entering, entering_mask);
}

#endif

}  // namespace

void switch_page(uint8_t* window, uint8_t* leaving, Mask* leaving_mask, const uint8_t* entering,
                 const Mask& entering_mask) {
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return switch_page_avx2(window, leaving, leaving_mask, entering, entering_mask);
#endif
  switch_blocks<PlainBlock>(window, leaving, leaving_mask, entering, entering_mask);
}

namespace {

// The first block at or after from whose bit is on (on == true) or off, or block_count.
uint32_t next_block(const Mask& m, uint32_t from, bool on) {
  while (from < block_count) {
    uint64_t word = m.words[from / 64];
    if (!on) word = ~word;
    word &= ~uint64_t(0) << (from % 64);
    if (word != 0) return (from / 64) * 64 + uint32_t(__builtin_ctzll(word));
    from = (from / 64 + 1) * 64;
  }
  return block_count;
}

// Calls f(first byte, byte count) for each run of neighbouring blocks of m.
template <typename F>
void for_each_run(const Mask& m, F f) {
  for (uint32_t start = next_block(m, 0, true); start < block_count;) {
    uint32_t end = next_block(m, start, false);
    f(start * block_bytes, (end - start) * block_bytes);
    start = next_block(m, end, true);
  }
}

}  // namespace

void replace_page(uint8_t* window, const Mask& window_mask, const uint8_t* entering, const Mask& entering_mask) {
  // Runs of blocks, so that a page that is mostly full moves in a few long copies.
  for_each_run(entering_mask, [&](uint32_t at, uint32_t n) { std::memcpy(window + at, entering + at, n); });
  Mask stale;
  for (size_t w = 0; w < stale.words.size(); ++w) stale.words[w] = window_mask.words[w] & ~entering_mask.words[w];
  for_each_run(stale, [&](uint32_t at, uint32_t n) { std::memset(window + at, 0, n); });
}

}  // namespace platform::page_blocks
