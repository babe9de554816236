#include "platform/cpu.h"

#include <array>
#include <atomic>
#include <vector>

#include "platform/emulator_lock.h"
#include "platform/machine.h"
#include "platform/settings.h"

namespace platform::cpu {
namespace {

// The interrupt flag: how many cli sections are open. One count for the
// machine, not per thread: the sound side must see the program's cli.
std::atomic<int> g_disabled{0};
std::atomic<int> g_handlers{0};  // handlers running now (nested)
std::array<Handler, 256> g_vectors{};
void (*g_enable_hook)() = nullptr;

struct PortRange {
  uint16_t first, last;
  PortDevice* device;
};
std::vector<PortRange> g_ports;

PortDevice* device_at(uint16_t port) {
  for (auto& r : g_ports)
    if (port >= r.first && port <= r.last) return r.device;
  return nullptr;
}

}  // namespace

// Interrupts off also holds the emulator lock, so that no other thread runs
// the PC meanwhile (except where the holder lets it in at a poll).
void disable_interrupts() {
  emulator_lock::acquire();
  g_disabled.fetch_add(1, std::memory_order_relaxed);
}

void enable_interrupts() {
  if (!emulator_lock::held_here() || g_disabled.load(std::memory_order_relaxed) == 0) return;
  bool now_enabled = g_disabled.fetch_sub(1, std::memory_order_relaxed) == 1;
  if (now_enabled && g_enable_hook) g_enable_hook();
  emulator_lock::release();
}

bool interrupts_enabled() { return g_disabled.load(std::memory_order_relaxed) == 0; }

bool in_handler() { return g_handlers.load(std::memory_order_relaxed) > 0; }

void spin(uint32_t iterations) {
  if (machine::has_backend()) machine::backend().charge(uint64_t(iterations) * loop_iteration_ns);
}

Handler get_vector(uint8_t vector) { return g_vectors[vector]; }
void set_vector(uint8_t vector, Handler handler) {
  InterruptsOff off;
  g_vectors[vector] = handler;
}

void raise_interrupt(uint8_t vector) {
  InterruptsOff off;
  Handler h = g_vectors[vector];
  if (!h) return;
  g_handlers.fetch_add(1, std::memory_order_relaxed);
  h();
  g_handlers.fetch_sub(1, std::memory_order_relaxed);
}

uint8_t inp(uint16_t port) {
  machine::poll(PollKind::port);
  if (auto* d = device_at(port)) return d->in(port);
  return 0xFF;  // an empty bus reads all ones
}

void outp(uint16_t port, uint8_t value) {
  machine::poll(PollKind::port);
  if (auto* d = device_at(port)) d->out(port, value);
}

uint16_t inpw(uint16_t port) { return uint16_t(inp(port) | (inp(uint16_t(port + 1)) << 8)); }
void outpw(uint16_t port, uint16_t value) {
  outp(port, uint8_t(value & 0xFF));
  outp(uint16_t(port + 1), uint8_t(value >> 8));
}

void attach_ports(uint16_t first, uint16_t last, PortDevice* device) {
  for (const auto& r : g_ports)
    if (r.first == first && r.last == last && r.device == device) return;  // powered on again
  g_ports.push_back({first, last, device});
}
void detach_ports(PortDevice* device) {
  std::erase_if(g_ports, [&](const PortRange& r) { return r.device == device; });
}

int processor_class() { return settings().cpu_class; }

void set_enable_hook(void (*hook)()) { g_enable_hook = hook; }

void clear_vectors() {
  InterruptsOff off;
  g_vectors.fill(nullptr);
}

}  // namespace platform::cpu
