// The 64-byte blocks of a page that hold anything: the masks must be exact,
// since a block left out of one is taken to be all zeros.
#include <gtest/gtest.h>

#include <string>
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

TEST(PageBlocks, ClearTouchesItsBlocksOnly) {
  for (const auto& c : cases) {
    std::vector<uint8_t> cleared(page_bytes, 0x33);
    clear(cleared.data(), mask_of(c));
    for (uint32_t i = 0; i < page_bytes; ++i)
      ASSERT_EQ(cleared[i], mask_of(c).has(i / block_bytes) ? 0 : 0x33) << c.label << " at " << i;
  }
}

// Every page of the table leaves a window, the window written or emptied at
// the places of another, and every page enters: the leaving page keeps what
// the window held, with an exact mask, and the window shows the entering page.
TEST(PageBlocks, ASwitchKeepsTheWindowsBytesAndShowsTheNewPage) {
  for (const auto& leaving_case : cases)
    for (const auto& written : cases)
      for (const auto& entering_case : cases) {
        for (bool page_behind : {true, false}) {
          std::vector<uint8_t> leaving = page_with(leaving_case, 0x40);
          std::vector<uint8_t> window = page_behind ? leaving : std::vector<uint8_t>(page_bytes, 0x99);
          for (size_t k = 0; k < written.set.size(); ++k) window[written.set[k]] = k % 2 ? 0 : 0x81;
          const std::vector<uint8_t> was = window;
          std::vector<uint8_t> entering = page_with(entering_case, 0x07);
          Mask leaving_mask = filled(leaving.data());
          Mask entering_mask = filled(entering.data());
          const std::vector<uint8_t> leaving_before = leaving;
          switch_page(window.data(), page_behind ? leaving.data() : nullptr, page_behind ? &leaving_mask : nullptr,
                      entering.data(), entering_mask);
          std::string label = std::string(leaving_case.label) + " / " + written.label + " / " + entering_case.label;
          ASSERT_EQ(window, entering) << label;
          if (page_behind) {
            ASSERT_EQ(leaving, was) << label;
            ASSERT_EQ(leaving_mask, filled(was.data())) << label;
          } else {
            ASSERT_EQ(leaving, leaving_before) << label;
          }
        }
      }
}

// A window that holds exactly its page: the entering page's runs of blocks
// come in and the window's other blocks are emptied, whatever the two hold.
TEST(PageBlocks, AReplacedWindowShowsTheEnteringPage) {
  std::vector<Case> more = cases;
  more.push_back({"a run to the end", {0, 64, 128, page_bytes - 1}});
  std::vector<uint32_t> all_but_the_tail;
  for (uint32_t at = 0; at < 16000; at += block_bytes) all_but_the_tail.push_back(at + 3);
  more.push_back({"all but the tail", all_but_the_tail});
  std::vector<uint32_t> every_other;
  for (uint32_t at = 0; at < page_bytes; at += 2 * block_bytes) every_other.push_back(at);
  more.push_back({"every other block", every_other});
  for (const auto& held : more)
    for (const auto& entering_case : more) {
      std::vector<uint8_t> window = page_with(held, 0x40);
      std::vector<uint8_t> entering = page_with(entering_case, 0x07);
      replace_page(window.data(), mask_of(held), entering.data(), mask_of(entering_case));
      ASSERT_EQ(window, entering) << held.label << " / " << entering_case.label;
    }
  std::vector<uint8_t> window(page_bytes, 0x40), entering(page_bytes, 0x07);
  replace_page(window.data(), Mask::all(), entering.data(), Mask::all());
  EXPECT_EQ(window, entering) << "full over full";
}

}  // namespace
}  // namespace platform::page_blocks
