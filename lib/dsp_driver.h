// The sound card's DSP driver: detection at the configured base port, reset,
// identification and version of the DSP, the interrupt-line probe, and
// playback of one block of unsigned 8-bit mono samples at a time by DMA on
// channel 1, cut at the 64 KB physical pages the DMA controller cannot cross
// and chained from the card's interrupt.
//
// Every wait on the card is bounded: a command that finds the card busy for
// too long is not sent. A playback is refused unless sb_init accepted the
// card and found its line, so that a rejected card can never leave
// sb_playing set with no interrupt to clear it.
//
// Trace: `sound_end` with `done` (the last block has played) or `stopped`
// (sb_stop or sb_shutdown ended it) when a playback ends.
#pragma once
#include <atomic>
#include <cstdint>

#include "lib/video.h"

namespace lib {

enum SbResult : int16_t {
  SB_OK = 0,
  SB_OLD_DSP = 1,  // version below 1.01
  SB_NO_DSP = 2,   // reset or identify failed
  SB_NO_IRQ = 3,   // no interrupt on line 2, 3, 5 or 7
};

// Bits of the SbCardType that sb_detect returns (0, 1, 2, 3, 5 or 7).
enum SbCardType : int16_t {
  SB_TYPE_PORT = 1,  // something at the base port answers
  SB_TYPE_FM = 2,    // an FM timer answers at base + 08h
  SB_TYPE_DSP = 4,   // it is a DSP that answers the identify command (never without 1)
};

// Set by the program before sb_detect and sb_init (210h to 260h).
extern uint16_t sb_port;
// The configured line; sb_init's probe replaces it by the line that answered (0: none).
extern std::atomic<uint8_t> sb_irq;
// 1 from sb_play until the last block has played or the playback is stopped.
extern std::atomic<uint16_t> sb_playing;

// The block state of the running playback.
extern uint8_t sb_dma_page;      // bits 16 to 19 of the next block's physical address
extern uint16_t sb_dma_offset;   // bits 0 to 15 of it
extern uint16_t sb_block_count;  // length - 1 of the block being played
extern uint8_t sb_pages_left;    // page boundaries still to cross before the last block
extern uint32_t sb_bytes_left;   // bytes not yet handed to a block
extern uint16_t sb_end_offset;   // bits 0 to 15 of the last byte's physical address

// The I/O base a settings port code names: 210 to 260 give 210h to 260h,
// any other value 220h.
uint16_t sb_port_for_code(int port_code);

// 256 - 1000000 / rate_hz, taken modulo 256 (11025 and 11000 give 166).
uint8_t sb_time_constant(uint16_t rate_hz);

int16_t sb_detect();
int16_t sb_init();
// 1 when a playback runs or none may start (no accepted card, no line,
// length or rate 0); else starts it and returns 0 at once.
int16_t sb_play(FarPtr data, uint16_t length, uint16_t rate_hz);
// 1 when nothing plays; else halts the DMA, ends the playback and returns 0.
int16_t sb_stop();
// 1 when nothing plays; else halts the DMA and leaves the playback open.
int16_t sb_pause();
int16_t sb_continue();
// Ends a running playback as sb_stop does, then switches the speaker off.
int16_t sb_shutdown();
int16_t sb_speaker(int on);

// Lets time pass while a playback runs, at most its own length and a second
// more: a card that never signals the end cannot hold the program.
void sb_wait_while_playing();

// The card's interrupt during a playback.
void sb_playback_isr();

// 20-bit physical address of a far pointer (bits 16 to 19: the page).
uint32_t sb_physical_address(FarPtr p);

// For tests: the state at program load.
void dsp_driver_reset_for_tests();

}  // namespace lib
