// The sound settings file "RPGSOU.INF": the player's sound-card choice,
// written by the start program and read by both programs. Three signed
// 16-bit little-endian words and nothing else.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace records {

inline constexpr const char* sound_settings_file_name = "RPGSOU.INF";
constexpr size_t sound_settings_size = 6;

struct SoundSettings {
  int16_t sound_on = 0;     // 1: digitized sound wanted; any other value counts as off
  int16_t irq = 7;          // 2, 3, 5 or 7: handed to the card set-up, whose probe decides
  int16_t port_code = 220;  // 210 to 260 name the I/O base 210h to 260h; any other value means 220h
};

// The readers start from different defaults: the start program switches
// sound on, the game leaves it off until the file says otherwise.
constexpr SoundSettings start_program_defaults{1, 7, 220};
constexpr SoundSettings game_defaults{0, 7, 220};

inline bool sound_wanted(const SoundSettings& s) { return s.sound_on == 1; }

std::array<uint8_t, sound_settings_size> encode_sound_settings(const SoundSettings& s);

// Each field is read from its own two bytes; a field that the bytes do not
// hold whole keeps its value in `into` (the reader's default).
void decode_sound_settings_into(std::span<const uint8_t> bytes, SoundSettings& into);

// Reads "RPGSOU.INF" over the defaults; a missing file leaves them.
SoundSettings read_sound_settings(const SoundSettings& defaults);

// Writes "RPGSOU.INF" whole; false when it could not be written, and then
// the old file is still there; `why` (when given) says what went wrong.
bool write_sound_settings(const SoundSettings& s, std::string* why = nullptr);

}  // namespace records
