// The puzzles' random draws chosen by the test: each draw takes the next
// value given, and `then` once they are used up.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "game/screens/puzzles.h"

namespace test_support {

inline void give_puzzle_draws(const std::vector<int>& values, int then = 0) {
  auto left = std::make_shared<std::deque<int>>(values.begin(), values.end());
  game::puzzle_random = [left, then](int n) {
    int v = then;
    if (!left->empty()) {
      v = left->front();
      left->pop_front();
    }
    EXPECT_LT(v, n) << "a draw the generator could never give";
    return v;
  };
}

}  // namespace test_support
