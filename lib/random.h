// The one random generator of all three programs: 15-bit values, seedable,
// so that "a 15-bit random number x n / 32768" always stays inside 0 .. n-1.
#pragma once
#include <cstdint>

namespace lib {

constexpr int random_max = 32767;

void seed_random(uint32_t seed);
// The seed of a program's start: KAVOST_SEED when set, else the time of day.
void seed_random_at_start();
int random15();  // 0 .. 32767

// a 15-bit random number x n / 32768: 0 .. n-1 for n >= 1 (0 for n <= 0).
int random_below(int n);

}  // namespace lib
