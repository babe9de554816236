/*
 * Drives the sound card's FM chip through its address and data ports. fm_init takes line and port
 * from the environment, times the chip's own timer to find delays that suit the processor's speed,
 * and then clears the registers. Register writes go through fm_write, which also records them in
 * fm_shadow; the setters for single fields take the neighbouring bits from there, since the chip's
 * registers cannot be read back. Notes come from a table of ready register words, bent by a
 * transpose value. fm_init belongs before the other calls, as it sets the delays and brings chip
 * and shadow into step.
 */
#include "lib/fm_chip.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "platform/cpu.h"
#include "platform/dos.h"

namespace lib {

// Holds the last value sent to each register and matches the chip only after fm_init has written
// them.
std::array<uint8_t, 256> fm_shadow{};
// Both delays are arguments for spin, not times; 1000 is the slow start value used until the chip
// has been timed.
uint16_t fm_address_delay = 1000;
uint16_t fm_data_delay = 1000;
uint8_t blaster_irq = 0;
uint16_t blaster_port = 0;

// The offsets have gaps after each six operators: operator 6 sits at 08h, so its level register is
// 48h.
const std::array<uint8_t, 18> fm_operator_offsets = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x08, 0x09, 0x0A,
                                                     0x0B, 0x0C, 0x0D, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15};
const std::array<uint8_t, 9> fm_modulator_offsets = {0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12};
// A carrier lies 3 above its channel's modulator: channel 4 uses 09h and 0Ch.
const std::array<uint8_t, 9> fm_carrier_offsets = {0x03, 0x04, 0x05, 0x0B, 0x0C, 0x0D, 0x13, 0x14, 0x15};

namespace {

constexpr int no_blaster = 1;
constexpr int no_chip = 2;
constexpr uint8_t timer2_expired = 0x20;
constexpr int detection_passes = 8;

constexpr std::array<uint16_t, 12> semitone_fnum = {343, 363, 385, 408, 432, 458, 485, 514, 544, 577, 611, 647};

// Each word joins the key-on bit (2000h), the block in bits 10 to 12 and the frequency number in
// bits 0 to 9. Note 69 is semitone 9 with 577 (241h) in block 69 / 12 - 1 = 4, which gives 3241h.
constexpr std::array<uint16_t, 128> make_note_table() {
  std::array<uint16_t, 128> t{};
  for (int n = 0; n < 128; ++n) {
    int s = semitone_fnum[size_t(n % 12)];
    int block = 0, fnum = s;
    if (n < 12) {
      // Block 0 already serves notes 12 to 23, so the octave below it halves the frequency number
      // instead.
      fnum = s / 2;
    } else if (n < 24) {
      fnum = s;
    } else if (n < 108) {
      block = n / 12 - 1;
    } else if (n < 115) {
      block = 7;
      // Block 7 is the highest, so the number is doubled instead. Note 114 gives 2 * 485 = 970;
      // note 115 would give 1028, too much for 10 bits, so from there on it stays at 1023.
      fnum = 2 * s;
    } else {
      block = 7;
      fnum = 1023;
    }
    t[size_t(n)] = uint16_t(0x2000 | block << 10 | fnum);
  }
  return t;
}

bool valid_operator(int op) { return op >= 0 && op < 18; }
bool valid_channel(int channel) { return channel >= 0 && channel < 9; }

int operator_reg(int base, int op) { return base + fm_operator_offsets[size_t(op)]; }

// Replaces the bits of mask in a register's shadow by bits.
void update_field(int reg, uint8_t mask, uint8_t bits) {
  // Bits outside the mask are dropped, so a value that is too large cannot spill into a
  // neighbouring field.
  fm_write(reg, (fm_shadow[size_t(reg & 0xFF)] & ~mask) | (bits & mask));
}

void set_operator_flag(int base, int op, int flag, uint8_t bit) {
  // An operator outside 0 to 17 writes nothing; it would index past the offset table.
  if (!valid_operator(op)) return;
  update_field(operator_reg(base, op), bit, flag != 0 ? bit : 0);
}

void set_operator_field(int base, int op, uint8_t mask, int bits) {
  if (!valid_operator(op)) return;
  update_field(operator_reg(base, op), mask, uint8_t(bits));
}

// The first digits after the first `upper` (or, without one, the first
// `lower`); nothing when neither letter is there.
std::optional<std::string> digits_after(const std::string& value, char upper, char lower, bool hex) {
  size_t at = value.find(upper);
  if (at == std::string::npos) at = value.find(lower);
  if (at == std::string::npos) return std::nullopt;
  size_t end = at + 1;
  while (end < value.size() && (hex ? std::isxdigit(uint8_t(value[end])) : std::isdigit(uint8_t(value[end]))))
    ++end;
  return value.substr(at + 1, end - at - 1);
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Setting bit 5 makes the letter lower case, so F and f both give 15. The character must already
  // be a hex digit.
  return (c | 0x20) - 'a' + 10;
}

// Returns false when music cannot be set up from the variable.
bool read_blaster() {
  std::optional<std::string> value = platform::dos::get_env("BLASTER");
  if (!value) return false;
  std::optional<std::string> irq = digits_after(*value, 'I', 'i', false);
  if (!irq) return false;
  blaster_irq = 0;
  for (char c : *irq) blaster_irq = uint8_t(blaster_irq * 10 + (c - '0'));
  std::optional<std::string> port = digits_after(*value, 'A', 'a', true);
  if (!port) return false;
  blaster_port = 0;
  // The digits 220 build up as 2h, 22h and 220h.
  for (char c : *port) blaster_port = uint16_t(blaster_port * 16 + hex_value(c));
  return true;
}

uint8_t read_status() { return platform::cpu::inp(fm_address_port); }

// Eight timings of timer 2's 20.48 ms; the count ends as a running average
// of the polls that fit into one, weighted to the later passes.
std::optional<uint16_t> time_timer2() {
  uint16_t count = 0;
  for (int pass = 0; pass < detection_passes; ++pass) {
    fm_address_delay = 1000;
    fm_data_delay = 1000;
    fm_write(0x04, 0x80);  // clear the timer flags
    // The timer counts up from C0h (192) to 256, which makes the 64 steps.
    fm_write(0x03, 0xC0);  // 64 steps of 320 microseconds
    // Without this, the wait after the start command would use up part of the period being
    // measured.
    fm_data_delay = 0;
    fm_write(0x04, 0x02);  // start timer 2
    // Expired before it could have: an empty bus, which reads all ones.
    if (read_status() & timer2_expired) return std::nullopt;
    while (!(read_status() & timer2_expired)) {
      ++count;
      platform::cpu::spin(100);
      // Ends the wait when the flag never comes, before the counter can wrap to 0.
      if (count == 0xFFFF) return std::nullopt;
    }
    // The count runs on from pass to pass, so halving averages it with the new polls: a steady 700
    // becomes (700 + 700) / 2 = 700.
    if (pass > 0) count = uint16_t(count / 2);
  }
  return count;
}

}  // namespace

