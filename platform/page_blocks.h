// Which 64-byte blocks of a 16 KB page hold a byte that is not 0, and copies
// of those blocks alone. The expanded-memory windows move their pages in and
// out this way: most pages are largely zeros (transparent sprite sheets, short
// files), and moving only what they hold makes a change of page cheap.
#pragma once
#include <array>
#include <cstdint>

namespace platform::page_blocks {

constexpr uint32_t page_bytes = 16384;
constexpr uint32_t block_bytes = 64;
constexpr uint32_t block_count = page_bytes / block_bytes;

// One bit a block: block b is bit b % 64 of word b / 64.
struct Mask {
  std::array<uint64_t, block_count / 64> words{};

  static Mask all();
  bool operator==(const Mask& o) const = default;
  bool has(uint32_t block) const { return (words[block / 64] >> (block % 64)) & 1u; }
  void set(uint32_t block) { words[block / 64] |= uint64_t(1) << (block % 64); }
  void assign(uint32_t block, bool on) {
    words[block / 64] = (words[block / 64] & ~(uint64_t(1) << (block % 64))) | (uint64_t(on) << (block % 64));
  }
};

// Exactly the blocks of the page that hold a byte other than 0.
Mask filled(const uint8_t* page);

// Copies a whole page, the pages apart, and says which of its blocks hold a
// byte other than 0 (exactly, as filled does).
Mask copy_page(uint8_t* to, const uint8_t* from);

// Sets the bytes of the blocks of m to 0.
void clear(uint8_t* page, const Mask& m);

// A window changes its page in one pass: the leaving page (none when null)
// takes back only the blocks the window changed, its mask following, and the
// window then holds the entering page, copied where it holds anything and 0
// elsewhere. A page read through the window and left is thus not copied back.
void switch_page(uint8_t* window, uint8_t* leaving, Mask* leaving_mask, const uint8_t* entering,
                 const Mask& entering_mask);

// The same when the window is known to hold exactly the leaving page, whose
// non-zero blocks lie in window_mask: nothing needs reading back, and the
// change costs at most one copy of the entering page.
void replace_page(uint8_t* window, const Mask& window_mask, const uint8_t* entering, const Mask& entering_mask);

}  // namespace platform::page_blocks
