// The 64-byte blocks of a page that hold anything: the masks must be exact,
// since a block left out of one is taken to be all zeros.
#include <gtest/gtest.h>

#include <vector>

#include "platform/page_blocks.h"

namespace platform::page_blocks {
namespace {

struct Case {
  const char* label;
  std::vector<uint32_t> set;  // offsets that hold a byte other than 0
};

const std::vector<Case> cases = {
    {"empty", {}},
    {"first byte", {0}},
    {"last byte of a block", {63}},
    {"first byte of the next block", {64}},
    {"across a mask word", {64 * 64 - 1, 64 * 64}},
    {"last byte", {page_bytes - 1}},
    {"scattered", {5, 700, 4096, 9999, 16000}},
};

std::vector<uint8_t> page_with(const Case& c, uint8_t value) {
  std::vector<uint8_t> p(page_bytes, 0);
  for (uint32_t at : c.set) p[at] = value;
  return p;
}

Mask mask_of(const Case& c) {
  Mask m;
  for (uint32_t at : c.set) m.set(at / block_bytes);
  return m;
}

TEST(PageBlocks, MasksNameExactlyTheBlocksThatHoldAnything) {
  for (const auto& c : cases) {
    // 0x80 alone: a test on the top bit or the low bits alone would miss it.
    for (uint8_t value : {uint8_t(1), uint8_t(0x80), uint8_t(0xFF)}) {
      std::vector<uint8_t> page = page_with(c, value);
      EXPECT_EQ(filled(page.data()), mask_of(c)) << c.label << " " << int(value);
      std::vector<uint8_t> copied(page_bytes, 0x5A);
      EXPECT_EQ(copy_page(copied.data(), page.data()), mask_of(c)) << c.label << " " << int(value);
      EXPECT_EQ(copied, page) << c.label;
    }
  }
}

TEST(PageBlocks, CopyAndClearTouchTheirBlocksOnly) {
  for (const auto& c : cases) {
    std::vector<uint8_t> from(page_bytes, 0x11), to(page_bytes, 0x22), cleared(page_bytes, 0x33);
    copy(to.data(), from.data(), mask_of(c));
    clear(cleared.data(), mask_of(c));
    for (uint32_t i = 0; i < page_bytes; ++i) {
      bool in = mask_of(c).has(i / block_bytes);
      ASSERT_EQ(to[i], in ? 0x11 : 0x22) << c.label << " at " << i;
      ASSERT_EQ(cleared[i], in ? 0 : 0x33) << c.label << " at " << i;
    }
  }
}

}  // namespace
}  // namespace platform::page_blocks
