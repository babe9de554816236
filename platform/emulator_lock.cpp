/*
 * Hands one lock between threads through a flag, g_busy, guarded by a mutex that is held only
 * briefly. Nesting is counted per thread in t_depth, and g_turns lets a thread that yields see
 * that another has had the lock.
 */
#include "platform/emulator_lock.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform::emulator_lock {
namespace {

std::mutex g_mutex;
std::condition_variable g_changed;
bool g_busy = false;            // some thread holds the lock
uint64_t g_turns = 0;           // acquisitions so far
std::atomic<int> g_waiting{0};  // threads blocked in take()
thread_local int t_depth = 0;

void take(std::unique_lock<std::mutex>& l) {
  g_waiting.fetch_add(1);
  g_changed.wait(l, [] { return !g_busy; });
  g_waiting.fetch_sub(1);
  g_busy = true;
  ++g_turns;
}

void give_up() {
  {
    std::lock_guard<std::mutex> l(g_mutex);
    g_busy = false;
  }
  g_changed.notify_all();
}

}  // namespace

void acquire() {
  if (t_depth > 0) {
    ++t_depth;
    return;
  }
  std::unique_lock<std::mutex> l(g_mutex);
  take(l);
  t_depth = 1;
}

void release() {
  if (t_depth == 0) return;
  if (--t_depth > 0) return;
  give_up();
}

bool held_here() { return t_depth > 0; }

void let_waiting_in() {
  if (t_depth == 0 || g_waiting.load(std::memory_order_relaxed) == 0) return;
  uint64_t turn;
  {
    std::lock_guard<std::mutex> l(g_mutex);
    // t_depth stays as it is, since this thread returns only after retaking the lock.
    g_busy = false;
    turn = g_turns;
  }
  g_changed.notify_all();
  std::unique_lock<std::mutex> l(g_mutex);
  // Plain re-locking would usually win the race against the woken waiter.
  g_changed.wait(l, [&] { return !g_busy && (g_turns != turn || g_waiting.load() == 0); });
  g_busy = true;
  ++g_turns;
}

Released::Released() : depth_(t_depth) {
  if (depth_ == 0) return;
  t_depth = 0;
  give_up();
}

Released::~Released() {
  if (depth_ == 0) return;
  // Acquisitions made inside the scope must be released by now, or take would wait on this very
  // thread.
  std::unique_lock<std::mutex> l(g_mutex);
  take(l);
  t_depth = depth_;
}

}  // namespace platform::emulator_lock
