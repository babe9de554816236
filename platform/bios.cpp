/*
 * Keeps the tick count in the BIOS data area, low byte first, and derives the time of day from it
 * and the boot time; install zeroes the count and hooks vector 8.
 */
#include "platform/bios.h"

#include "platform/cpu.h"
#include "platform/memory.h"

namespace platform::bios {
namespace {

uint32_t g_boot_seconds = 0;
constexpr uint16_t tick_offset = 0x6C;

void store_ticks(uint32_t v) {
  for (int i = 0; i < 4; ++i)
    mem::poke(mem::bios_data_segment, uint16_t(tick_offset + i), uint8_t(v >> (8 * i)));
}

}  // namespace

uint32_t tick_count() {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= uint32_t(mem::peek(mem::bios_data_segment, uint16_t(tick_offset + i))) << (8 * i);
  return v;
}

void standard_timer_handler() {
  store_ticks(tick_count() + 1);
  cpu::outp(0x20, 0x20);
}

void install(uint32_t boot_time_of_day_seconds) {
  g_boot_seconds = boot_time_of_day_seconds;
  store_ticks(0);
  cpu::set_vector(8, &standard_timer_handler);
}

uint32_t time_of_day_seconds() {
  // 65536 / 1193180 s a tick
  return g_boot_seconds + uint32_t(uint64_t(tick_count()) * 65536 / 1193180);
}

}  // namespace platform::bios
