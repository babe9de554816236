// The music calls the programs use over the song player: load a song file
// whole, start a song by number, keep it looping from every wait loop, stop
// it with or without a fade, switch music on and off, and the general pause
// delay_scaled, whose length follows the song's timer.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace lib {

// The image of the current song file as stored on disk; the player reads it
// in place. Sized for the largest limit of the three programs.
constexpr size_t song_buffer_bytes = 22000;
constexpr size_t dungeon_song_limit = 12000;
constexpr size_t intro_song_limit = 22000;
constexpr size_t creation_song_limit = 20000;
extern std::array<uint8_t, song_buffer_bytes> song_buffer;
extern size_t song_size_limit;  // the program's limit (the game's unless set)
extern size_t song_length;      // bytes of the last file loaded

// What the player and the user have done so far.
extern uint8_t player_result;  // MusicResult of the last start; nonzero blocks looping, stop and toggle
extern uint8_t music_failed;   // no "BLASTER" settings or no chip: music stays off
extern uint8_t music_on;       // music is wanted
extern uint8_t song_number;    // last asked for with start_song
extern uint8_t song_playing;   // a song started by start_song is meant to play
extern uint8_t song_loaded;    // the last start_song loaded its file

// 1 when the file opened and fit the limit (read whole into song_buffer), else 0.
int load_song_file(const char* name);
// The same for a file's bytes: 0, keeping the buffer, when they pass the limit.
int song_from_bytes(std::span<const uint8_t> file);
std::span<const uint8_t> song_image();

void keep_song_looping();
void stop_song(int fade_delay);
// The game's: stops a playing song and starts "NPG<n>.CMF".
void start_song(int n);
// The game's: music off (stopping the song) or on (starting song number
// song); only when the sound settings say sound on.
void toggle_music(int song, bool sound_on);

// n milliseconds while no song plays; while one plays, 6 n periods of the
// song's timer counted as standard periods: about n x 100 / T milliseconds.
void delay_scaled(int n);

// The plain millisecond wait: it counts timer periods as standard ones, so
// it is shorter by D / 65536 while a song's divisor D runs.
void delay_ms(int ms);

// For tests: the state at program start.
void music_control_reset_for_tests();

}  // namespace lib
