#include "companions/voice/intro_sound.h"

#include <string>

#include "lib/dsp_driver.h"
#include "lib/music.h"
#include "lib/sound_clip.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "platform/trace.h"

namespace companions {

uint8_t digital_sound_on = 1;
int16_t sb_card_type = 0;
int16_t sb_card_status = card_not_set_up;
lib::FarPtr voice_buffer;
int16_t voice_length = 0;

namespace {

std::string g_voice_name;

}  // namespace

void init_sound() {
  digital_sound_on = 1;
  sb_card_type = 0;
  sb_card_status = card_not_set_up;
  voice_length = 0;
  g_voice_name.clear();
  voice_buffer = lib::FarPtr{platform::mem::dos_allocate((voice_buffer_bytes + 15) / 16), 0};
}

void setup_sound_card(int port_code, int irq) {
  lib::sb_port = lib::sb_port_for_code(port_code);
  lib::sb_irq.store(uint8_t(irq & 0xFF));
  sb_card_type = lib::sb_detect();
  sb_card_status = lib::sb_init();
  platform::trace::event("card", "set_up " + std::to_string(sb_card_type) + " " + std::to_string(sb_card_status));
}

void load_voice(const char* name) {
  auto file = platform::dos::read_file(name);
  voice_from_bytes(name, file ? std::span<const uint8_t>(*file) : std::span<const uint8_t>());
}

void voice_from_bytes(const char* name, std::span<const uint8_t> file) {
  voice_length = 0;
  g_voice_name = name;
  if (voice_buffer.seg == 0) return;
  lib::ClipImage clip = lib::clip_image(file, voice_file_limit);
  for (size_t i = 0; i < clip.loaded.size(); ++i)
    platform::mem::poke(voice_buffer.seg, uint16_t(voice_buffer.off + i), clip.loaded[i]);
  voice_length = int16_t(clip.played);
}

void play_voice() {
  // Only a card set up without fault: any other could leave the waits for the voice without an end.
  if (digital_sound_on == 0 || sb_card_type == 0 || sb_card_status != lib::SB_OK) return;
  if (voice_length < 1) return;
  if (lib::sb_playing.load() != 0) {
    lib::sb_stop();
    lib::delay_scaled(20);
  }
  if (lib::sb_play(voice_buffer, uint16_t(voice_length), voice_rate_hz) == 0)
    platform::trace::event("sound", g_voice_name + " " + std::to_string(voice_length));
}

bool card_needs_shutdown() { return sb_card_type != 0 && sb_card_status < card_not_set_up; }

void shut_down_card() {
  if (!card_needs_shutdown()) return;
  lib::sb_shutdown();
  platform::trace::event("card", "shut_down");
}

}  // namespace companions
