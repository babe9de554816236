#include "platform/machine.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/cpu.h"
#include "platform/emulator_lock.h"
#include "platform/vga.h"

namespace platform {

const char* Stop::what() const noexcept {
  switch (reason) {
    case StopReason::window_closed: return "window closed";
    case StopReason::script_exhausted: return "input script exhausted";
    case StopReason::budget_exhausted: return "virtual time budget exhausted";
    case StopReason::no_frames: return "no frame shown while input came (KAVOST_HANG_MS)";
  }
  return "stopped";
}

namespace machine {
namespace {

std::unique_ptr<Backend> g_backend;
std::vector<TimedDevice*> g_devices;
bool g_stopping = false;
StopReason g_reason = StopReason::window_closed;
int g_depth = 0;  // guards against re-entering delivery from inside a handler

// While the sound output delivers the timed devices (SDL with an audio
// device), the main thread's waits only sleep; the handlers see the time of
// their event instead of the wall clock.
std::atomic<bool> g_sound_delivers{false};
constexpr uint64_t no_event_time = UINT64_MAX;
std::atomic<uint64_t> g_event_time{no_event_time};
thread_local bool t_sound_side = false;

uint64_t next_device_event() {
  uint64_t next = UINT64_MAX;
  for (auto* d : g_devices) next = std::min(next, d->next_event_ns());
  return next;
}

// The device whose event comes first, and its time.
TimedDevice* earliest_device(uint64_t& t) {
  TimedDevice* first = nullptr;
  t = UINT64_MAX;
  for (auto* d : g_devices) {
    uint64_t e = d->next_event_ns();
    if (e < t) { t = e; first = d; }
  }
  return first;
}

struct DeliveryGuard {
  DeliveryGuard() { ++g_depth; }
  ~DeliveryGuard() { --g_depth; }
};

// Fires every device event due by now, in time order.
void deliver_due() {
  if (g_depth > 0) return;
  DeliveryGuard guard;
  for (;;) {
    uint64_t now = g_backend->now_ns();
    uint64_t t;
    TimedDevice* first = earliest_device(t);
    if (!first || t > now) break;
    first->fire(t);
  }
}

uint64_t next_event_on_main() { return g_sound_delivers ? UINT64_MAX : next_device_event(); }

// Time passes with the lock given up while the sound output delivers, so
// that it can get in.
void pass_time_to(uint64_t t) {
  if (!g_sound_delivers) return g_backend->pass_time_to(t);
  emulator_lock::Released released;
  g_backend->pass_time_to(t);
}

// Moves time to target in steps that end at each device event and each due input.
void advance_to(uint64_t target, PollKind kind) {
  for (;;) {
    uint64_t now = g_backend->now_ns();
    if (now >= target) break;
    uint64_t step = std::min({target, next_event_on_main(), g_backend->next_due_ns()});
    if (step <= now) step = now;
    pass_time_to(std::max(step, now));
    if (!g_sound_delivers) deliver_due();
    g_backend->service(kind);
    if (g_backend->now_ns() == now && step == now) {
      // Something is due right now and was handled; move on towards the target.
      g_backend->pass_time_to(std::min(target, now + 1));
    }
  }
  if (!g_sound_delivers) deliver_due();
}

}  // namespace

void install_backend(std::unique_ptr<Backend> backend) { g_backend = std::move(backend); }
Backend& backend() { return *g_backend; }
bool has_backend() { return g_backend != nullptr; }
void remove_backend() { g_backend.reset(); }

void add_timed_device(TimedDevice* dev) {
  if (std::find(g_devices.begin(), g_devices.end(), dev) == g_devices.end()) g_devices.push_back(dev);
}
void remove_timed_device(TimedDevice* dev) {
  g_devices.erase(std::remove(g_devices.begin(), g_devices.end(), dev), g_devices.end());
}

uint64_t now_ns() {
  uint64_t event = g_event_time.load(std::memory_order_relaxed);
  if (event != no_event_time) return event;
  return g_backend ? g_backend->now_ns() : 0;
}

void poll(PollKind kind) {
  if (!g_backend) return;
  g_backend->charge(kind == PollKind::port ? port_cost_ns : poll_cost_ns);
  if (t_sound_side || g_depth > 0 || cpu::in_handler()) return;
  // A point where a real PC could be interrupted: the sound output may
  // render now, even in a cli section (it delivers nothing then).
  emulator_lock::let_waiting_in();
  // Inside a handler or with interrupts off, time passes but nothing else may happen.
  if (!cpu::interrupts_enabled()) return;
  if (!g_sound_delivers) deliver_due();
  if (!g_stopping) g_backend->service(kind);
}

void wait_until(uint64_t t_ns) {
  if (!g_backend || g_stopping || t_sound_side) return;
  advance_to(t_ns, PollKind::wait);
}

void wait_ns(uint64_t ns) {
  if (!g_backend || g_stopping) return;
  wait_until(g_backend->now_ns() + ns);
}

void show_stage() {
  if (!g_backend || g_stopping || t_sound_side || !g_backend->shows_stages()) return;
  wait_ns(vga::refresh_ns);
}

void idle() {
  if (!g_backend || g_stopping || t_sound_side) return;
  uint64_t now = g_backend->now_ns();
  // At most a millisecond, so that a window stays responsive.
  uint64_t target = std::min({next_event_on_main(), g_backend->next_due_ns(), now + 1000000});
  advance_to(std::max(target, now + poll_cost_ns), PollKind::wait);
}

uint64_t next_event_ns() { return next_device_event(); }

void set_sound_delivers(bool on) { g_sound_delivers = on; }
bool sound_delivers() { return g_sound_delivers; }

void deliver_until(uint64_t t_ns) {
  if (g_depth > 0) return;
  DeliveryGuard guard;
  for (;;) {
    uint64_t t;
    TimedDevice* first = earliest_device(t);
    if (!first || t > t_ns) break;
    g_event_time.store(t, std::memory_order_relaxed);
    first->fire(t);
  }
  g_event_time.store(no_event_time, std::memory_order_relaxed);
}

SoundSide::SoundSide() : was_(t_sound_side) { t_sound_side = true; }
SoundSide::~SoundSide() { t_sound_side = was_; }

bool stopping() { return g_stopping; }
void set_stopping(StopReason reason) {
  if (!g_stopping) g_reason = reason;
  g_stopping = true;
}
StopReason stop_reason() { return g_reason; }
void reset_for_tests() {
  g_stopping = false;
  g_reason = StopReason::window_closed;
}

void stop(StopReason reason) {
  set_stopping(reason);
  throw Stop(reason);
}

int exit_status_for(int program_code) {
  if (!g_stopping) return program_code;
  switch (g_reason) {
    case StopReason::script_exhausted: return 3;
    case StopReason::budget_exhausted: return 4;
    case StopReason::no_frames: return 5;
    case StopReason::window_closed: return program_code;
  }
  return program_code;
}

}  // namespace machine
}  // namespace platform
