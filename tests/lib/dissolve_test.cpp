#include "lib/dissolve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/vga.h"
#include "support/test_backend.h"

namespace {

using lib::ScreenBufferId;

std::vector<uint8_t> snapshot(uint16_t seg) {
  const uint8_t* p = lib::surface_base(seg);
  return std::vector<uint8_t>(p, p + 0x10000);
}
std::vector<uint8_t> screen() { return snapshot(platform::mem::vga_segment); }
uint16_t buffer_seg(int n) { return lib::surface_segment(ScreenBufferId(n)); }

// Every byte of the 64 KB segment gets a value that says where it is, never 0
// unless asked for, so a copy shows which pixel it came from.
void paint(uint16_t seg, uint8_t salt, bool with_zeros = false) {
  for (uint32_t i = 0; i < 0x10000; ++i) {
    uint8_t v = uint8_t((i * 7 + salt) % 255 + 1);
    if (with_zeros && i % 5 == 0) v = 0;
    lib::write_pixel(seg, uint16_t(i), v);
  }
}

class DissolveTest : public test_support::MachineTest {};

TEST(DissolveOrder, BeginsAsItMustAndCoversEveryOffsetOnceInAPeriod) {
  const std::vector<uint16_t> first = {87, 1566, 26709, 60924, 52755, 44954, 43409, 17144};
  uint16_t b = 0;
  for (uint16_t expected : first) {
    b = lib::next_dissolve_offset(b);
    EXPECT_EQ(b, expected);
  }
  // One period: 64001 accepted offsets, 0 to 64000 each once, 0 the last.
  std::vector<int> seen(64001, 0);
  b = 0;
  for (int i = 0; i < 64001; ++i) {
    b = lib::next_dissolve_offset(b);
    ASSERT_LE(b, 64000);
    ++seen[b];
  }
  EXPECT_EQ(b, 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 64001);
}

TEST_F(DissolveTest, WholeDissolveMakesTheScreenItsSourceAndLeavesTheHiddenTailAlone) {
  paint(buffer_seg(3), 11);
  paint(platform::mem::vga_segment, 99);
  const auto before = screen();
  const auto source = snapshot(buffer_seg(3));
  lib::select_target(2);
  lib::dissolve_to_screen(3);
  const auto after = screen();
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + 64000, source.begin()));
  EXPECT_TRUE(std::equal(after.begin() + 64000, after.end(), before.begin() + 64000));
  EXPECT_EQ(lib::target_seg, platform::mem::vga_segment);
  // Headless runs see no stages: the dissolve takes no time.
  EXPECT_EQ(backend->clock_ns, 0u);
}

struct RectCase {
  const char* name;
  int skip_zero;
  bool zeros_kept;  // the screen keeps its pixel where the source is 0
};

