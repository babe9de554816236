// The processor as the programs see it: the interrupt flag, the interrupt
// vector table, port input and output, and the processor class.
#pragma once
#include <cstdint>

namespace platform {

// A device behind a range of I/O ports.
class PortDevice {
 public:
  virtual ~PortDevice() = default;
  virtual uint8_t in(uint16_t port) = 0;
  virtual void out(uint16_t port, uint8_t value) = 0;
};

namespace cpu {

using Handler = void (*)();

// cli / sti. Recursive: interrupts are disabled while any holder keeps them
// so. Disabling also takes the emulator lock (emulator_lock.h) until the
// matching enable.
void disable_interrupts();
void enable_interrupts();
bool interrupts_enabled();

// True while an interrupt handler runs (on whichever thread delivers it).
bool in_handler();

// An empty loop of the processor: it only takes time.
constexpr uint64_t loop_iteration_ns = 50;
void spin(uint32_t iterations);

struct InterruptsOff {
  InterruptsOff() { disable_interrupts(); }
  ~InterruptsOff() { enable_interrupts(); }
  InterruptsOff(const InterruptsOff&) = delete;
  InterruptsOff& operator=(const InterruptsOff&) = delete;
};

// DOS get / set interrupt vector.
Handler get_vector(uint8_t vector);
void set_vector(uint8_t vector, Handler handler);

// Runs the handler of a vector as the hardware would: with interrupts disabled.
void raise_interrupt(uint8_t vector);

uint8_t inp(uint16_t port);
void outp(uint16_t port, uint8_t value);
uint16_t inpw(uint16_t port);
void outpw(uint16_t port, uint16_t value);

void attach_ports(uint16_t first, uint16_t last, PortDevice* device);
void detach_ports(PortDevice* device);

// 6 (286), 7 (386), 8 (486 without CPUID), 9 (CPUID): a setting.
int processor_class();

// Called once interrupts are enabled again, to deliver what waited (set by the PIC).
void set_enable_hook(void (*hook)());

// Power-on: an empty vector table (the BIOS and drivers then set theirs).
void clear_vectors();

}  // namespace cpu
}  // namespace platform
