// The emulator lock: recursive per thread, given up entirely for a sleep,
// and handed to a waiting thread at a poll before the holder goes on.
#include "platform/emulator_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(EmulatorLock, IsRecursiveForItsHolder) {
  EXPECT_FALSE(emulator_lock::held_here());
  {
    emulator_lock::Hold outer;
    emulator_lock::Hold inner;
    EXPECT_TRUE(emulator_lock::held_here());
  }
  EXPECT_FALSE(emulator_lock::held_here());
  emulator_lock::release();  // one too many: nothing happens
  EXPECT_FALSE(emulator_lock::held_here());
}

TEST(EmulatorLock, ReleasedGivesItUpAtAnyDepthAndTakesItBack) {
  emulator_lock::Hold a;
  emulator_lock::Hold b;
  std::atomic<bool> other_had_it{false};
  std::thread other;
  {
    emulator_lock::Released released;
    EXPECT_FALSE(emulator_lock::held_here());
    other = std::thread([&] {
      emulator_lock::Hold theirs;
      other_had_it = true;
    });
    other.join();
  }
  EXPECT_TRUE(other_had_it);
  EXPECT_TRUE(emulator_lock::held_here());
  emulator_lock::release();
  EXPECT_TRUE(emulator_lock::held_here()) << "both levels came back";
  emulator_lock::acquire();
}

TEST(EmulatorLock, AWaiterGetsItsTurnBeforeTheHolderGoesOn) {
  emulator_lock::Hold running;
  std::atomic<int> turns{0};
  std::atomic<bool> started{false};
  std::thread other([&] {
    started = true;
    for (int i = 0; i < 20; ++i) {
      emulator_lock::Hold theirs;
      ++turns;
    }
  });
  while (!started) std::this_thread::yield();
  std::this_thread::sleep_for(5ms);  // let it block on the lock
  // Each offer lets exactly the waiting thread in; nothing is starved.
  for (int i = 0; i < 20 && turns < 20; ++i) {
    int before = turns;
    auto deadline = std::chrono::steady_clock::now() + 2s;
    while (turns == before && std::chrono::steady_clock::now() < deadline) emulator_lock::let_waiting_in();
    EXPECT_GT(turns, before);
  }
  other.join();
  EXPECT_EQ(turns, 20);
  EXPECT_TRUE(emulator_lock::held_here());
}

TEST(EmulatorLock, OfferingWithNobodyWaitingOrWithoutTheLockDoesNothing) {
  emulator_lock::let_waiting_in();
  EXPECT_FALSE(emulator_lock::held_here());
  emulator_lock::Hold running;
  emulator_lock::let_waiting_in();
  EXPECT_TRUE(emulator_lock::held_here());
}

}  // namespace
}  // namespace platform