const std::array<uint16_t, 128> note_fnum = make_note_table();

int fm_init() {
  // A line number that is already set skips the environment, and the port then stays as it is.
  if (blaster_irq == 0 && !read_blaster()) return no_blaster;

  std::optional<uint16_t> count;
  {
    platform::cpu::InterruptsOff off;
    // Port 21h is the mask of the first interrupt controller; with all its lines masked, no
    // handler can stretch the timing.
    platform::cpu::outp(0x21, 0xFF);
    count = time_timer2();
    // Every line comes back enabled, whatever was masked before.
    platform::cpu::outp(0x21, 0x00);
  }
  if (!count) return no_chip;

  fm_address_delay = uint16_t(*count / 70);
  // A count of 700 gives 10 for the address and 70 for the data delay. The division comes first,
  // so 139 gives 1 and 7, and a count below 70 gives no delay at all.
  fm_data_delay = uint16_t(*count / 70 * 7);
  // Clears the shadow along with the chip, so the field setters start from known bits.
  for (int reg = 0x02; reg <= 0xFF; ++reg) fm_write(reg, 0);
  fm_write(0x01, 0x20);  // waveform select enabled
  return 0;
}

void fm_write(int reg, int value) {
  // Address and data stay one pair: a handler's write cannot come between.
  platform::cpu::InterruptsOff off;
  platform::cpu::outp(fm_address_port, uint8_t(reg));
  // The register number is cut to 8 bits here as at the port, so shadow and chip refer to the same
  // register.
  fm_shadow[size_t(reg & 0xFF)] = uint8_t(value);
  platform::cpu::spin(fm_address_delay);
  platform::cpu::outp(fm_data_port, uint8_t(value));
  platform::cpu::spin(fm_data_delay);
}

int fm_read_shadow(int reg) { return fm_shadow[size_t(reg & 0xFF)]; }

void fm_silence() {
  // DFh clears only the key-on bit; block and frequency stay, so a fading note keeps its pitch.
  for (int c = 0; c < 9; ++c) fm_write(0xB0 + c, fm_shadow[size_t(0xB0 + c)] & 0xDF);
  // FFh is the strongest attenuation. It replaces the instruments' levels, so they must be loaded
  // or set again before a channel can be heard.
  for (int op = 0; op < 18; ++op) fm_write(operator_reg(0x40, op), 0xFF);
}

// Reads 11 bytes: five pairs, modulator before carrier, and last the channel's feedback and
// connection byte.
void fm_load_instrument(int channel, const uint8_t* instrument) {
  if (!valid_channel(channel)) return;
  int mod = fm_modulator_offsets[size_t(channel)];
  int car = fm_carrier_offsets[size_t(channel)];
  const int regs[11] = {0x20 + mod, 0x20 + car, 0x40 + mod, 0x40 + car, 0x60 + mod, 0x60 + car,
                        0x80 + mod, 0x80 + car, 0xE0 + mod, 0xE0 + car, 0xC0 + channel};
  for (int i = 0; i < 11; ++i) fm_write(regs[i], instrument[i]);
}

