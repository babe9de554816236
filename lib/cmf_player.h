// The song player: a CMF song image held in memory, played on the FM chip
// from the timer interrupt. While a song plays, timer channel 0 runs at the
// song's tick rate and vector 8 holds the player's handler, which interprets
// the song tick by tick and puts the vector and the standard rate back
// itself at the end of the song or on a stop request.
//
// The image is read in place through a bounded reader: header words,
// instrument records and events past the loaded bytes end the song (or read
// as 0 for an instrument) instead of reading beyond the image.
#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

namespace lib {

// Bits of music_flags.
enum MusicFlag : uint8_t {
  MUSIC_PAUSED = 0x01,
  MUSIC_STOP_REQUESTED = 0x02,
  MUSIC_PLAYING = 0x10,
  MUSIC_MARKER_SEEN = 0x20,
  MUSIC_STOP_PENDING = 0x40,
  MUSIC_SONG_ENDED = 0x80,
};

// Result of music_start and music_start_image.
enum MusicResult : int {
  MUSIC_OK = 0,
  MUSIC_NO_BLASTER = 1,
  MUSIC_NO_FM_CHIP = 2,
  MUSIC_BUSY = 3,
};

// One melodic FM channel. age 0: sounding; 1 and more: released, larger
// meaning released longer ago (it stops at 255).
struct Voice {
  uint8_t age;
  uint8_t channel;
  uint8_t program;
  uint8_t note;
};

// Header words of a song image.
constexpr size_t song_instruments_offset_at = 6;
constexpr size_t song_music_offset_at = 8;
constexpr size_t song_ticks_per_second_at = 12;
constexpr size_t song_instrument_count_at = 36;
constexpr size_t instrument_record_bytes = 16;

// The timer divisor of a song of T ticks a second (T above 18).
constexpr uint32_t music_divisor_constant = 1093180;
constexpr int standard_rate_ticks = 18;

// Shared between the handler and the main program.
extern std::atomic<uint8_t> music_active;
extern std::atomic<uint8_t> music_flags;
extern std::atomic<uint8_t> music_marker;
extern std::atomic<uint8_t> music_attenuation;

// Instruments and data from the image's header, then music_start. The
// image must stay unchanged until the handler is removed.
int music_start_image(std::span<const uint8_t> image);
// Only while no song plays: 1 done, 0 refused.
int music_set_instruments(std::span<const uint8_t> table, int count);
int music_set_data(std::span<const uint8_t> data);
void music_set_tempo(int ticks_per_second);
int music_start();
void music_pause(int on);
void music_request_stop();
void music_set_attenuation(int level);
uint8_t music_status();
uint8_t music_take_marker();
int music_stop_now();
int music_is_active();

// The handler on vector 8: one tick of the song.
void music_timer_isr();

// For tests and the music control: what the player holds.
uint16_t music_ticks_per_second();
uint16_t music_instrument_count();
const std::array<Voice, 9>& music_voices();
int music_voice_count();
uint8_t music_channel_transpose(int channel);
uint32_t music_countdown();

// For tests: the state at program start (no handler may be installed).
void music_reset_for_tests();

}  // namespace lib
