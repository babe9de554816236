// The FM chip's sound: one second of a busy chip (nine voices and the drums
// sounding, vibrato and tremolo on) through the emulator core, the
// resampling to the output rate and the mixer, against the bare core.
#include <adplug/nemuopl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "bench/bench_ratio.h"
#include "platform/audio.h"
#include "platform/fm_chip.h"

namespace {

// A bright instrument with feedback, on every channel, then every drum.
void key_everything() {
  namespace fm = platform::fm_chip;
  const uint8_t modulators[9] = {0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12};
  fm::write_register(0x01, 0x20);
  fm::write_register(0xBD, 0xC0);  // deep tremolo and vibrato
  for (int c = 0; c < 9; ++c) {
    uint8_t mod = modulators[c], car = uint8_t(mod + 3);
    const uint8_t regs[][2] = {{0x20, 0xE1}, {0x40, 0x18}, {0x60, 0xF4}, {0x80, 0x47}, {0xE0, 0x02}};
    for (auto [base, value] : regs) {
      fm::write_register(uint8_t(base + mod), value);
      fm::write_register(uint8_t(base + car), uint8_t(base == 0x40 ? 0x04 : value));
    }
    fm::write_register(uint8_t(0xC0 + c), 0x0E);
    fm::write_register(uint8_t(0xA0 + c), uint8_t(0x41 + 16 * c));
    fm::write_register(uint8_t(0xB0 + c), 0x32);
  }
  fm::write_register(0xBD, 0xFF);  // rhythm mode, all five drums struck
}

// The bare chip core given the same writes, rendering the same second at
// its own rate: what the FM path wraps.
double bare_core_second_ns(const std::vector<std::pair<uint8_t, uint8_t>>& writes) {
  CNemuopl core(platform::fm_chip::native_rate_hz);
  for (auto [reg, value] : writes) core.write(reg, value);
  std::vector<int16_t> stereo(2 * 512);
  return bench::best_ns(
      [&] {
        for (int left = platform::fm_chip::native_rate_hz; left > 0; left -= 512) {
          core.update(stereo.data(), std::min(left, 512));
          benchmark::DoNotOptimize(stereo.data());
        }
      },
      3, 5);
}

void BM_FmChipSecond(benchmark::State& state) {
  platform::audio::reset_for_tests();
  platform::fm_chip::install();
  platform::fm_chip::set_synthesis(true);
  std::vector<std::pair<uint8_t, uint8_t>> writes;
  platform::fm_chip::set_write_hook([&](const platform::fm_chip::RegisterWrite& w) { writes.push_back({w.reg, w.value}); });
  key_everything();
  platform::fm_chip::set_write_hook({});
  double core_ns = bare_core_second_ns(writes);
  const size_t frames = size_t(platform::audio::output_rate());
  std::vector<int16_t> out(frames);
  auto loop_start = bench::Clock::now();
  for (auto _ : state) {
    platform::audio::mix(out.data(), frames);
    benchmark::DoNotOptimize(out.data());
  }
  // Seconds of sound per second of work: the real-time factor.
  state.counters["x_realtime"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
  // The bare core's time over the path's for the same second: 1 is as fast as the core.
  state.counters["x_core_speed"] = core_ns / bench::per_iteration_ns(state, loop_start);
  platform::fm_chip::set_synthesis(false);
  platform::fm_chip::uninstall();
}
BENCHMARK(BM_FmChipSecond)->Unit(benchmark::kMillisecond);

}  // namespace
