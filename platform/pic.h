// The interrupt controller: mask register (port 21h), end of interrupt (port
// 20h), requests on masked lines kept until the line is unmasked.
#pragma once
#include <cstdint>

namespace platform::pic {

void install();  // attaches ports 20h and 21h

// A device raises its line (edge triggered): delivered now when possible.
void request(int line);

uint8_t mask();
uint8_t in_service();
uint8_t pending();

// Delivers the highest-priority request that may run now.
void deliver_pending();

void reset();  // for tests: nothing pending, nothing masked

}  // namespace platform::pic