uint16_t fm_note_word(int note, uint8_t transpose) {
  // A data byte with bit 7 set (a damaged song) stays inside the table, and
  // the table's ends are their own neighbours.
  int n = note & 0x7F;
  uint16_t f = note_fnum[size_t(n)];
  if (transpose == 0) return f;
  // Values 1 to 127 bend upwards in steps of 1/128 of the way to the next note. Note 69 with 64:
  // 3241h + 34 * 64 / 128 = 3252h.
  if (transpose < 0x80) {
    uint16_t g = note_fnum[size_t(std::min(n + 1, 127))];
    uint16_t diff = uint16_t(g - f);
    return uint16_t(f + uint32_t(diff) * transpose / 128);
  }
  uint16_t g = note_fnum[size_t(std::max(n - 1, 0))];
  uint16_t diff = uint16_t(f - g);
  // Values from 128 up bend downwards by 256 - transpose: 192 means 64/128 of the way to the note
  // below.
  return uint16_t(f - uint32_t(diff) * uint32_t(256 - transpose) / 128);
}

void fm_note_on(int channel, int note, uint8_t transpose) {
  uint16_t word = fm_note_word(note, transpose);
  // The low frequency byte goes first, because the second write carries the key-on bit and starts
  // the note. The channel must be 0 to 8.
  fm_write(0xA0 + channel, word & 0xFF);
  fm_write(0xB0 + channel, word >> 8);
}

// Needs the same note and transpose as fm_note_on: it writes the frequency again without the
// key-on bit, and other values would shift the pitch of the fading note.
void fm_note_off(int channel, int note, uint8_t transpose) {
  uint16_t word = fm_note_word(note, transpose);
  fm_write(0xA0 + channel, word & 0xFF);
  fm_write(0xB0 + channel, (word >> 8) & 0xDF);
}

// The four flags and the multiple share register 20h of an operator; each setter leaves the
// others' bits as the shadow has them.
void fm_set_am(int op, int flag) { set_operator_flag(0x20, op, flag, 0x80); }
void fm_set_vibrato(int op, int flag) { set_operator_flag(0x20, op, flag, 0x40); }
void fm_set_sustaining(int op, int flag) { set_operator_flag(0x20, op, flag, 0x20); }
void fm_set_ksr(int op, int flag) { set_operator_flag(0x20, op, flag, 0x10); }
void fm_set_multiple(int op, int value) { set_operator_field(0x20, op, 0x0F, value); }
void fm_set_ksl(int op, int value) { set_operator_field(0x40, op, 0xC0, value << 6); }
// The level is an attenuation: 0 is loudest, 63 quietest.
void fm_set_level(int op, int value) { set_operator_field(0x40, op, 0x3F, value); }
void fm_set_attack(int op, int value) { set_operator_field(0x60, op, 0xF0, value << 4); }
void fm_set_decay(int op, int value) { set_operator_field(0x60, op, 0x0F, value); }
void fm_set_sustain(int op, int value) { set_operator_field(0x80, op, 0xF0, value << 4); }
void fm_set_release(int op, int value) { set_operator_field(0x80, op, 0x0F, value); }

void fm_set_wave(int op, int value) {
  if (!valid_operator(op)) return;
  // Replaces the whole register. The selection works because fm_init has enabled waveform select
  // in register 01h.
  fm_write(operator_reg(0xE0, op), value & 3);
}

void fm_set_fnum(int channel, uint16_t fnum) {
  if (!valid_channel(channel)) return;
  fm_write(0xA0 + channel, fnum & 0xFF);
  // The number has 10 bits: 241h puts 41h into the first register and 2 into the low bits of this
  // one, whose block and key bits stay.
  update_field(0xB0 + channel, 0x03, uint8_t(fnum >> 8));
}

void fm_set_block(int channel, int value) {
  if (!valid_channel(channel)) return;
  // Block 5 becomes 14h; values above 7 lose their upper bits, so 8 acts as 0.
  update_field(0xB0 + channel, 0x1C, uint8_t((value & 7) << 2));
}

void fm_set_key(int channel, int flag) {
  if (!valid_channel(channel)) return;
  update_field(0xB0 + channel, 0x20, flag != 0 ? 0x20 : 0);
}

void fm_set_connection(int channel, int flag) {
  if (!valid_channel(channel)) return;
  update_field(0xC0 + channel, 0x01, flag != 0 ? 0x01 : 0);
}

void fm_set_feedback(int channel, int value) {
  if (!valid_channel(channel)) return;
  // Feedback occupies bits 1 to 3, next to the connection in bit 0, so 7 becomes 0Eh.
  update_field(0xC0 + channel, 0x0E, uint8_t((value & 7) << 1));
}

// Resets only the variables; nothing is written to the chip.
void fm_reset_for_tests() {
  fm_shadow.fill(0);
  fm_address_delay = 1000;
  fm_data_delay = 1000;
  blaster_irq = 0;
  blaster_port = 0;
}

}  // namespace lib
