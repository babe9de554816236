#include "records/sound_settings.h"

#include <vector>

#include "platform/dos.h"

namespace records {
namespace {

void put_word(uint8_t* at, int16_t v) {
  auto u = uint16_t(v);
  at[0] = uint8_t(u & 0xFF);
  at[1] = uint8_t(u >> 8);
}

void take_word(std::span<const uint8_t> bytes, size_t at, int16_t& field) {
  // Five bytes fill the words at 0 and 2 but not the one at 4, which would need six.
  if (bytes.size() < at + 2) return;
  field = int16_t(uint16_t(bytes[at] | bytes[at + 1] << 8));
}

}  // namespace

std::array<uint8_t, sound_settings_size> encode_sound_settings(const SoundSettings& s) {
  std::array<uint8_t, sound_settings_size> out{};
  put_word(&out[0], s.sound_on);
  // An irq of 7 is stored as 07 00.
  put_word(&out[2], s.irq);
  put_word(&out[4], s.port_code);
  return out;
}

void decode_sound_settings_into(std::span<const uint8_t> bytes, SoundSettings& into) {
  take_word(bytes, 0, into.sound_on);
  take_word(bytes, 2, into.irq);
  take_word(bytes, 4, into.port_code);
}

SoundSettings read_sound_settings(const SoundSettings& defaults) {
  SoundSettings s = defaults;
  if (auto bytes = platform::dos::read_file(sound_settings_file_name)) decode_sound_settings_into(*bytes, s);
  return s;
}

bool write_sound_settings(const SoundSettings& s, std::string* why) {
  auto bytes = encode_sound_settings(s);
  return platform::dos::write_file(sound_settings_file_name, std::vector<uint8_t>(bytes.begin(), bytes.end()), why);
}

}  // namespace records
