// The FM synthesizer chip: address and data ports at 388h/389h (and at the
// sound card's base + 8/9), the register file, timers 1 and 2 with the
// status bits a detection reads, and a synthesis core that makes the sound.
//
// The timers run on the machine's clock, but every access to the chip takes
// at least a bus time of its own: a program that polls the status in a
// tight loop sees the timer expire after a sensible number of polls under
// either backend (the SDL backend's clock does not move with accesses).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform::fm_chip {

constexpr uint16_t address_port = 0x388;
constexpr uint16_t data_port = 0x389;
constexpr int native_rate_hz = 49716;
constexpr uint64_t access_ns = 2000;
constexpr uint64_t timer1_step_ns = 80000;
constexpr uint64_t timer2_step_ns = 320000;

// Status bits.
constexpr uint8_t status_irq = 0x80;
constexpr uint8_t status_timer1 = 0x40;
constexpr uint8_t status_timer2 = 0x20;

// What turns register values into samples.
class SynthesisCore {
 public:
  virtual ~SynthesisCore() = default;
  virtual void write(uint8_t reg, uint8_t value) = 0;
  // n mono samples at native_rate_hz.
  virtual void generate(int16_t* out, size_t n) = 0;
};

std::unique_ptr<SynthesisCore> make_emulator_core();
std::unique_ptr<SynthesisCore> make_silent_core();

// Attaches the ports (the mirror only when the settings have a sound card),
// clears the registers, stops the timers and joins the mixer as a source.
void install();
void uninstall();

// Sound on: the emulator core; off (the default): the silent core. Taking
// effect at once when installed; the registers carry over to the new core.
// While no register was written since the chip was cleared it is silent, and
// the emulator core only starts at the first write, having run through the
// samples rendered up to it (after more than a second of them, from its
// reset state): a program that plays no music costs no synthesis.
void set_synthesis(bool on);
bool synthesizing();

struct RegisterWrite {
  uint8_t reg;
  uint8_t value;
  uint64_t time_ns;  // the machine's clock at the data write
};
using WriteHook = std::function<void(const RegisterWrite&)>;
// For tests and tools: sees every register write; an empty hook removes it.
void set_write_hook(WriteHook hook);

uint8_t register_value(uint8_t reg);

// A register write as the data port would do it, without the port traffic
// (tools and benchmarks).
void write_register(uint8_t reg, uint8_t value);

// n samples of the chip's output at its own rate.
void generate(int16_t* out, size_t n);

}  // namespace platform::fm_chip
