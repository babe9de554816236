// BIOS services: the timer tick counter kept by the standard int 8 handler
// (so the time of day stands still while a program's own handler does not
// chain to it), and the time of day the DOS clock derives from it.
#pragma once
#include <cstdint>

namespace platform::bios {

void install(uint32_t boot_time_of_day_seconds);

// The standard timer handler: counts the tick and ends the interrupt.
void standard_timer_handler();

uint32_t tick_count();  // dword at 0040:006Ch

// Seconds since the epoch, as the DOS clock reports them.
uint32_t time_of_day_seconds();

}  // namespace platform::bios
