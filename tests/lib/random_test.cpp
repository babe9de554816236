/*
 * Checks the generator's range, its edge arguments and its repeatability from a seed, which is
 * global state that each test sets first.
 */
#include <gtest/gtest.h>

#include "lib/random.h"

namespace {

TEST(Random, StaysInsideItsRangeForEveryBound) {
  lib::seed_random(12345);
  for (int n : {1, 2, 3, 14, 100, 32767, 32768, 70000}) {
    // lo starts above and hi below every legal result, so the first draw replaces both.
    int lo = n, hi = -1;
    for (int i = 0; i < 20000; ++i) {
      int v = lib::random_below(n);
      ASSERT_GE(v, 0) << n;
      ASSERT_LT(v, n) << n;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // 20000 draws cannot cover 32767 values, so full coverage is asked only of small ranges.
    if (n <= 100) {
      EXPECT_EQ(lo, 0) << n;
      EXPECT_EQ(hi, n - 1) << "every value of a small range comes up, n " << n;
    }
  }
  EXPECT_EQ(lib::random_below(0), 0);
  EXPECT_EQ(lib::random_below(-5), 0);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  std::vector<int> a, b;
  lib::seed_random(7);
  for (int i = 0; i < 50; ++i) a.push_back(lib::random15());
  lib::seed_random(7);
  for (int i = 0; i < 50; ++i) b.push_back(lib::random15());
  EXPECT_EQ(a, b);
  lib::seed_random(8);
  EXPECT_NE(lib::random15(), a[0]);
  for (int v : a) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, lib::random_max);
  }
}

}  // namespace
