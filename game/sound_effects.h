// The game's digitized sound: its reading of the sound settings and set-up
// of the card, the ten numbered sound effects held in EMS slots 24 to 33 and
// played one at a time, the swap slot 32 for any "N<k>.REV", and the
// narration, loaded into screen buffer 3 and played from there.
//
// A new sound always cuts off the one that plays. A sound file that is
// missing leaves its slot and length as they were; one too short to hold a
// sample plays nothing.
//
// Trace: `sound` with the number (24 to 31, 33) or, for the swap slot and
// the narration, the file name, then the length in bytes, when it starts.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "lib/video.h"
#include "records/sound_settings.h"

namespace game {

constexpr int first_sound_number = 24;
constexpr int sound_count = 10;
constexpr int swap_sound_slot = 32;
constexpr int effect_file_limit = 16000;
constexpr int narration_file_limit = 32000;
constexpr uint16_t narration_rate_hz = 11025;
constexpr int16_t card_not_set_up = 255;

// The game's copy of "RPGSOU.INF".
extern records::SoundSettings sound_settings;
// 1 while digitized sound is switched on (the options box toggles it).
extern uint8_t digital_sound_on;
extern int16_t sb_card_type;    // sb_detect's result; 0: no card
extern int16_t sb_card_status;  // sb_init's result; 255 until the card is set up

// Index number - 24.
extern std::array<int16_t, sound_count> sound_lengths;
extern const std::array<int16_t, sound_count> sound_rates;
// The k of the "N<k>.REV" slot 32 holds.
extern int16_t swap_sound_number;
// Conventional memory the card plays every effect from.
extern lib::FarPtr sound_buffer;
extern int16_t voice_length;

// The file says sound on (exactly 1).
bool sound_settings_on();
// Sound is switched on and the card was found and set up: a play call plays.
bool sound_may_play();

// Reads "RPGSOU.INF" and, when it says sound on, switches digitized sound
// on and sets the card up.
void load_sound_settings();
// The settings as read: sound on switches digitized sound on and sets the card up.
void apply_sound_settings(const records::SoundSettings& s);
void setup_sound_card(int16_t port_code, int16_t irq);

// Maps the slot (whether or not the file exists) and loads the sound into
// it through the physical page.
void load_sound_slot(int16_t slot, int16_t physical, const char* name);
// A sound file's bytes into the slot mapped there; name is what the trace calls it.
void sound_slot_from_bytes(int16_t slot, int16_t physical, const char* name, std::span<const uint8_t> file);
// Plays sound 24 to 33 and returns at once.
void play_sound_slot(uint8_t number);
// The number of the last play_sound_slot request (played or not), -1 before
// any: lets tests see which sound a rule asked for.
extern int last_sound_request;
// "N<k>.REV" through the swap slot: loaded only when the slot holds another k.
void play_swap_sound(int k);
// Loads "N<k>.REV" into the swap slot whatever it holds.
void load_swap_sound(int k);

// The narration into the start of screen buffer 3 (what it held is lost).
void load_voice(const char* name);
// A narration file's bytes, after load_voice has named it.
void voice_from_bytes(std::span<const uint8_t> file);
void play_voice();

// The card was found and its set-up attempted (whatever the result): the
// shut-down switches it off.
bool sound_card_needs_shutdown();

}  // namespace game
