#include "platform/pic.h"

#include "platform/cpu.h"

namespace platform::pic {
namespace {

uint8_t g_mask = 0;
uint8_t g_irr = 0;  // requested
uint8_t g_isr = 0;  // in service
bool g_delivering = false;

class PicPorts : public PortDevice {
 public:
  uint8_t in(uint16_t port) override { return port == 0x21 ? g_mask : g_irr; }
  void out(uint16_t port, uint8_t value) override {
    if (port == 0x21) {
      g_mask = value;
      deliver_pending();
    } else if (value == 0x20) {  // non-specific EOI: the highest line in service ends
      for (int line = 0; line < 8; ++line) {
        if (g_isr & (1 << line)) {
          g_isr = uint8_t(g_isr & ~(1 << line));
          break;
        }
      }
      deliver_pending();
    }
  }
};
PicPorts g_ports;

// Lines of equal or lower priority than one in service wait for its EOI.
int next_line() {
  uint8_t ready = uint8_t(g_irr & ~g_mask);
  for (int line = 0; line < 8; ++line) {
    if (g_isr & (1 << line)) return -1;
    if (ready & (1 << line)) return line;
  }
  return -1;
}

}  // namespace

void install() {
  cpu::attach_ports(0x20, 0x21, &g_ports);
  cpu::set_enable_hook(&deliver_pending);
}

void request(int line) {
  g_irr = uint8_t(g_irr | (1 << line));
  deliver_pending();
}

uint8_t mask() { return g_mask; }
uint8_t in_service() { return g_isr; }
uint8_t pending() { return g_irr; }

void deliver_pending() {
  if (g_delivering || !cpu::interrupts_enabled()) return;
  g_delivering = true;
  int line;
  while ((line = next_line()) >= 0) {
    g_irr = uint8_t(g_irr & ~(1 << line));
    g_isr = uint8_t(g_isr | (1 << line));
    // The handler runs with interrupts off; it ends its service with an EOI.
    g_delivering = false;
    cpu::raise_interrupt(uint8_t(8 + line));
    g_delivering = true;
  }
  g_delivering = false;
}

void reset() {
  g_mask = 0;
  g_irr = 0;
  g_isr = 0;
}

}  // namespace platform::pic
