#include "lib/music.h"

#include <algorithm>
#include <string>

#include "lib/cmf_player.h"
#include "lib/fm_chip.h"
#include "lib/font_text.h"
#include "lib/pointer.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/pit.h"
#include "platform/trace.h"

namespace lib {

std::array<uint8_t, song_buffer_bytes> song_buffer{};
size_t song_size_limit = dungeon_song_limit;
size_t song_length = 0;

uint8_t player_result = 1;
uint8_t music_failed = 0;
uint8_t music_on = 0;
uint8_t song_number = 0;
uint8_t song_playing = 0;
uint8_t song_loaded = 1;

namespace {

constexpr uint64_t standard_period_counts = 65536;
constexpr int fade_steps = 64;
constexpr int start_fade_delay = 4;

// The waits of the lower library layers keep the song going and follow its
// timer once this module is linked in.
const bool g_hooks_set = [] {
  set_click_wait_hook(&keep_song_looping);
  set_plain_wait(&delay_ms);
  return true;
}();

void trace_song(const std::string& what) { platform::trace::event("song", what); }

}  // namespace

int song_from_bytes(std::span<const uint8_t> file) {
  if (file.size() > song_size_limit || file.size() > song_buffer.size()) return 0;
  std::copy(file.begin(), file.end(), song_buffer.begin());
  song_length = file.size();
  return 1;
}

int load_song_file(const char* name) {
  auto bytes = platform::dos::read_file(name);
  return bytes ? song_from_bytes(*bytes) : 0;
}

std::span<const uint8_t> song_image() { return {song_buffer.data(), song_length}; }

void keep_song_looping() {
  if (player_result != 0 || music_on != 1) return;
  // Exactly the end: a pause or stop bit beside it keeps the song quiet.
  if (music_status() != MUSIC_SONG_ENDED) return;
  delay_ms(2);
  player_result = uint8_t(music_start_image(song_image()));
}

void stop_song(int fade_delay) {
  if (player_result != 0 || music_status() == 0) return;
  int fade = fade_delay & 0xFF;
  if (fade != 0 && music_on != 0) {
    // Only notes struck during the fade come out softer.
    for (int level = 0; level < fade_steps; ++level) {
      music_set_attenuation(level);
      delay_scaled(fade);
    }
  } else {
    fm_silence();
  }
  music_request_stop();
  if (song_playing != 0) trace_song("stop");
  song_playing = 0;
}

void start_song(int n) {
  song_number = uint8_t(n);
  song_loaded = 0;
  if (song_playing == 1) {
    stop_song(start_fade_delay);
    music_stop_now();
    // The handler that would have silenced the chip at its next tick is
    // gone: without this, notes of the faded song hang when no new one starts.
    fm_silence();
    song_playing = 0;
  }
  if (music_on != 1) return;
  std::string name = "NPG" + std::to_string(song_number) + ".CMF";
  song_loaded = uint8_t(load_song_file(name.c_str()));
  if (song_loaded != 1) return;
  delay_scaled(20);
  player_result = uint8_t(music_start_image(song_image()));
  // The first call keeps the low six bits of 64: the song plays on at 1.
  for (int level = 64; level >= 1; --level) music_set_attenuation(level);
  song_playing = 1;
  if (player_result == MUSIC_NO_BLASTER || player_result == MUSIC_NO_FM_CHIP) {
    music_failed = 1;
    song_playing = 0;
    music_on = 0;
  } else if (player_result == MUSIC_OK) {
    trace_song(name);
  }
}

void toggle_music(int song, bool sound_on) {
  if (!sound_on || player_result != 0 || music_failed != 0) return;
  if (music_on != 0) {
    music_on = 0;
    stop_song(0);
  } else {
    music_on = 1;
  }
  if (music_on == 1) start_song(song);
}

void delay_scaled(int n) {
  if (music_is_active() == 0) return delay_ms(n);
  delay_ms(uint16_t(6 * n));  // a 16-bit product, as the wait takes it
}

// Time is credited a standard period for every period the timer runs, so a
// divisor that changes during the wait (a song ending) is followed at the
// next period. The slices end at absolute times: time spent in the timer's
// handler counts, as the timer runs on meanwhile.
void delay_ms(int ms) {
  if (ms <= 0) return;
  uint64_t credit_ns = uint64_t(ms) * 1000000;
  uint64_t at = platform::machine::now_ns();
  while (credit_ns > 0 && !platform::machine::stopping()) {
    uint64_t divisor = platform::pit::divisor();
    uint64_t real_ns = credit_ns * divisor / standard_period_counts;
    uint64_t slice_ns = std::min(real_ns, platform::pit::period_ns());
    if (slice_ns == 0) break;
    at += slice_ns;
    platform::machine::wait_until(at);
    if (slice_ns == real_ns) break;
    credit_ns -= std::min(credit_ns, slice_ns * standard_period_counts / divisor);
  }
}

void music_control_reset_for_tests() {
  player_result = 1;
  music_failed = 0;
  music_on = 0;
  song_number = 0;
  song_playing = 0;
  song_loaded = 1;
  song_size_limit = dungeon_song_limit;
  song_length = 0;
  song_buffer.fill(0);
}

}  // namespace lib
