// Ratios to a floor timed in the same run, so that the output says whether
// a goal is met whatever the machine: a counter whose value is the
// benchmark's time per iteration divided by the floor's.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

// Nanoseconds of f(), the best of several batches (the least disturbed).
template <typename F>
double best_ns(F&& f, int rounds = 2000, int batches = 7) {
  double best = 1e300;
  for (int b = 0; b < batches; ++b) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) f();
    std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / rounds);
  }
  return best;
}

// The buffer traffic a frame cannot avoid: two 64,000-byte copies (a buffer
// onto another, then onto the screen). Timed before and after a benchmark's
// loop, the better of the two counting, so that a busy moment of the
// machine weighs less.
inline double two_screen_copies_ns() {
  std::vector<uint8_t> a(64000, 1), b(64000, 2), c(64000, 3);  // 64,016 bytes apart: no 4 KB aliasing
  return best_ns([&] {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::ClobberMemory();
    std::memcpy(c.data(), b.data(), b.size());
    benchmark::ClobberMemory();
  });
}

using Clock = std::chrono::steady_clock;

// Nanoseconds an iteration took since loop_start (taken right before the loop).
inline double per_iteration_ns(const benchmark::State& state, Clock::time_point loop_start) {
  std::chrono::duration<double, std::nano> took = Clock::now() - loop_start;
  return took.count() / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// Shows the time an iteration took over the floor as the counter name; the
// floor is timed once more now.
template <typename Floor>
void report_ratio(benchmark::State& state, const char* name, Clock::time_point loop_start, double floor_ns,
                  Floor&& floor) {
  double iteration_ns = per_iteration_ns(state, loop_start);
  state.counters[name] = iteration_ns / std::min(floor_ns, floor());
}

}  // namespace bench