class DissolveRectTest : public DissolveTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(DissolveRectTest, ChangesExactlyTheRectangleAtItsPlace) {
  const RectCase& c = GetParam();
  paint(buffer_seg(5), 3, true);
  paint(platform::mem::vga_segment, 200);
  const auto before = screen();
  const auto source = snapshot(buffer_seg(5));
  lib::dissolve_rect(5, 0, 0, 176, 120, 32, 0, c.skip_zero);
  const auto after = screen();
  for (int off = 0; off < 0x10000; ++off) {
    const int x = off % 320, y = off / 320;
    const bool inside = off < 64000 && x >= 32 && x <= 208 && y <= 120;
    if (!inside) {
      ASSERT_EQ(after[size_t(off)], before[size_t(off)]) << "outside at " << x << "," << y;
      continue;
    }
    const uint8_t src = source[size_t(y * 320 + (x - 32))];
    const uint8_t expected = (src == 0 && c.zeros_kept) ? before[size_t(off)] : src;
    ASSERT_EQ(after[size_t(off)], expected) << "inside at " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(SkipZero, DissolveRectTest,
                         ::testing::Values(RectCase{"copied", 0, false}, RectCase{"skipped", 1, true},
                                           RectCase{"only_the_low_byte_counts", 0x100, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(DissolveTest, RectanglePlacedPastTheEndWrapsInsideTheScreen) {
  paint(buffer_seg(1), 5);
  const auto source = snapshot(buffer_seg(1));
  // Rows 0..9 placed at row 195: the last five rows run past 64000 and wrap.
  lib::dissolve_rect(1, 0, 0, 319, 9, 0, 195, 0);
  const auto after = screen();
  for (int row = 0; row < 10; ++row)
    for (int x = 0; x < 320; ++x) {
      const uint16_t to = uint16_t((195 + row) * 320 + x);
      ASSERT_EQ(after[to], source[size_t(row * 320 + x)]);
    }
}

// A window's backend: it wants the stages and looks at the screen at each.
class StagedBackend : public test_support::TestBackend {
 public:
  bool shows_stages() override { return true; }
  void pass_time_to(uint64_t t_ns) override {
    if (t_ns > clock_ns) {
      stages.push_back(screen());
      clock_ns = t_ns;
    }
  }
  std::vector<std::vector<uint8_t>> stages;
};

TEST_F(DissolveTest, AWindowSeesTheDissolveInStagesInItsOrder) {
  auto staged = std::make_unique<StagedBackend>();
  StagedBackend* seen = staged.get();
  platform::machine::install_backend(std::move(staged));
  paint(buffer_seg(2), 17);
  std::fill_n(lib::surface_base(platform::mem::vga_segment), 0x10000, uint8_t(0));
  lib::dissolve_to_screen(2);

  ASSERT_GE(seen->stages.size(), 4u);
  ASSERT_LE(seen->stages.size(), 20u);
  // The first stage shows exactly the first offsets of the order, nothing else.
  const auto& first = seen->stages.front();
  std::set<int> copied;
  for (int off = 0; off < 64000; ++off)
    if (first[size_t(off)] != 0) copied.insert(off);
  std::set<int> expected;
  uint16_t b = 0;
  while (expected.size() < copied.size()) {
    b = lib::next_dissolve_offset(b);
    expected.insert(b);
  }
  EXPECT_EQ(copied, expected);
  EXPECT_GT(copied.size(), 1000u);
  EXPECT_LT(copied.size(), 32000u);
  // Each stage shows more than the one before; the last the whole picture.
  for (size_t i = 1; i < seen->stages.size(); ++i) {
    auto count = [](const std::vector<uint8_t>& s) { return std::count(s.begin(), s.begin() + 64000, 0); };
    EXPECT_LE(count(seen->stages[i]), count(seen->stages[i - 1]));
  }
  EXPECT_TRUE(std::equal(seen->stages.back().begin(), seen->stages.back().begin() + 64000,
                         lib::surface_base(buffer_seg(2))));
}

class FadeTest : public DissolveTest {
 protected:
  // Loads the palette into the DAC and returns how many DAC loads the fade made.
  uint64_t fade() {
    lib::apply_palette();
    // Entry 255 shows a colour of its own, not the loaded one: the fade must not touch it.
    const uint8_t own[3] = {1, 2, 3};
    platform::vga::load_dac_block(255, 1, own);
    const uint64_t version = platform::vga::dac_version();
    lib::fade_out();
    return platform::vga::dac_version() - version;
  }
};

TEST_F(FadeTest, TakesAsManyStepsAsTheLargestComponentAndEndsBlackButEntry255) {
  lib::palette_loaded.fill(0);
  lib::palette_loaded[3 * 7 + 1] = 40;   // entry 7 green, the largest
  lib::palette_loaded[3 * 9 + 2] = 10;   // entry 9 blue
  lib::palette_loaded[3 * 255 + 0] = 33;  // read for the step count, never written
  lib::palette_loaded[3 * 255 + 2] = 30;
  const lib::Palette loaded = lib::palette_loaded;

  EXPECT_EQ(fade(), 40u);
  // A retrace waited for each step.
  EXPECT_GE(backend->clock_ns, 39 * platform::vga::refresh_ns);
  const auto& dac = platform::vga::dac();
  for (int i = 0; i < 255 * 3; ++i) ASSERT_EQ(dac[size_t(i)], 0) << "component " << i;
  EXPECT_EQ(dac[3 * 255 + 0], 1);
  EXPECT_EQ(dac[3 * 255 + 1], 2);
  EXPECT_EQ(dac[3 * 255 + 2], 3);
  EXPECT_EQ(lib::palette_loaded, loaded);
  // The work palette counted down every component to 0 and kept it there.
  EXPECT_EQ(lib::palette_work[3 * 9 + 2], 0);
  EXPECT_EQ(lib::palette_work[3 * 7 + 1], 0);
}

// Notes the DAC each time the fade has loaded it.
class DacWatcher : public test_support::TestBackend {
 public:
  void service(platform::PollKind kind) override {
    TestBackend::service(kind);
    if (platform::vga::dac_version() != version) {
      version = platform::vga::dac_version();
      loads.push_back(platform::vga::dac());
    }
  }
  uint64_t version = 0;
  std::vector<std::array<uint8_t, 768>> loads;
};

TEST_F(FadeTest, AComponentReachesZeroAtItsOwnStepAndStays) {
  lib::palette_loaded.fill(0);
  lib::palette_loaded[0] = 20;  // entry 0 red
  lib::palette_loaded[4] = 10;  // entry 1 green
  lib::apply_palette();
  auto watcher = std::make_unique<DacWatcher>();
  DacWatcher* seen = watcher.get();
  watcher->version = platform::vga::dac_version();
  platform::machine::install_backend(std::move(watcher));
  lib::fade_out();
  ASSERT_EQ(seen->loads.size(), 20u);
  for (size_t step = 1; step <= 20; ++step) {
    EXPECT_EQ(seen->loads[step - 1][0], 20 - step) << "step " << step;
    EXPECT_EQ(seen->loads[step - 1][4], step >= 10 ? 0u : 10 - step) << "step " << step;
  }
}

TEST_F(FadeTest, AnAllBlackPaletteMakesNoDacCall) {
  lib::palette_loaded.fill(0);
  EXPECT_EQ(fade(), 0u);
  EXPECT_EQ(backend->clock_ns, 0u);
}

}  // namespace
