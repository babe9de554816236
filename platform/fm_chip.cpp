#include "platform/fm_chip.h"

#include <adplug/nemuopl.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/audio.h"
#include "platform/cpu.h"
#include "platform/machine.h"
#include "platform/settings.h"

namespace platform::fm_chip {
namespace {

constexpr uint8_t timer_control = 0x04;

// The chip emulator, fed our register writes only; it never sees a song.
class EmulatorCore final : public SynthesisCore {
 public:
  EmulatorCore() : opl_(native_rate_hz) {}
  void write(uint8_t reg, uint8_t value) override { opl_.write(reg, value); }
  void generate(int16_t* out, size_t n) override {
    while (n > 0) {
      size_t chunk = std::min(n, chunk_frames);
      opl_.update(stereo_.data(), int(chunk));
      // Without the four-operator bank both outputs carry the same signal.
      for (size_t i = 0; i < chunk; ++i) out[i] = int16_t((stereo_[2 * i] + stereo_[2 * i + 1]) / 2);
      out += chunk;
      n -= chunk;
    }
  }

 private:
  static constexpr size_t chunk_frames = 512;
  CNemuopl opl_;
  std::array<int16_t, 2 * chunk_frames> stereo_{};
};

class SilentCore final : public SynthesisCore {
 public:
  void write(uint8_t, uint8_t) override {}
  void generate(int16_t* out, size_t n) override { std::fill(out, out + n, int16_t(0)); }
};

// A timer counts (256 - preset) steps from its start, sets its flag at each
// overflow unless masked, and starts over with the preset it was started with.
struct Timer {
  uint64_t step_ns;
  uint8_t preset = 0;
  bool running = false;
  bool masked = false;
  bool flag = false;
  uint64_t period_ns = 0;
  uint64_t next_overflow_ns = 0;

  void catch_up(uint64_t now) {
    if (!running || now < next_overflow_ns) return;
    uint64_t overflows = (now - next_overflow_ns) / period_ns + 1;
    next_overflow_ns += overflows * period_ns;
    if (!masked) flag = true;
  }
  void start(bool on, uint64_t now) {
    // Starting a running timer does not restart its count.
    if (on && !running) {
      period_ns = uint64_t(256 - preset) * step_ns;
      next_overflow_ns = now + period_ns;
    }
    running = on;
  }
  void set_mask(bool on) {
    masked = on;
    if (on) flag = false;
  }
};

class Chip final : public PortDevice, public audio::Source {
 public:
  std::array<uint8_t, 256> regs{};
  uint8_t latch = 0;
  Timer timer1{timer1_step_ns}, timer2{timer2_step_ns};
  uint64_t last_now = 0;
  std::unique_ptr<SynthesisCore> core = make_silent_core();
  bool emulating = false;
  // Synthesis is on, but no register was written since the chip was cleared:
  // it is silent, and the emulator's core is only made at the first write, so
  // a program that never plays music costs no synthesis.
  bool core_pending = false;
  uint64_t pending_samples = 0;
  WriteHook hook;

  uint8_t in(uint16_t) override {
    uint64_t now = chip_now();
    timer1.catch_up(now);
    timer2.catch_up(now);
    uint8_t s = 0x06;  // the low bits an OPL2 shows
    if (timer1.flag) s |= status_timer1;
    if (timer2.flag) s |= status_timer2;
    if (timer1.flag || timer2.flag) s |= status_irq;
    return s;
  }

  void out(uint16_t port, uint8_t value) override {
    uint64_t now = chip_now();
    if ((port & 1) == 0) {
      latch = value;
      return;
    }
    write(latch, value, now);
  }

  void write(uint8_t reg, uint8_t value, uint64_t now) {
    if (core_pending) start_core();
    timer1.catch_up(now);
    timer2.catch_up(now);
    regs[reg] = value;
    if (hook) hook(RegisterWrite{reg, value, machine::now_ns()});
    switch (reg) {
      case 0x02: timer1.preset = value; return;
      case 0x03: timer2.preset = value; return;
      case timer_control: control_timers(value, now); return;
      default: break;
    }
    // A recording renders what sounded before the change first.
    audio::sync_to(machine::now_ns());
    core->write(reg, value);
  }

