#include "platform/cpu.h"

#include <array>
#include <mutex>
#include <vector>

#include "platform/machine.h"
#include "platform/settings.h"

namespace platform::cpu {
namespace {

std::recursive_mutex g_lock;
thread_local int g_held = 0;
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

void disable_interrupts() {
  g_lock.lock();
  ++g_held;
}

void enable_interrupts() {
  if (g_held == 0) return;
  --g_held;
  bool now_enabled = g_held == 0;
  g_lock.unlock();
  if (now_enabled && g_enable_hook) g_enable_hook();
}

bool interrupts_enabled() { return g_held == 0; }

Handler get_vector(uint8_t vector) { return g_vectors[vector]; }
void set_vector(uint8_t vector, Handler handler) {
  InterruptsOff off;
  g_vectors[vector] = handler;
}

void raise_interrupt(uint8_t vector) {
  InterruptsOff off;
  if (Handler h = g_vectors[vector]) h();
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

}  // namespace platform::cpu
