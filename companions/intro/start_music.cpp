#include "companions/intro/start_music.h"

#include <cstdint>

#include "lib/cmf_player.h"
#include "lib/music.h"
#include "platform/trace.h"

namespace companions::intro {

namespace {

const char* song_file(uint8_t n) {
  switch (n) {
    case 0: return "DARK0.CMF";
    case 1: return "DARK1.CMF";
    default: return nullptr;
  }
}

}  // namespace

void start_song(int n) {
  lib::song_number = uint8_t(n);
  lib::song_loaded = 0;
  if (lib::song_playing == 1) lib::stop_song(0);
  lib::music_stop_now();
  lib::song_playing = 0;
  if (lib::music_on != 1) return;
  const char* name = song_file(lib::song_number);
  if (name != nullptr) lib::song_loaded = uint8_t(lib::load_song_file(name));
  if (lib::song_loaded != 1) return;
  lib::delay_scaled(20);
  lib::player_result = uint8_t(lib::music_start_image(lib::song_image()));
  lib::song_playing = 1;
  if (lib::player_result == lib::MUSIC_NO_BLASTER || lib::player_result == lib::MUSIC_NO_FM_CHIP) {
    lib::music_failed = 1;
    lib::song_playing = 0;
    lib::music_on = 0;
  } else if (lib::player_result == lib::MUSIC_OK) {
    platform::trace::event("song", name);
  }
}

void toggle_music(int song) {
  if (lib::player_result != 0 || lib::music_failed != 0) return;
  if (lib::music_on == 0) {
    lib::music_on = 1;
  } else {
    lib::music_on = 0;
    lib::stop_song(0);
  }
  if (lib::music_on == 1) start_song(song);
}

}  // namespace companions::intro
