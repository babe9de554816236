/*
 * Turns a Song into the bytes of a CMF file: header, instrument records, then the event stream.
 * write_cmf lays these out in order, DeltaClock turns absolute ticks into gaps, and append_delta
 * stores them as variable-length numbers. Events must already be in playing order, since nothing
 * here sorts them.
 */
#include "tools/datagen/songs/cmf_writer.h"

#include <stdexcept>

namespace datagen::songs {
namespace {

void put16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  if (value > 0xFFFF) throw std::runtime_error("song too large for a 16-bit header field");
  out[at] = uint8_t(value & 0xFF);
  out[at + 1] = uint8_t(value >> 8);
}

bool has_two_data_bytes(uint8_t status) {
  uint8_t kind = status >> 4;
  return kind != 0xC && kind != 0xD;
}

// Tracks when the player will handle what has been written so far.
struct DeltaClock {
  bool first = true;
  uint32_t handled_at = 0;

  // A stretched gap moves handled_at along with it, so a late event does not delay those after it:
  // ticks 10, 11, 14 give deltas 10, 1, 1 and are handled at 10, 12, 14.
  uint32_t delta_for(uint32_t tick) {
    uint32_t gap = tick > handled_at ? tick - handled_at : 0;
    if (first) {
      first = false;
      handled_at += gap;
      return gap;
    }
    if (gap == 0) return 0;
    if (gap == 1) gap = 2;  // the shortest gap a nonzero delta gives
    handled_at += gap;
    return gap - 1;
  }
};

}  // namespace

// The low groups come off first, so they are stacked and written backwards: 300 splits into 2C and
// 02 and goes out as 82 2C. Five groups cover 32 bits.
void append_delta(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = uint8_t(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (n > 1) out.push_back(uint8_t(groups[--n] | 0x80));
  out.push_back(groups[0]);
}

std::vector<uint8_t> write_cmf(const Song& song) {
  std::vector<uint8_t> out(header_bytes, 0);
  const char signature[] = "CTMF";
  for (int i = 0; i < 4; ++i) out[size_t(i)] = uint8_t(signature[i]);
  put16(out, 4, 0x0101);  // format version 1.1
  size_t instruments_at = header_bytes;
  size_t music_at = instruments_at + 16 * song.instruments.size();
  put16(out, 6, uint32_t(instruments_at));
  put16(out, 8, uint32_t(music_at));
  put16(out, 10, song.ticks_per_beat);
  put16(out, 12, song.ticks_per_second);
  put16(out, 36, uint32_t(song.instruments.size()));
  put16(out, 38, 120);
  for (const auto& e : song.events) out[20 + (e.status & 0x0F)] = 1;  // channels in use

  for (const auto& patch : song.instruments) out.insert(out.end(), patch.begin(), patch.end());

  DeltaClock clock;
  int running = -1;
  for (const auto& e : song.events) {
    append_delta(out, clock.delta_for(e.tick));
    // Running status: a repeated status byte is left out.
    if (e.status != running) out.push_back(e.status);
    running = e.status;
    out.push_back(e.d1);
    if (has_two_data_bytes(e.status)) out.push_back(e.d2);
  }
  append_delta(out, clock.delta_for(song.end_tick));
  out.push_back(0xFF);
  out.push_back(0x2F);
  out.push_back(0x00);
  return out;
}

}  // namespace datagen::songs
