// Sound: songs played on the FM chip for a few seconds, sound clips played
// as effects and as narration on the sound card, the start program's voices
// on its own buffer, and the sound settings the card is set up by.
#include <algorithm>

#include "companions/voice/intro_sound.h"
#include "game/sound_effects.h"
#include "lib/cmf_player.h"
#include "lib/dsp_driver.h"
#include "lib/ems_store.h"
#include "lib/music.h"
#include "lib/sound_clip.h"
#include "mutation/formats.h"
#include "mutation/game_baseline.h"
#include "mutation/harness.h"
#include "platform/cpu.h"
#include "platform/pit.h"

namespace mutation {
namespace {

constexpr uint8_t timer_vector = 8;
// A song's timer runs at its own tick rate: a few seconds of it, but at most
// this many ticks, so that a rate of thousands a second stays a short input.
constexpr uint32_t song_ticks_played = 3000;
constexpr uint32_t song_ms_played = 2000;
// The programs' waits keep the song looping; a song that ends at once
// starts again at each of these (every start sets the chip up anew).
constexpr uint32_t song_loop_ms = 2000;

void quiet() {
  lib::stop_song(0);
  lib::music_stop_now();
  if (lib::sb_playing.load() != 0) lib::sb_stop();
}

void run_song(std::span<const uint8_t> file) {
  Random r(seed_of(file));
  quiet();
  const platform::cpu::Handler before = platform::cpu::get_vector(timer_vector);
  const int loaded = lib::song_from_bytes(file);
  check(loaded == (file.size() <= lib::song_size_limit ? 1 : 0), "a song is taken exactly when it fits the buffer");
  if (loaded == 1) {
    const uint16_t rate = uint16_t(file.size() > 13 ? file[12] | file[13] << 8 : 0);
    const uint32_t ms = rate > lib::standard_rate_ticks ? std::min(song_ms_played, song_ticks_played * 1000 / rate)
                                                         : song_ms_played;
    harness::bounded(ms + 2000, [&] {
      lib::player_result = uint8_t(lib::music_start_image(lib::song_image()));
      lib::song_playing = 1;
      for (uint32_t t = 0; t < ms; t += song_loop_ms) {
        lib::delay_ms(int(std::min(song_loop_ms, ms - t)));
        lib::keep_song_looping();
      }
      lib::stop_song(r.one_in(4) ? 1 : 0);
    });
  }
  lib::music_stop_now();
  check(lib::music_is_active() == 0, "the song player is still on the timer after its stop");
  check(platform::cpu::get_vector(timer_vector) == before, "the timer's vector is not put back after a song");
  check(platform::pit::divisor() == 0 || platform::pit::divisor() == 65536,
        "the timer does not run at its standard rate after a song");
  lib::player_result = 0;
}

// As an effect in its slot and as the narration, each played a little.
void run_sound_clip(std::span<const uint8_t> file) {
  quiet();
  constexpr int16_t slot = 25;
  lib::ems_map_or_exit(slot, 0);
  game::sound_slot_from_bytes(slot, 0, "NPG2.REV", file);
  check(game::sound_lengths[slot - game::first_sound_number] ==
            int16_t(lib::clip_image(file, game::effect_file_limit).played),
        "an effect's length is not what its file holds");
  harness::bounded(2000, [] {
    game::play_sound_slot(slot);
    lib::delay_ms(300);
  });
  quiet();
  game::voice_from_bytes(file);
  check(game::voice_length == int16_t(lib::clip_image(file, game::narration_file_limit).played),
        "the narration's length is not what its file holds");
  harness::bounded(2000, [] {
    game::play_voice();
    lib::delay_ms(300);
  });
  quiet();
}

// The start program's voice: loaded into its own buffer and played a little.
void run_intro_voice(std::span<const uint8_t> file) {
  check(companions::sb_card_status == lib::SB_OK, "the start program's card is not set up: no voice would play");
  quiet();
  companions::voice_from_bytes("NV1.VOC", file);
  check(companions::voice_length == int16_t(lib::clip_image(file, companions::voice_file_limit).played),
        "the voice's length is not what its file holds");
  check(uint32_t(companions::voice_length) <= companions::voice_buffer_bytes, "the voice is longer than its buffer");
  harness::bounded(2000, [] {
    companions::play_voice();
    lib::delay_ms(300);
  });
  quiet();
}

// The start program's card, as its sound settings set it up.
void set_up_intro_voice() {
  game_baseline::start();
  companions::init_sound();
  harness::bounded(3000, [] { companions::setup_sound_card(220, 5); });
}

// The card set up as the file says, an effect played on it, the card shut
// down; then back to the card the game started with.
void run_sound_settings(std::span<const uint8_t> file) {
  quiet();
  records::SoundSettings s = records::game_defaults;
  records::decode_sound_settings_into(file, s);
  if (game::sound_card_needs_shutdown()) lib::sb_shutdown();
  game::digital_sound_on = 0;
  game::sb_card_type = 0;
  game::sb_card_status = game::card_not_set_up;
  harness::bounded(3000, [&] {
    game::apply_sound_settings(s);
    check(game::digital_sound_on == (records::sound_wanted(s) ? 1 : 0), "sound is on though the file says off");
    game::play_sound_slot(25);
    lib::delay_ms(200);
  });
  quiet();
  if (game::sound_card_needs_shutdown()) lib::sb_shutdown();
  harness::bounded(3000, [] { game::apply_sound_settings(records::SoundSettings{1, 5, 220}); });
}

std::vector<Bytes> sound_settings_seeds() {
  std::vector<Bytes> seeds;
  for (records::SoundSettings s : {records::SoundSettings{1, 5, 220}, records::SoundSettings{1, 7, 240},
                                   records::SoundSettings{0, 2, 260}, records::SoundSettings{1, 3, 210}}) {
    auto bytes = records::encode_sound_settings(s);
    seeds.emplace_back(bytes.begin(), bytes.end());
  }
  return seeds;
}

}  // namespace

void add_sound_formats(std::vector<Format>& out) {
  // The header's instrument and music offsets, tick rate and instrument count.
  out.push_back({.name = "songs",
                 .masks = {"*.CMF"},
                 .fields = {{6, 2, 4000}, {8, 2, 4000}, {12, 2, 560}, {36, 2, 64}},
                 .size_limit = lib::dungeon_song_limit,
                 .set_up = [] { game_baseline::start(); },
                 .run = run_song});
  out.push_back({.name = "sound_clips",
                 .masks = {"*.REV", "*.VOC"},
                 .size_limit = game::narration_file_limit,
                 .set_up = [] { game_baseline::start(); },
                 .run = run_sound_clip});
  out.push_back({.name = "intro_voices",
                 .masks = {"*.VOC"},
                 .size_limit = companions::voice_file_limit,
                 .set_up = set_up_intro_voice,
                 .run = run_intro_voice});
  out.push_back({.name = "sound_settings",
                 .made_seeds = sound_settings_seeds,
                 .fields = {{0, 2, 1}, {2, 2, 7}, {4, 2, 260}},
                 .size_limit = records::sound_settings_size,
                 .set_up = [] { game_baseline::start(); },
                 .run = run_sound_settings});
}

}  // namespace mutation
