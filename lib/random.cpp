#include "lib/random.h"

#include "platform/dos.h"
#include "platform/settings.h"

namespace lib {
namespace {

uint32_t g_state = 1;

}  // namespace

void seed_random(uint32_t seed) { g_state = seed; }

void seed_random_at_start() {
  if (auto seed = platform::settings().seed) return seed_random(*seed);
  seed_random(platform::dos::time_seconds());
}

int random15() {
  // A 32-bit linear congruential step; the high bits are the good ones.
  g_state = g_state * 1103515245u + 12345u;
  return int((g_state >> 16) & 0x7FFF);
}

int random_below(int n) {
  if (n <= 0) return 0;
  return int((int64_t(random15()) * n) / 32768);
}

}  // namespace lib
