#include "platform/pit.h"

#include "platform/cpu.h"
#include "platform/machine.h"
#include "platform/pic.h"

namespace platform::pit {
namespace {

class Timer : public PortDevice, public TimedDevice {
 public:
  uint32_t reload = 65536;
  uint64_t base_ns = 0;  // time of tick 0 at this reload
  uint64_t index = 0;    // ticks fired since base
  uint64_t total = 0;
  bool low_next = true;
  uint8_t low_byte = 0;

  // Whole seconds and the rest apart: k * reload * 10^9 overflows 64 bits
  // after about 4.3 hours of ticking at any rate.
  uint64_t tick_time(uint64_t k) const {
    uint64_t counts = k * reload;
    return base_ns + counts / input_hz * 1000000000ull + counts % input_hz * 1000000000ull / input_hz;
  }

  uint64_t next_event_ns() override { return tick_time(index + 1); }
  void fire(uint64_t) override {
    ++index;
    ++total;
    pic::request(0);
  }

  uint8_t in(uint16_t) override { return 0; }
  void out(uint16_t port, uint8_t value) override {
    if (port == 0x43) {
      if ((value >> 6) == 0) low_next = true;  // channel 0: lobyte then hibyte follows
      return;
    }
    if (port != 0x40) return;
    if (low_next) {
      low_byte = value;
      low_next = false;
      return;
    }
    low_next = true;
    uint32_t d = uint32_t(low_byte | (value << 8));
    reprogram(d == 0 ? 65536 : d);
  }

  void reprogram(uint32_t d) {
    // The new count starts now.
    base_ns = machine::now_ns();
    index = 0;
    reload = d;
  }
};

Timer g_timer;

}  // namespace

void install() {
  cpu::attach_ports(0x40, 0x43, &g_timer);
  g_timer.reload = 65536;
  g_timer.base_ns = machine::now_ns();
  g_timer.index = 0;
  machine::add_timed_device(&g_timer);
}

void uninstall() {
  cpu::detach_ports(&g_timer);
  machine::remove_timed_device(&g_timer);
}

uint32_t divisor() { return g_timer.reload; }
uint64_t period_ns() { return uint64_t(g_timer.reload) * 1000000000ull / input_hz; }
uint64_t ticks_since_start() { return g_timer.total; }

}  // namespace platform::pit
