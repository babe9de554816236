// Writes a song as the player reads it: a 40-byte header, 16-byte
// instrument records and one stream of (delta, event) pairs ending in FF 2F.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace datagen::songs {

using Patch = std::array<uint8_t, 16>;

// One event at an absolute tick. Program changes carry one data byte.
struct SongEvent {
  uint32_t tick = 0;
  uint8_t status = 0;
  uint8_t d1 = 0;
  uint8_t d2 = 0;
};

struct Song {
  uint16_t ticks_per_second = 96;
  uint16_t ticks_per_beat = 24;
  std::vector<Patch> instruments;
  std::vector<SongEvent> events;  // in the order they are to be handled
  uint32_t end_tick = 0;          // where FF 2F 00 goes
};

constexpr int header_bytes = 40;

// The player handles a delta N above 0 on the (N + 1)th tick after the
// event before it, and the first delta on tick N + 1 of the song; the
// deltas written here put each event on its tick, or one tick later where
// a gap of a single tick cannot be written.
std::vector<uint8_t> write_cmf(const Song& song);

// Variable-length number: 7 bits a byte, most significant first.
void append_delta(std::vector<uint8_t>& out, uint32_t value);

}  // namespace datagen::songs
