// The sound card's digital sound processor (DSP) at its base port: reset
// (base + 06h), read data (0Ah), write command or data and write status
// (0Ch), read status and interrupt acknowledge (0Eh). Its FM timer at
// base + 08h belongs to the FM chip device (fm_chip.h).
//
// A playback command takes its bytes from DMA channel 1 when it starts and
// plays them at the rate of the time constant; the block's end raises the
// card's interrupt line, which stays raised until the program reads the
// read status (one interrupt per acknowledge, as on the card). The block
// end is a timed device on the machine's clock, so under the headless
// backend a playback lasts its real length in virtual time; the samples go
// to the mixer, muted while the speaker is off.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/settings.h"

namespace platform::sound_card {

constexpr int dma_channel = 1;

// What answers at the card's ports.
enum class Kind {
  dsp,    // the card
  latch,  // some other device: every port reads back the byte last written to base + 06h
};

struct Config {
  bool present = true;
  Kind kind = Kind::dsp;
  uint16_t port = 0x220;
  // The line the card raises. Lines above 7 belong to a second interrupt
  // controller that this PC does not have: the request never arrives.
  int line = 5;
  uint8_t version_major = 3;
  uint8_t version_minor = 2;
};

// The card of a run (KAVOST_SB).
Config config_for(const Settings& s);

// Puts the card into the PC (or leaves it out when !present): reset state,
// speaker off, nothing playing.
void install(const Config& config);
void uninstall();

// One playback block as the DSP started it.
struct Block {
  uint32_t physical;  // where channel 1 stood when the block began
  uint32_t length;    // bytes the command asked for
  uint32_t given;     // bytes the DMA channel handed over (fewer: the DSP stalls, no interrupt)
  int rate_hz;
  uint64_t start_ns;
  uint64_t end_ns;    // when its interrupt is due
};

// For tests: every byte written to the DSP's command port, every block started.
void set_write_hook(std::function<void(uint8_t)> hook);
void set_block_hook(std::function<void(const Block&)> hook);

bool speaker_on();
bool playing();  // a block is under way (also while halted)
bool halted();
int rate_hz();   // of the time constant last set
uint64_t interrupts_raised();

}  // namespace platform::sound_card
