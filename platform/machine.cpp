#include "platform/machine.h"

#include <algorithm>
#include <vector>

#include "platform/cpu.h"

namespace platform {

const char* Stop::what() const noexcept {
  switch (reason) {
    case StopReason::window_closed: return "window closed";
    case StopReason::script_exhausted: return "input script exhausted";
    case StopReason::budget_exhausted: return "virtual time budget exhausted";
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

uint64_t next_device_event() {
  uint64_t next = UINT64_MAX;
  for (auto* d : g_devices) next = std::min(next, d->next_event_ns());
  return next;
}

// Fires every device event due by now, in time order.
struct DeliveryGuard {
  DeliveryGuard() { ++g_depth; }
  ~DeliveryGuard() { --g_depth; }
};

void deliver_due() {
  if (g_depth > 0) return;
  DeliveryGuard guard;
  for (;;) {
    uint64_t now = g_backend->now_ns();
    TimedDevice* first = nullptr;
    uint64_t t = UINT64_MAX;
    for (auto* d : g_devices) {
      uint64_t e = d->next_event_ns();
      if (e < t) { t = e; first = d; }
    }
    if (!first || t > now) break;
    first->fire(t);
  }
}

// Moves time to target in steps that end at each device event and each due input.
void advance_to(uint64_t target, PollKind kind) {
  for (;;) {
    uint64_t now = g_backend->now_ns();
    if (now >= target) break;
    uint64_t step = std::min({target, next_device_event(), g_backend->next_due_ns()});
    if (step <= now) step = now;
    g_backend->pass_time_to(std::max(step, now));
    deliver_due();
    g_backend->service(kind);
    if (g_backend->now_ns() == now && step == now) {
      // Something is due right now and was handled; move on towards the target.
      g_backend->pass_time_to(std::min(target, now + 1));
    }
  }
  deliver_due();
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

uint64_t now_ns() { return g_backend ? g_backend->now_ns() : 0; }

void poll(PollKind kind) {
  if (!g_backend) return;
  g_backend->charge(kind == PollKind::port ? port_cost_ns : poll_cost_ns);
  // Inside a handler or with interrupts off, time passes but nothing else may happen.
  if (g_depth > 0 || !cpu::interrupts_enabled()) return;
  deliver_due();
  if (!g_stopping) g_backend->service(kind);
}

void wait_until(uint64_t t_ns) {
  if (!g_backend || g_stopping) return;
  advance_to(t_ns, PollKind::wait);
}

void wait_ns(uint64_t ns) {
  if (!g_backend || g_stopping) return;
  wait_until(g_backend->now_ns() + ns);
}

void idle() {
  if (!g_backend || g_stopping) return;
  uint64_t now = g_backend->now_ns();
  // At most a millisecond, so that a window stays responsive.
  uint64_t target = std::min({next_device_event(), g_backend->next_due_ns(), now + 1000000});
  advance_to(std::max(target, now + poll_cost_ns), PollKind::wait);
}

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
    case StopReason::window_closed: return program_code;
  }
  return program_code;
}

}  // namespace machine
}  // namespace platform
