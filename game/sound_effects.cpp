#include "game/sound_effects.h"

#include <string>

#include "lib/dsp_driver.h"
#include "lib/ems_store.h"
#include "lib/music.h"
#include "lib/sound_clip.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "platform/trace.h"

namespace game {

records::SoundSettings sound_settings = records::game_defaults;
uint8_t digital_sound_on = 0;
int16_t sb_card_type = 0;
int16_t sb_card_status = card_not_set_up;
std::array<int16_t, sound_count> sound_lengths{};
const std::array<int16_t, sound_count> sound_rates = {11000, 11000, 11000, 14000, 11000,
                                                      11000, 8000,  8000,  11000, 11000};
int16_t swap_sound_number = 0;
lib::FarPtr sound_buffer;
int16_t voice_length = 0;

namespace {

constexpr uint32_t sound_buffer_bytes = 16000;
constexpr uint16_t window_paragraphs = 0x400;
constexpr uint8_t narration_buffer = 3;

std::string g_swap_name;
std::string g_voice_name;

bool is_sound_number(int n) { return n >= first_sound_number && n < first_sound_number + sound_count; }
// Only for a number that is_sound_number has accepted: 24 gives 0 and 33 gives 9, the last entry.
size_t index_of(int n) { return size_t(n - first_sound_number); }

// A new sound cuts off the one that plays.
void stop_running_sound() {
  if (lib::sb_playing.load() == 0) return;
  lib::sb_stop();
  lib::delay_scaled(20);
}

void start(lib::FarPtr data, int16_t length, uint16_t rate, const std::string& label) {
  // A slot that was never filled has length 0, and so has a narration whose file was missing;
  // neither reaches the card.
  if (length < 1) return;
  if (lib::sb_play(data, uint16_t(length), rate) == 0)
    platform::trace::event("sound", label + " " + std::to_string(length));
}

void reset_state() {
  digital_sound_on = 0;
  sb_card_type = 0;
  sb_card_status = card_not_set_up;
  sound_lengths.fill(0);
  swap_sound_number = 0;
  voice_length = 0;
  g_swap_name.clear();
  g_voice_name.clear();
}

}  // namespace

bool sound_settings_on() { return records::sound_wanted(sound_settings); }

bool sound_may_play() { return digital_sound_on != 0 && sb_card_type != 0 && sb_card_status != card_not_set_up; }

// Once at start-up, so it begins from the state at program load.
void load_sound_settings() {
  reset_state();
  sound_buffer = lib::FarPtr{platform::mem::dos_allocate((sound_buffer_bytes + 15) / 16), 0};
  apply_sound_settings(records::read_sound_settings(records::game_defaults));
}

void apply_sound_settings(const records::SoundSettings& s) {
  sound_settings = s;
  if (!sound_settings_on()) return;
  digital_sound_on = 1;
  setup_sound_card(sound_settings.port_code, sound_settings.irq);
}

void setup_sound_card(int16_t port_code, int16_t irq) {
  lib::sb_port = lib::sb_port_for_code(port_code);
  lib::sb_irq.store(uint8_t(irq & 0xFF));
  sb_card_type = lib::sb_detect();
  // Stored, never compared with SB_OK: any result counts as set up.
  sb_card_status = lib::sb_init();
}

void load_sound_slot(int16_t slot, int16_t physical, const char* name) {
  if (!is_sound_number(slot)) return;
  lib::ems_map_or_exit(slot, physical);
  if (auto file = platform::dos::read_file(name)) sound_slot_from_bytes(slot, physical, name, *file);
}

void sound_slot_from_bytes(int16_t slot, int16_t physical, const char* name, std::span<const uint8_t> file) {
  if (!is_sound_number(slot)) return;
  lib::ClipImage clip = lib::clip_image(file, effect_file_limit);
  uint16_t window = uint16_t(lib::ems_frame_segment() + (physical & 3) * window_paragraphs);
  for (size_t i = 0; i < clip.loaded.size(); ++i) platform::mem::poke(window, uint16_t(i), clip.loaded[i]);
  sound_lengths[index_of(slot)] = int16_t(clip.played);
  if (slot == swap_sound_slot) g_swap_name = name;
}

int last_sound_request = -1;

void play_sound_slot(uint8_t number) {
  last_sound_request = number;
  if (!is_sound_number(number) || !sound_may_play() || sound_buffer.seg == 0) return;
  stop_running_sound();
  lib::ems_copy_slot(number, 0, sound_buffer);
  size_t i = index_of(number);
  start(sound_buffer, sound_lengths[i], uint16_t(sound_rates[i]),
        number == swap_sound_slot ? g_swap_name : std::to_string(number));
}

void load_swap_sound(int k) {
  std::string name = "N" + std::to_string(k) + ".REV";
  load_sound_slot(swap_sound_slot, 0, name.c_str());
  swap_sound_number = int16_t(k);
}

void play_swap_sound(int k) {
  if (swap_sound_number != k) load_swap_sound(k);
  play_sound_slot(swap_sound_slot);
}

void load_voice(const char* name) {
  voice_length = 0;
  g_voice_name = name;
  if (auto file = platform::dos::read_file(name)) voice_from_bytes(*file);
}

void voice_from_bytes(std::span<const uint8_t> file) {
  lib::ClipImage clip = lib::clip_image(file, narration_file_limit);
  uint16_t buffer = lib::surface_segment(narration_buffer);
  for (size_t i = 0; i < clip.loaded.size(); ++i) platform::mem::poke(buffer, uint16_t(i), clip.loaded[i]);
  voice_length = int16_t(clip.played);
}

void play_voice() {
  if (!sound_may_play()) return;
  stop_running_sound();
  start(lib::FarPtr{lib::surface_segment(narration_buffer), 0}, voice_length, narration_rate_hz, g_voice_name);
}

bool sound_card_needs_shutdown() { return sb_card_type > 0 && sb_card_status < card_not_set_up; }

}  // namespace game
