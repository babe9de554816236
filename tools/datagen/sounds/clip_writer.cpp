/*
 * Turns float samples into the bytes of a sound file: normalise sets the level, to_unsigned8 makes
 * bytes of the result, and clip_file puts header and tail around them, so they are called in that
 * order.
 */
#include "tools/datagen/sounds/clip_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace datagen::sounds {
namespace {

constexpr char signature[] = "Creative Voice File\x1A";  // 20 bytes, the format's own
constexpr uint16_t format_version = 0x010A;

void put_word(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t(v >> 8));
}

}  // namespace

std::vector<uint8_t> clip_file(const std::vector<uint8_t>& samples) {
  std::vector<uint8_t> out(signature, signature + 20);
  put_word(out, uint16_t(clip_header_bytes));
  put_word(out, format_version);
  // The check word: the inverse of 010Ah plus 1234h, cut to 16 bits, is 1129h, stored as 29h 11h.
  put_word(out, uint16_t(~format_version + 0x1234));
  out.insert(out.end(), samples.begin(), samples.end());
  out.push_back(0x00);  // the terminator block
  out.push_back(0x00);
  return out;
}

std::vector<uint8_t> to_unsigned8(const std::vector<float>& samples) {
  std::vector<uint8_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // -1 gives 1, 0 gives 128 and 1 gives 255; without the clamp, louder samples would wrap round
    // in the byte.
    long v = std::lround(double(samples[i]) * 127.0) + 128;
    out[i] = uint8_t(std::clamp(v, 0L, 255L));
  }
  return out;
}

void normalise(std::vector<float>& samples, float peak) {
  float largest = 0;
  for (float s : samples) largest = std::max(largest, std::fabs(s));
  // Empty or silent input stops here, before the division by zero.
  if (largest <= 0) return;
  float scale = peak / largest;
  for (float& s : samples) s *= scale;
}

}  // namespace datagen::sounds
