// Mapping a page of expanded memory: the page already in the window, and
// two pages taking turns in it, each as a ratio to one 16 KB copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_machine.h"
#include "bench/bench_ratio.h"
#include "lib/ems_store.h"
#include "platform/ems.h"
#include "platform/memory.h"

namespace {

// One 16 KB copy into one target from two sources in turn, as two pages
// taking turns in a window are copied (the same bytes in the caches).
double page_copy_ns() {
  constexpr size_t page = platform::ems::page_bytes;
  std::vector<uint8_t> bytes(4 * page, 1);
  bool second = false;
  return bench::best_ns([&] {
    second = !second;
    std::memcpy(bytes.data() + 3 * page, bytes.data() + (second ? page : 0), page);
    benchmark::ClobberMemory();
  });
}

void BM_EmsMapSamePage(benchmark::State& state) {
  bench::power_on();
  lib::ems_init();
  double floor_ns = page_copy_ns();
  auto loop_start = bench::Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(lib::ems_map_page(5, 0));
  bench::report_ratio(state, "x_page_copy", loop_start, floor_ns, page_copy_ns);
  bench::power_off();
}
BENCHMARK(BM_EmsMapSamePage);

// Two pages taking turns in window 0: empty ones (range 0) or ones full of
// bytes other than 0 (range 1). With range(1) == 1 every turn first writes a
// byte through the window, so that the leaving page takes back what changed.
void BM_EmsMapPagesInTurn(benchmark::State& state) {
  bench::power_on();
  lib::ems_init();
  const bool full = state.range(0) != 0, writing = state.range(1) != 0;
  if (full) {
    std::vector<uint8_t> bytes(platform::ems::page_bytes, 0x5A);
    lib::ems_load_bytes(5, 0, bytes);
    lib::ems_load_bytes(6, 0, bytes);
  }
  double floor_ns = page_copy_ns();
  int page = 5;
  auto loop_start = bench::Clock::now();
  for (auto _ : state) {
    page = page == 5 ? 6 : 5;
    if (writing) platform::mem::poke(platform::ems::frame_segment, 100, uint8_t(page));
    benchmark::DoNotOptimize(lib::ems_map_page(page, 0));
  }
  bench::report_ratio(state, "x_page_copy", loop_start, floor_ns, page_copy_ns);
  bench::power_off();
}
BENCHMARK(BM_EmsMapPagesInTurn)->ArgNames({"full", "written"})->Args({0, 0})->Args({1, 0})->Args({1, 1});

}  // namespace
