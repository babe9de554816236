#include "platform/page_blocks.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
// Wide vectors where the processor has them: a page is read whole at every
// change of a window's page.
#define KAVOST_WIDE_VECTORS [[gnu::target_clones("avx2", "default")]]
#else
#define KAVOST_WIDE_VECTORS
#endif

namespace platform::page_blocks {

static_assert(block_count % 64 == 0);

Mask Mask::all() {
  Mask m;
  m.words.fill(~uint64_t(0));
  return m;
}

Mask Mask::operator&(const Mask& o) const {
  Mask m;
  for (size_t i = 0; i < words.size(); ++i) m.words[i] = words[i] & o.words[i];
  return m;
}

Mask Mask::operator~() const {
  Mask m;
  for (size_t i = 0; i < words.size(); ++i) m.words[i] = ~words[i];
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

KAVOST_WIDE_VECTORS void copy(uint8_t* to, const uint8_t* from, const Mask& m) {
  for (size_t w = 0; w < m.words.size(); ++w)
    for (uint64_t bits = m.words[w]; bits != 0; bits &= bits - 1) {
      uint32_t at = block_start(w, bits);
      std::memcpy(to + at, from + at, block_bytes);
    }
}

KAVOST_WIDE_VECTORS void clear(uint8_t* page, const Mask& m) {
  for (size_t w = 0; w < m.words.size(); ++w)
    for (uint64_t bits = m.words[w]; bits != 0; bits &= bits - 1) std::memset(page + block_start(w, bits), 0, block_bytes);
}

}  // namespace platform::page_blocks
