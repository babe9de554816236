// Mapping a page of expanded memory: the page already in the window, and
// two pages taking turns in it, each as a ratio to one 16 KB copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_machine.h"
#include "bench/bench_ratio.h"
#include "lib/ems_store.h"
#include "platform/ems.h"

namespace {

double page_copy_ns() {
  // Source and target not at the same place in their 4 KB pages, which would slow the copy.
  constexpr size_t page = platform::ems::page_bytes;
  std::vector<uint8_t> bytes(3 * page, 1);
  return bench::best_ns([&] {
    std::memcpy(bytes.data() + page + 2048, bytes.data(), page);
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

void BM_EmsMapPagesInTurn(benchmark::State& state) {
  bench::power_on();
  lib::ems_init();
  double floor_ns = page_copy_ns();
  int page = 5;
  auto loop_start = bench::Clock::now();
  for (auto _ : state) {
    page = page == 5 ? 6 : 5;
    benchmark::DoNotOptimize(lib::ems_map_page(page, 0));
  }
  bench::report_ratio(state, "x_page_copy", loop_start, floor_ns, page_copy_ns);
  bench::power_off();
}
BENCHMARK(BM_EmsMapPagesInTurn);

}  // namespace
