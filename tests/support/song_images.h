// Song images made in the tests: a 40-byte header, 16-byte instrument
// records and the music data as given.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace test_support {

using Bytes = std::vector<uint8_t>;

// Modulator and carrier of a plain two-operator sound, velocity row 0.
extern const Bytes fixture_instrument;

Bytes make_song(uint16_t ticks_per_second, const std::vector<Bytes>& instruments, const Bytes& music);

// Program 0, note 69 at velocity 127 on tick 1, off on tick 12, then the end.
Bytes fixture_song(uint16_t ticks_per_second = 96);

}  // namespace test_support