  void control_timers(uint8_t value, uint64_t now) {
    if (value & 0x80) {  // clears the flags; the other bits do not count
      timer1.flag = false;
      timer2.flag = false;
      return;
    }
    timer1.set_mask(value & 0x40);
    timer2.set_mask(value & 0x20);
    timer1.start(value & 0x01, now);
    timer2.start(value & 0x02, now);
  }

  // Every access takes at least access_ns of the chip's time, and the chip
  // never falls behind the machine's clock (nor runs backwards when a
  // handler on the sound side sees an earlier event time).
  uint64_t chip_now() {
    last_now = std::max(last_now + access_ns, machine::now_ns());
    return last_now;
  }

  // The core starts as the chip's first write comes, silence rendered up to
  // it. It first runs through the samples rendered while it waited, so that
  // its free-running counters stand where they would have; after a long wait
  // (more than a second) it starts from its reset state instead.
  void start_core() {
    audio::sync_to(machine::now_ns());
    core_pending = false;
    replace_core(make_emulator_core());
    if (pending_samples <= uint64_t(fm_chip::native_rate_hz)) {
      std::vector<int16_t> discarded(static_cast<size_t>(pending_samples));
      core->generate(discarded.data(), discarded.size());
    }
    pending_samples = 0;
  }

  bool all_registers_zero() const {
    for (int reg = 0x01; reg <= 0xFF; ++reg)
      if ((reg < 0x02 || reg > timer_control) && regs[size_t(reg)] != 0) return false;
    return true;
  }

  void set_emulating(bool on) {
    emulating = on;
    core_pending = on && all_registers_zero();
    pending_samples = 0;
    replace_core(on && !core_pending ? make_emulator_core() : make_silent_core());
  }

  void replace_core(std::unique_ptr<SynthesisCore> next) {
    core = std::move(next);
    for (int reg = 0x01; reg <= 0xFF; ++reg)
      if (reg < 0x02 || reg > timer_control) core->write(uint8_t(reg), regs[size_t(reg)]);
  }

  void clear() {
    regs.fill(0);
    latch = 0;
    timer1 = Timer{timer1_step_ns};
    timer2 = Timer{timer2_step_ns};
    last_now = 0;
    core = make_silent_core();
    core_pending = emulating;
    pending_samples = 0;
  }

  int native_rate_hz() override { return fm_chip::native_rate_hz; }
  void generate(int16_t* out, size_t n) override {
    if (core_pending) pending_samples += n;
    core->generate(out, n);
  }
};

Chip g_chip;

}  // namespace

std::unique_ptr<SynthesisCore> make_emulator_core() { return std::make_unique<EmulatorCore>(); }
std::unique_ptr<SynthesisCore> make_silent_core() { return std::make_unique<SilentCore>(); }

void install() {
  g_chip.clear();
  cpu::attach_ports(address_port, data_port, &g_chip);
  const Settings& s = settings();
  if (s.sb_present) cpu::attach_ports(uint16_t(s.sb_port + 8), uint16_t(s.sb_port + 9), &g_chip);
  audio::add_source(&g_chip);
}

void uninstall() {
  cpu::detach_ports(&g_chip);
  audio::remove_source(&g_chip);
}

void set_synthesis(bool on) {
  if (on == g_chip.emulating) return;
  g_chip.set_emulating(on);
}

bool synthesizing() { return g_chip.emulating; }

void set_write_hook(WriteHook hook) { g_chip.hook = std::move(hook); }

uint8_t register_value(uint8_t reg) { return g_chip.regs[reg]; }

void write_register(uint8_t reg, uint8_t value) { g_chip.write(reg, value, g_chip.chip_now()); }

void generate(int16_t* out, size_t n) { g_chip.generate(out, n); }

}  // namespace platform::fm_chip
