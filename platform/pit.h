// Timer channel 0: counts 1193180 Hz down from its reload value and raises
// line 0 at each wrap. Ports 40h (data) and 43h (mode).
#pragma once
#include <cstdint>

namespace platform::pit {

constexpr uint64_t input_hz = 1193180;

void install();  // attaches the ports and starts ticking at the standard rate
void uninstall();

// 0 stands for 65536, as on the chip.
uint32_t divisor();
uint64_t period_ns();
uint64_t ticks_since_start();

}  // namespace platform::pit
