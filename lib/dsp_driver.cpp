/*
 * Finds a sound card at sb_port, learns its interrupt line and plays one block of memory at a time
 * through DMA channel 1. sb_init must succeed before sb_play, which cuts the sound at 64 KB page
 * borders and starts the first piece. The card's interrupt then starts the next piece or ends the
 * playback. The main program and the handler share the sb_ variables, with sb_playing telling both
 * whether a sound is open.
 */
#include "lib/dsp_driver.h"

#include <array>

#include "platform/cpu.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/trace.h"

namespace lib {

uint16_t sb_port = 0x220;
// The line the probe found, 0 if none; kept afterwards for the playbacks.
std::atomic<uint8_t> sb_irq{0};
std::atomic<uint16_t> sb_playing{0};
// Page and offset of the next piece to play, not of the one now sounding.
uint8_t sb_dma_page = 0;
uint16_t sb_dma_offset = 0;
// Bytes in the current piece minus one, the form both the DMA controller and the card expect.
uint16_t sb_block_count = 0;
// Page borders still to cross; at 0 the next piece is the last and stops at sb_end_offset.
uint8_t sb_pages_left = 0;
uint32_t sb_bytes_left = 0;
uint16_t sb_end_offset = 0;

namespace {

using platform::cpu::inp;
using platform::cpu::outp;

constexpr uint16_t reset_reg = 0x06;
constexpr uint16_t opl_address_reg = 0x08;
constexpr uint16_t opl_data_reg = 0x09;
constexpr uint16_t read_data_reg = 0x0A;
constexpr uint16_t write_reg = 0x0C;
constexpr uint16_t read_status_reg = 0x0E;

constexpr uint16_t dma_mask_port = 0x0A;
constexpr uint16_t dma_mode_port = 0x0B;
constexpr uint16_t dma_flip_flop_port = 0x0C;
constexpr uint16_t dma_address_port = 0x02;
constexpr uint16_t dma_count_port = 0x03;
constexpr uint16_t dma_page_port = 0x83;
constexpr uint8_t dma_mask_channel1 = 0x05;
constexpr uint8_t dma_unmask_channel1 = 0x01;
constexpr uint8_t dma_single_read_channel1 = 0x49;

constexpr uint16_t pic_command_port = 0x20;
constexpr uint16_t pic_mask_port = 0x21;
constexpr uint8_t end_of_interrupt = 0x20;
constexpr uint8_t probe_lines_cleared = 0x53;  // clears the mask bits of lines 2, 3, 5, 7

constexpr uint8_t dsp_dma_output = 0x14;
constexpr uint8_t dsp_time_constant = 0x40;
constexpr uint8_t dsp_halt = 0xD0;
constexpr uint8_t dsp_speaker_on = 0xD1;
constexpr uint8_t dsp_speaker_off = 0xD3;
constexpr uint8_t dsp_continue = 0xD4;
constexpr uint8_t dsp_identify = 0xE0;
constexpr uint8_t dsp_version = 0xE1;
constexpr uint8_t dsp_raise_interrupt = 0xF2;

constexpr int bounded_polls = 512;
// The waits the card is expected to pass at once: long, but never endless.
constexpr int patient_polls = 65536;
constexpr int reset_reads = 32;
constexpr int probe_polls = 2048;
constexpr int opl_status_polls = 64;
constexpr int opl_delay_reads = 5;
constexpr uint64_t end_margin_ns = 1000000000;

// The order is shared with probe_handlers and, during the probe, g_saved_vectors: the same index
// means the same line in all three.
constexpr std::array<uint8_t, 4> probe_lines = {2, 3, 5, 7};

// Vectors replaced by the probe, one per line; the first also holds the
// vector replaced for a playback.
std::array<platform::cpu::Handler, 4> g_saved_vectors{};
// sb_init accepted the card: only then may a playback start.
bool g_card_ready = false;
// Worked out once per sb_play from length and rate; sb_wait_while_playing takes its deadline from
// it.
uint64_t g_expected_end_ns = 0;

uint16_t reg(uint16_t offset) { return uint16_t(sb_port + offset); }

// The card takes a byte only while bit 7 of the write port is clear. After the given number of
// polls the byte is dropped and false returned, so an absent card cannot hang the program.
bool dsp_write(uint8_t value, int polls) {
  for (int i = 0; i < polls; ++i) {
    if ((inp(reg(write_reg)) & 0x80) == 0) {
      outp(reg(write_reg), value);
      return true;
    }
  }
  return false;
}

// Bit 7 of the status port says a byte is waiting. On false, value is left as it was.
bool dsp_read(uint8_t& value, int polls) {
  for (int i = 0; i < polls; ++i) {
    if (inp(reg(read_status_reg)) & 0x80) {
      value = inp(reg(read_data_reg));
      return true;
    }
  }
  return false;
}

bool sb_dsp_write(uint8_t value) { return dsp_write(value, bounded_polls); }
bool sb_dsp_read(uint8_t& value) { return dsp_read(value, bounded_polls); }
bool sb_dsp_write_wait(uint8_t value) { return dsp_write(value, patient_polls); }
bool sb_dsp_read_wait(uint8_t& value) { return dsp_read(value, patient_polls); }

bool sb_dsp_reset() {
  outp(reg(reset_reg), 1);
  // The port's value counted up to 256 makes the pause the reset needs.
  for (unsigned i = inp(reg(reset_reg)); i < 256; ++i) platform::cpu::spin(1);
  outp(reg(reset_reg), 0);
  // Other bytes may come before the ready byte 0xAA, so they are read and skipped, up to 32 tries.
  for (int i = 0; i < reset_reads; ++i) {
    uint8_t v = 0;
    if (sb_dsp_read(v) && v == 0xAA) return true;
  }
  return false;
}

// The card answers the identify command with the complement of the byte sent: 0xAA comes back as
// 0x55.
int16_t sb_dsp_identify() {
  uint8_t answer = 0;
  if (!sb_dsp_write(dsp_identify) || !sb_dsp_write(0xAA) || !sb_dsp_read(answer) || answer != 0x55)
    return SB_NO_DSP;
  return SB_OK;
}

int16_t sb_check_version() {
  uint8_t major = 0, minor = 0;
  if (!sb_dsp_write_wait(dsp_version) || !sb_dsp_read_wait(major) || !sb_dsp_read_wait(minor)) return SB_NO_DSP;
  // Major and minor are compared as one number: version 1.00 gives 0x0100 and is refused, 1.01
  // gives 0x0101 and passes.
  return (major << 8 | minor) < 0x0101 ? SB_OLD_DSP : SB_OK;
}

// Handlers take no argument, so each line has its own small wrapper that passes its number here.
// Reading the status port clears the card's request; the end-of-interrupt then frees the
// controller for the next one.
void sb_probe_isr(uint8_t line) {
  sb_irq.store(line);
  inp(reg(read_status_reg));
  outp(pic_command_port, end_of_interrupt);
}
void sb_probe_isr2() { sb_probe_isr(2); }
void sb_probe_isr3() { sb_probe_isr(3); }
void sb_probe_isr5() { sb_probe_isr(5); }
void sb_probe_isr7() { sb_probe_isr(7); }
constexpr std::array<platform::cpu::Handler, 4> probe_handlers = {&sb_probe_isr2, &sb_probe_isr3, &sb_probe_isr5,
                                                                  &sb_probe_isr7};

uint8_t vector_of(uint8_t line) { return uint8_t(line + 8); }

// Overwrites the saved slot, so each hook needs its unhook before the slot is used again.
// Interrupts stay off so that none arrives between reading the old vector and setting the new one.
void sb_hook_irq(uint8_t line, platform::cpu::Handler handler, size_t saved) {
  platform::cpu::InterruptsOff off;
  g_saved_vectors[saved] = platform::cpu::get_vector(vector_of(line));
  platform::cpu::set_vector(vector_of(line), handler);
}

void sb_unhook_irq(uint8_t line, size_t saved) {
  platform::cpu::InterruptsOff off;
  platform::cpu::set_vector(vector_of(line), g_saved_vectors[saved]);
  outp(pic_mask_port, uint8_t(inp(pic_mask_port) | 1 << line));
}

// Hooks all the candidate lines, has the card raise its interrupt and sees which handler stores
// its number in sb_irq. Interrupts must be enabled here, or the poll runs out and reports
// SB_NO_IRQ. Vectors and mask are put back either way.
int16_t sb_probe_irq() {
  for (size_t i = 0; i < probe_lines.size(); ++i) sb_hook_irq(probe_lines[i], probe_handlers[i], i);
  sb_irq.store(0);
  sb_dsp_write_wait(dsp_raise_interrupt);
  uint8_t mask = inp(pic_mask_port);
  outp(pic_mask_port, uint8_t(mask & probe_lines_cleared));
  for (int i = 0; i < probe_polls && sb_irq.load() == 0; ++i) platform::cpu::spin(1);
  int16_t result = sb_irq.load() == 0 ? SB_NO_IRQ : SB_OK;
  {
    platform::cpu::InterruptsOff off;
    for (size_t i = 0; i < probe_lines.size(); ++i)
      platform::cpu::set_vector(vector_of(probe_lines[i]), g_saved_vectors[i]);
  }
  outp(pic_mask_port, mask);
  return result;
}

// The channel is masked while its registers change. Clearing the flip-flop makes the next byte
// count as a low half, which the low-then-high writes of address and count rely on.
void sb_program_dma(uint16_t offset, uint16_t count, uint8_t page) {
  outp(dma_mask_port, dma_mask_channel1);
  outp(dma_flip_flop_port, 0x00);
  outp(dma_mode_port, dma_single_read_channel1);
  outp(dma_address_port, uint8_t(offset & 0xFF));
  outp(dma_address_port, uint8_t(offset >> 8));
  outp(dma_count_port, uint8_t(count & 0xFF));
  outp(dma_count_port, uint8_t(count >> 8));
  outp(dma_page_port, page);
  outp(dma_mask_port, dma_unmask_channel1);
}

// A DMA transfer cannot cross a 64 KB page, so a piece ends at 0xFFFF or at the sound's last byte.
// For 0x300 bytes at 0x1FF00, the first piece has count 0xFF (256 bytes) on page 1, and the second
// runs from 0 to 0x1FF (512 bytes) on page 2.
void sb_next_block() {
  uint16_t block_end = sb_pages_left > 0 ? uint16_t(0xFFFF) : sb_end_offset;
  sb_block_count = uint16_t(block_end - sb_dma_offset);
  sb_bytes_left -= uint32_t(sb_block_count) + 1;
  sb_program_dma(sb_dma_offset, sb_block_count, sb_dma_page);
  if (sb_pages_left > 0) --sb_pages_left;
  ++sb_dma_page;
  sb_dma_offset = 0;
  // Sent after the DMA channel is ready, since the card starts asking for bytes once it has the
  // count.
  sb_dsp_write_wait(dsp_dma_output);
  sb_dsp_write_wait(uint8_t(sb_block_count & 0xFF));
  sb_dsp_write_wait(uint8_t(sb_block_count >> 8));
}

// May run twice when a stop meets the last block's end; the second run
// leaves the same state.
void sb_end_playback(const char* how) {
  outp(dma_mask_port, dma_mask_channel1);
  sb_unhook_irq(sb_irq.load(), 0);
  // The exchange lets only the first of two runs write the trace event.
  if (sb_playing.exchange(0) != 0) platform::trace::event("sound_end", how);
  inp(reg(read_status_reg));
}

// Waits for a moment when the card reads its input (the busy bit set, then
// clear) and sends the halt; returns at once when the playback ends
// meanwhile. Gives up without halting after as many tries as any wait.
void sb_halt_dma() {
  for (int i = 0; i < patient_polls; ++i) {
    if (sb_playing.load() == 0) return;
    // Held for one try only, so the end-of-block interrupt can still come in between tries.
    platform::cpu::InterruptsOff off;
    if (inp(reg(write_reg)) & 0x80) {
      sb_dsp_write(dsp_halt);
      return;
    }
  }
}

bool valid_line(uint8_t line) {
  for (uint8_t l : probe_lines)
    if (l == line) return true;
  return false;
}

}  // namespace

// The code's decimal digits are read as hex: 210 means 0x210. 220 and unknown codes give 0x220.
uint16_t sb_port_for_code(int port_code) {
  switch (port_code) {
    case 210: return 0x210;
    case 230: return 0x230;
    case 240: return 0x240;
    case 250: return 0x250;
    case 260: return 0x260;
    default: return 0x220;
  }
}

// The constant is 256 minus the microseconds per byte, rounded down: 8000 Hz gives 125 and so 131,
// 11025 Hz gives 90 and so 166.
uint8_t sb_time_constant(uint16_t rate_hz) {
  return rate_hz == 0 ? uint8_t(0) : uint8_t((256u - 1000000u / rate_hz) & 0xFF);
}

// Cut to 20 bits, so the page number, address >> 16, is 0 to 15.
uint32_t sb_physical_address(FarPtr p) { return platform::mem::linear(p.seg, p.off) & 0xFFFFF; }

int16_t sb_detect() {
  int16_t type = 0;
  auto echoes = [](uint8_t v) {
    outp(reg(reset_reg), v);
    outp(reg(read_data_reg), 0x00);
    return inp(reg(read_data_reg)) == v;
  };
  // The two patterns are complements, so each bit must come back both as 1 and as 0; a bus that
  // reads as a constant fails.
  if (echoes(0xC6) && echoes(0x39)) {
    type = SB_TYPE_PORT;
  } else if (sb_dsp_reset()) {
    uint8_t answer = 0;
    if (sb_dsp_write(dsp_identify) && sb_dsp_write(0xC6) && sb_dsp_read(answer) && answer == 0x39)
      type = SB_TYPE_PORT | SB_TYPE_DSP;
  }
  // The FM timer test: timer 1 started with the longest count must expire.
  auto opl_write = [](uint8_t r, uint8_t v) {
    outp(reg(opl_address_reg), r);
    for (int i = 0; i < opl_delay_reads; ++i) inp(reg(opl_address_reg));
    outp(reg(opl_data_reg), v);
    for (int i = 0; i < opl_delay_reads; ++i) inp(reg(opl_address_reg));
  };
  auto opl_wait_status = [](uint8_t wanted) {
    for (int i = 0; i < opl_status_polls; ++i)
      if ((inp(reg(opl_address_reg)) & 0xE0) == wanted) return true;
    return false;
  };
  // Both timers are masked and their flags cleared first, so that an expiry seen later comes from
  // this test. The same pair of writes at the end leaves the timer stopped.
  opl_write(0x01, 0x00);
  opl_write(0x04, 0x60);
  opl_write(0x04, 0x80);
  bool idle = opl_wait_status(0x00);
  opl_write(0x02, 0xFF);
  opl_write(0x04, 0x21);
  bool expired = opl_wait_status(0xC0);
  opl_write(0x04, 0x60);
  opl_write(0x04, 0x80);
  if (idle && expired) type = int16_t(type + SB_TYPE_FM);
  return type;
}

int16_t sb_init() {
  // Cleared first, so a failed second init also blocks sb_play.
  g_card_ready = false;
  if (!sb_dsp_reset()) return SB_NO_DSP;
  if (int16_t r = sb_dsp_identify(); r != SB_OK) return r;
  if (int16_t r = sb_check_version(); r != SB_OK) return r;
  if (int16_t r = sb_probe_irq(); r != SB_OK) return r;
  sb_dsp_write_wait(dsp_speaker_on);
  g_card_ready = true;
  return SB_OK;
}

// Returns 0 once the first piece has started, without waiting for the end, or 1 if refused. The
// card reads the data from memory as it plays, so the buffer must stay unchanged until sb_playing
// is 0.
int16_t sb_play(FarPtr data, uint16_t length, uint16_t rate_hz) {
  if (sb_playing.load() != 0) return 1;
  uint8_t line = sb_irq.load();
  if (!g_card_ready || !valid_line(line) || length == 0 || rate_hz == 0) return 1;
  // Set before the transfer starts; set afterwards, it could overwrite the 0 from a very short
  // sound's end and leave the driver busy.
  sb_playing.store(1);
  uint8_t tc = sb_time_constant(rate_hz);
  sb_dsp_write_wait(dsp_time_constant);
  sb_dsp_write_wait(tc);
  sb_hook_irq(line, &sb_playback_isr, 0);
  {
    platform::cpu::InterruptsOff off;
    // The line is opened only once its handler is in place.
    outp(pic_mask_port, uint8_t(inp(pic_mask_port) & ~(1 << line)));
  }
  uint32_t start = sb_physical_address(data);
  uint32_t end = start + length - 1;
  sb_dma_page = uint8_t(start >> 16);
  sb_dma_offset = uint16_t(start & 0xFFFF);
  sb_bytes_left = length;
  sb_end_offset = uint16_t(end & 0xFFFF);
  // A length of at most 65535 bytes touches at most two pages, so this is 0 or 1.
  sb_pages_left = uint8_t((end >> 16) - (start >> 16));
  // Uses the rounded byte time the card really plays at: 8000 bytes with constant 131 take 8000 *
  // 125 microseconds, one second.
  g_expected_end_ns = platform::machine::now_ns() + uint64_t(length) * uint64_t(256 - tc) * 1000u;
  sb_next_block();
  return 0;
}

void sb_playback_isr() {
  inp(reg(read_status_reg));
  // sb_next_block has already taken off the piece that just ended, so 0 means that was the last
  // one.
  if ((sb_bytes_left & 0xFFFF) != 0) sb_next_block();
  else sb_end_playback("done");
  outp(pic_command_port, end_of_interrupt);
}

int16_t sb_stop() {
  if (sb_playing.load() == 0) return 1;
  sb_halt_dma();
  sb_end_playback("stopped");
  return 0;
}

// The handler stays hooked and sb_playing stays set, so sb_play refuses a new sound until this one
// is continued to its end or stopped.
int16_t sb_pause() {
  if (sb_playing.load() == 0) return 1;
  sb_halt_dma();
  return 0;
}

int16_t sb_continue() {
  if (sb_playing.load() == 0) return 1;
  sb_dsp_write_wait(dsp_continue);
  return 0;
}

// Unlike sb_stop, goes on when nothing plays, because the speaker must be switched off in either
// case.
int16_t sb_shutdown() {
  if (sb_playing.load() != 0) {
    sb_halt_dma();
    sb_end_playback("stopped");
  }
  sb_dsp_write_wait(dsp_speaker_off);
  return 0;
}

int16_t sb_speaker(int on) {
  sb_dsp_write_wait(on != 0 ? dsp_speaker_on : dsp_speaker_off);
  return 0;
}

// The deadline, one second past the computed end, keeps a lost interrupt from holding the caller
// forever. Returning does not itself end the playback, so sb_playing may still be set.
void sb_wait_while_playing() {
  uint64_t deadline = g_expected_end_ns + end_margin_ns;
  while (sb_playing.load() != 0 && !platform::machine::stopping() && platform::machine::now_ns() < deadline)
    platform::machine::idle();
}

// Writes to no port: only the vector and the variables go back.
void dsp_driver_reset_for_tests() {
  // The vector table outlives a test: a playback left open gives its vector back.
  if (sb_playing.load() != 0 && valid_line(sb_irq.load()))
    platform::cpu::set_vector(vector_of(sb_irq.load()), g_saved_vectors[0]);
  sb_port = 0x220;
  sb_irq.store(0);
  sb_playing.store(0);
  sb_dma_page = 0;
  sb_dma_offset = 0;
  sb_block_count = 0;
  sb_pages_left = 0;
  sb_bytes_left = 0;
  sb_end_offset = 0;
  g_saved_vectors.fill(nullptr);
  g_card_ready = false;
  g_expected_end_ns = 0;
}

}  // namespace lib
