#include "lib/cmf_player.h"

#include <algorithm>

#include "lib/fm_chip.h"
#include "platform/cpu.h"

namespace lib {

std::atomic<uint8_t> music_active{0};
std::atomic<uint8_t> music_flags{0};
std::atomic<uint8_t> music_marker{0};
std::atomic<uint8_t> music_attenuation{0};

namespace {

namespace cpu = platform::cpu;

constexpr uint8_t timer_vector = 8;
constexpr uint16_t timer_data_port = 0x40;
constexpr uint16_t pic_command_port = 0x20;
constexpr uint8_t end_of_interrupt = 0x20;
constexpr uint8_t rhythm_register = 0xBD;
constexpr uint8_t rhythm_enable = 0x20;
constexpr int first_drum_channel = 11;
constexpr uint8_t stop_bits = MUSIC_SONG_ENDED | MUSIC_STOP_PENDING | MUSIC_STOP_REQUESTED;

// Chip attenuation steps by the instrument's carrier level (row) and the
// velocity (column).
constexpr uint8_t velocity_level[4][8] = {
    {28, 25, 23, 18, 14, 11, 8, 2},
    {50, 42, 37, 35, 34, 32, 30, 2},
    {55, 50, 49, 48, 45, 43, 40, 2},
    {60, 60, 58, 56, 54, 52, 50, 2},
};

struct Drum {
  uint8_t fm_channel;  // whose pitch it sounds at
  uint8_t op_offset;
  uint8_t bit;         // in register BDh
};
// MIDI channels 11 to 15: bass drum, snare, tom-tom, top cymbal, hi-hat.
constexpr Drum drums[5] = {{6, 0x13, 0x10}, {7, 0x14, 0x08}, {8, 0x12, 0x04}, {8, 0x15, 0x02}, {7, 0x11, 0x01}};

using Instrument = std::array<uint8_t, instrument_record_bytes>;

// Touched only by the handler and, with interrupts off, by the start.
std::span<const uint8_t> g_data;
std::span<const uint8_t> g_instruments;
uint16_t g_instrument_count = 0;
uint16_t g_ticks_per_second = 0;
size_t g_event_pos = 0;
uint32_t g_countdown = 0;
uint8_t g_running_status = 0;  // kept from song to song, as the player never clears it
std::array<uint8_t, 16> g_channel_program{};
std::array<uint8_t, 16> g_channel_transpose{};
std::array<Voice, 9> g_voices{};
int g_voice_count = 9;
cpu::Handler g_saved_timer_vector = nullptr;

uint16_t header_word(std::span<const uint8_t> image, size_t at) {
  uint16_t lo = at < image.size() ? image[at] : 0;
  uint16_t hi = at + 1 < image.size() ? image[at + 1] : 0;
  return uint16_t(lo | hi << 8);
}

std::span<const uint8_t> from_offset(std::span<const uint8_t> image, size_t offset) {
  return offset < image.size() ? image.subspan(offset) : std::span<const uint8_t>{};
}

// A record not wholly inside the table reads its missing bytes as 0.
Instrument instrument(uint8_t program) {
  Instrument record{};
  size_t at = size_t(program) * instrument_record_bytes;
  for (size_t i = 0; i < record.size() && at + i < g_instruments.size(); ++i) record[i] = g_instruments[at + i];
  return record;
}

bool read_byte(uint8_t& b) {
  if (g_event_pos >= g_data.size()) return false;
  b = g_data[g_event_pos++];
  return true;
}

bool read_delta(uint32_t& value) {
  value = 0;
  for (uint8_t b = 0x80; b & 0x80;) {
    if (!read_byte(b)) return false;
    value = value << 7 | (b & 0x7F);
  }
  return true;
}

void write_timer_divisor(uint32_t divisor) {
  cpu::outp(timer_data_port, uint8_t(divisor & 0xFF));
  cpu::outp(timer_data_port, uint8_t(divisor >> 8 & 0xFF));
}

// The standard period, the vector in force before the song; no silencing.
void music_stop_timer() {
  cpu::InterruptsOff off;
  write_timer_divisor(0);
  cpu::set_vector(timer_vector, g_saved_timer_vector);
  music_active.store(0);
  music_flags.fetch_and(uint8_t(~MUSIC_PLAYING));
}

bool rhythm_on() { return g_voice_count == 6; }

uint8_t note_level(const Instrument& inst, uint8_t velocity) {
  int row = (inst[3] & 0x3F) >> 4;
  int level = velocity_level[row][(velocity >> 4) & 7] + music_attenuation.load();
  return uint8_t(std::min(level, 63));
}

void set_operator_level(uint8_t op_offset, uint8_t level) {
  int reg = 0x40 + op_offset;
  fm_write(reg, (fm_read_shadow(reg) & 0xC0) | level);
}

void age_released_voices() {
  for (int v = 0; v < g_voice_count; ++v) {
    uint8_t& age = g_voices[size_t(v)].age;
    if (age != 0 && age != 255) ++age;  // saturates, so an idle voice never looks sounding again
  }
}

int sounding_voice(uint8_t channel, uint8_t note) {
  for (int v = 0; v < g_voice_count; ++v) {
    const Voice& voice = g_voices[size_t(v)];
    if (voice.age == 0 && voice.channel == channel && voice.note == note) return v;
  }
  return -1;
}

// The released voice released longest ago; the lowest number on a tie.
int oldest_released_voice() {
  int best = -1;
  for (int v = 0; v < g_voice_count; ++v) {
    uint8_t age = g_voices[size_t(v)].age;
    if (age != 0 && (best < 0 || age > g_voices[size_t(best)].age)) best = v;
  }
  return best;
}

void melodic_note_on(uint8_t c, uint8_t note, uint8_t velocity) {
  int v = sounding_voice(c, note);
  if (v < 0) {
    age_released_voices();
    v = oldest_released_voice();
    if (v < 0) return;  // every voice sounds: the note is dropped
    Voice& voice = g_voices[size_t(v)];
    voice.age = 0;
    voice.channel = c;
    if (voice.program != g_channel_program[c]) {
      voice.program = g_channel_program[c];
      fm_load_instrument(v, instrument(voice.program).data());
    }
  }
  g_voices[size_t(v)].note = note;
  uint8_t level = note_level(instrument(g_channel_program[c]), velocity);
  fm_write(0xB0 + v, 0);
  set_operator_level(fm_carrier_offsets[size_t(v)], level);
  fm_note_on(v, note & 0x7F, g_channel_transpose[c]);
}

void drum_note_on(uint8_t c, uint8_t note, uint8_t velocity) {
  static constexpr uint8_t operator_registers[5] = {0x20, 0x40, 0x60, 0x80, 0xE0};
  const Drum& drum = drums[c - first_drum_channel];
  Instrument inst = instrument(g_channel_program[c]);
  if (c == first_drum_channel) {
    fm_load_instrument(drum.fm_channel, inst.data());
  } else {
    for (size_t i = 0; i < 5; ++i) fm_write(operator_registers[i] + drum.op_offset, inst[2 * i]);
  }
  uint8_t level = note_level(inst, velocity);
  fm_write(0xB0 + drum.fm_channel, 0);
  set_operator_level(drum.op_offset, level);
  fm_note_off(drum.fm_channel, note & 0x7F, 0);  // pitch only: the drum keys through BDh
  fm_write(rhythm_register, fm_read_shadow(rhythm_register) | drum.bit);
}

void note_on(uint8_t c, uint8_t note, uint8_t velocity) {
  if (rhythm_on() && c >= first_drum_channel) drum_note_on(c, note, velocity);
  else melodic_note_on(c, note, velocity);
}

void note_off(uint8_t c, uint8_t note) {
  age_released_voices();
  if (rhythm_on() && c >= first_drum_channel) {
    fm_write(rhythm_register, fm_read_shadow(rhythm_register) & ~drums[c - first_drum_channel].bit);
    return;
  }
  int v = sounding_voice(c, note);
  if (v < 0) return;
  fm_note_off(v, note & 0x7F, g_channel_transpose[c]);
  g_voices[size_t(v)].age = 1;
}

void retune_channel(uint8_t c) {
  for (int v = 0; v < g_voice_count; ++v) {
    const Voice& voice = g_voices[size_t(v)];
    if (voice.age == 0 && voice.channel == c) fm_note_on(v, voice.note & 0x7F, g_channel_transpose[c]);
  }
}

void controller(uint8_t c, uint8_t number, uint8_t value) {
  switch (number) {
    case 0x66:
      music_marker.store(value);
      music_flags.fetch_or(MUSIC_MARKER_SEEN);
      break;
    case 0x67:
      g_voice_count = value != 0 ? 6 : 9;
      fm_write(rhythm_register, value != 0 ? rhythm_enable : 0);
      break;
    case 0x68:
      g_channel_transpose[c] = value;
      retune_channel(c);
      break;
    case 0x69:
      g_channel_transpose[c] = uint8_t(256 - value);
      retune_channel(c);
      break;
    default:
      break;
  }
}

// One event at the read position; false when the data end first (or no
// status byte was ever read), which ends the song.
bool handle_event() {
  if (g_event_pos >= g_data.size()) return false;
  if (g_data[g_event_pos] & 0x80) g_running_status = g_data[g_event_pos++];
  else if (!(g_running_status & 0x80)) return false;
  uint8_t status = g_running_status;
  uint8_t kind = status >> 4;
  uint8_t c = status & 0x0F;
  size_t data_bytes = (kind == 0xC || kind == 0xD) ? 1 : 2;
  if (g_event_pos + data_bytes > g_data.size()) return false;
  uint8_t d1 = g_data[g_event_pos];
  uint8_t d2 = data_bytes == 2 ? g_data[g_event_pos + 1] : 0;
  g_event_pos += data_bytes;
  switch (kind) {
    case 0x8: note_off(c, d1); break;
    case 0x9:
      if (d2 == 0) note_off(c, d1);
      else note_on(c, d1, d2);
      break;
    case 0xB: controller(c, d1, d2); break;
    case 0xC: g_channel_program[c] = d1; break;
    case 0xF:
      if (d1 == 0x2F) music_flags.fetch_or(MUSIC_SONG_ENDED);
      break;
    default: break;  // aftertouch, channel pressure, pitch bend: not played
  }
  return true;
}

void end_song() { music_flags.fetch_or(MUSIC_SONG_ENDED); }

// Events until one is due on a later tick, the end event, or the end of the data.
void handle_due_events() {
  cpu::InterruptsOff off;
  for (;;) {
    if (!handle_event()) return end_song();
    if (music_flags.load() & MUSIC_SONG_ENDED) return;
    if (!read_delta(g_countdown)) return end_song();
    if (g_countdown != 0) return;
  }
}

}  // namespace

int music_start_image(std::span<const uint8_t> image) {
  if (music_active.load()) return MUSIC_BUSY;
  g_instruments = from_offset(image, header_word(image, song_instruments_offset_at));
  g_data = from_offset(image, header_word(image, song_music_offset_at));
  g_instrument_count = header_word(image, song_instrument_count_at);
  g_ticks_per_second = header_word(image, song_ticks_per_second_at);
  return music_start();
}

int music_set_instruments(std::span<const uint8_t> table, int count) {
  if (music_active.load()) return 0;
  g_instruments = table;
  g_instrument_count = uint16_t(count);
  return 1;
}

int music_set_data(std::span<const uint8_t> data) {
  if (music_active.load()) return 0;
  g_data = data;
  return 1;
}

// Written as it comes, without holding interrupts off.
void music_set_tempo(int ticks_per_second) {
  g_ticks_per_second = uint16_t(ticks_per_second);
  if (music_active.load() && g_ticks_per_second > standard_rate_ticks)
    write_timer_divisor(music_divisor_constant / g_ticks_per_second);
}

int music_start() {
  if (music_active.load()) return MUSIC_BUSY;
  if (int result = fm_init(); result != 0) return result;
  fm_write(0x01, 0x20);
  g_saved_timer_vector = cpu::get_vector(timer_vector);
  cpu::InterruptsOff off;
  g_event_pos = 0;
  music_attenuation.store(0);
  music_marker.store(0);
  g_voice_count = 9;
  g_channel_program.fill(0);
  g_channel_transpose.fill(0);
  g_voices.fill(Voice{1, 0xFF, 0xFF, 0xFF});
  // With no delta there, the first tick finds no event and ends the song.
  if (!read_delta(g_countdown)) g_countdown = 0;
  // The channel keeps the mode the BIOS set: only the count is written.
  if (g_ticks_per_second > standard_rate_ticks) write_timer_divisor(music_divisor_constant / g_ticks_per_second);
  cpu::set_vector(timer_vector, &music_timer_isr);
  music_active.store(1);
  music_flags.store(MUSIC_PLAYING);
  return MUSIC_OK;
}

void music_pause(int on) {
  if (on != 0) music_flags.fetch_or(MUSIC_PAUSED);
  else music_flags.fetch_and(uint8_t(~MUSIC_PAUSED));
}

// Under the interrupt lock, so no tick is half-way through the image when
// the caller goes on to reuse its buffer.
void music_request_stop() {
  cpu::InterruptsOff off;
  music_flags.fetch_or(MUSIC_STOP_REQUESTED);
}

void music_set_attenuation(int level) { music_attenuation.store(uint8_t(level & 0x3F)); }

uint8_t music_status() { return music_flags.load(); }

uint8_t music_take_marker() { return music_marker.exchange(0); }

// Checked and stopped in one hold, so the handler cannot stop in between.
int music_stop_now() {
  cpu::InterruptsOff off;
  if (music_active.load()) music_stop_timer();
  return music_active.load();
}

int music_is_active() { return music_active.load(); }

void music_timer_isr() {
  cpu::outp(pic_command_port, end_of_interrupt);  // the previous handler is not called
  uint8_t flags = uint8_t(music_flags.fetch_and(uint8_t(~MUSIC_MARKER_SEEN)) & ~MUSIC_MARKER_SEEN);
  if (flags & MUSIC_STOP_REQUESTED) flags = uint8_t(music_flags.fetch_or(MUSIC_STOP_PENDING) | MUSIC_STOP_PENDING);
  if (flags & (stop_bits | MUSIC_PAUSED)) {
    if (flags & stop_bits) music_stop_timer();
    fm_silence();  // while paused, every tick: the position stands still
    return;
  }
  if (g_countdown > 0) {
    --g_countdown;
    return;
  }
  handle_due_events();
}

uint16_t music_ticks_per_second() { return g_ticks_per_second; }
uint16_t music_instrument_count() { return g_instrument_count; }
const std::array<Voice, 9>& music_voices() { return g_voices; }
int music_voice_count() { return g_voice_count; }
uint8_t music_channel_transpose(int channel) { return g_channel_transpose[size_t(channel & 15)]; }
uint32_t music_countdown() { return g_countdown; }

void music_reset_for_tests() {
  music_active.store(0);
  music_flags.store(0);
  music_marker.store(0);
  music_attenuation.store(0);
  g_data = {};
  g_instruments = {};
  g_instrument_count = 0;
  g_ticks_per_second = 0;
  g_event_pos = 0;
  g_countdown = 0;
  g_running_status = 0;
  g_channel_program.fill(0);
  g_channel_transpose.fill(0);
  g_voices.fill(Voice{1, 0xFF, 0xFF, 0xFF});
  g_voice_count = 9;
  g_saved_timer_vector = nullptr;
}

}  // namespace lib
