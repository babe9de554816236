// The start program's digitized sound: its set-up of the sound card from the
// sound settings, and its narration voices, loaded into a buffer of its own
// and played at 11025 Hz. The settings themselves are read and written with
// records/sound_settings.h (the start program's defaults switch sound on).
//
// Trace: `sound` with the voice's file name and its length when one starts;
// `card` with `set_up` and both results when the card is set up, and
// `shut_down` when it is shut down.
#pragma once
#include <cstdint>
#include <span>

#include "lib/video.h"

namespace companions {

constexpr int voice_file_limit = 32500;
constexpr uint32_t voice_buffer_bytes = 32512;
constexpr uint16_t voice_rate_hz = 11025;
constexpr int16_t card_not_set_up = 255;

extern uint8_t digital_sound_on;  // 1 at start; gates play_voice
extern int16_t sb_card_type;      // what sb_detect found; 0: no card
extern int16_t sb_card_status;    // sb_init's result; 255 until the card is set up
extern lib::FarPtr voice_buffer;       // conventional memory, so the card can play it by DMA
extern int16_t voice_length;      // samples play_voice plays

// At program start: the state at program load and the voice buffer.
void init_sound();

// sb_port from the port code, sb_irq from the low byte of irq, then
// sb_detect and sb_init; both results are kept, neither is examined.
void setup_sound_card(int port_code, int irq);

// The voice's samples (behind its 26-byte header, at most 32500 bytes of
// the file counted) into voice_buffer; a missing or too short file leaves
// no voice to play.
void load_voice(const char* name);
// The same from the file's bytes.
void voice_from_bytes(const char* name, std::span<const uint8_t> file);

// Starts the voice last loaded and returns at once; stops one that still
// plays first. Nothing when sound is off, no card was found, its set-up was
// not made or reported a fault, or no voice is loaded.
void play_voice();

// For the end of the run: when a card was found and its set-up attempted.
bool card_needs_shutdown();
// sb_shutdown then, and only then.
void shut_down_card();

}  // namespace companions
