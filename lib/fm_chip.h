// The FM synthesizer chip's register layer: the "BLASTER" check music needs,
// the chip detection with its timer 2 and the calibration of the write
// delays, register writes that keep a copy of every value (the shadow),
// silencing, field setters, instruments, and notes keyed from a table with a
// fine transposition.
//
// The chip is always addressed at 388h (address and status) and 389h (data).
#pragma once
#include <array>
#include <cstdint>

namespace lib {

constexpr uint16_t fm_address_port = 0x388;  // address on write, status on read
constexpr uint16_t fm_data_port = 0x389;

// The value last written to each register through fm_write (0 at start).
extern std::array<uint8_t, 256> fm_shadow;

// Loop counts after the address and after the data of a register write:
// 1000 each while detecting, then calibrated to about 3 and 20 microseconds.
extern uint16_t fm_address_delay;
extern uint16_t fm_data_delay;

// What "BLASTER" said. While blaster_irq is 0 the variable is read again at
// every fm_init; nothing else uses either value.
extern uint8_t blaster_irq;
extern uint16_t blaster_port;

// Register offset of operator 0 to 17, and of each channel's two operators.
extern const std::array<uint8_t, 18> fm_operator_offsets;
extern const std::array<uint8_t, 9> fm_modulator_offsets;
extern const std::array<uint8_t, 9> fm_carrier_offsets;

// Per MIDI note: the B0h (high byte) and A0h (low byte) value of a channel
// with key on, block in bits 10 to 12, F-number in bits 0 to 9.
extern const std::array<uint16_t, 128> note_fnum;

// 0 ready; 1 the variable, its I or its A is missing (MUSIC_NO_BLASTER);
// 2 no chip answers (MUSIC_NO_FM_CHIP).
int fm_init();

void fm_write(int reg, int value);
int fm_read_shadow(int reg);

// Keys every channel off (block and F-number stay) and turns every operator
// down to silence.
void fm_silence();

// Bytes 0 to 10 of a 16-byte instrument record into channel 0 to 8.
void fm_load_instrument(int channel, const uint8_t* instrument);

// transpose: 1/128 semitone steps, 01h-7Fh up, 80h-FFh down by 256 - t.
void fm_note_on(int channel, int note, uint8_t transpose);
void fm_note_off(int channel, int note, uint8_t transpose);
// The B0h/A0h word the two calls write (with key on).
uint16_t fm_note_word(int note, uint8_t transpose);

// Read-modify-write setters of single fields, through the shadow. Operator
// setters take 0 to 17, channel setters 0 to 8; a flag sets the field when
// it is not 0. fm_set_wave writes the whole register without reading.
void fm_set_am(int op, int flag);
void fm_set_vibrato(int op, int flag);
void fm_set_sustaining(int op, int flag);
void fm_set_ksr(int op, int flag);
void fm_set_multiple(int op, int value);
void fm_set_ksl(int op, int value);
void fm_set_level(int op, int value);
void fm_set_attack(int op, int value);
void fm_set_decay(int op, int value);
void fm_set_sustain(int op, int value);
void fm_set_release(int op, int value);
void fm_set_wave(int op, int value);
void fm_set_fnum(int channel, uint16_t fnum);
void fm_set_block(int channel, int value);
void fm_set_key(int channel, int flag);
void fm_set_connection(int channel, int flag);
void fm_set_feedback(int channel, int value);

// For tests: the state at program start.
void fm_reset_for_tests();

}  // namespace lib
