/*
 * Assembles song images in memory, with header offsets computed from the number of instruments so
 * that they match the data appended behind.
 */
#include "support/song_images.h"

#include <cstddef>

namespace test_support {

const Bytes fixture_instrument = {0x01, 0x11, 0x4F, 0x00, 0xF1, 0xD2, 0x53, 0x74, 0x00, 0x00, 0x06, 0, 0, 0, 0, 0};

Bytes make_song(uint16_t ticks_per_second, const std::vector<Bytes>& instruments, const Bytes& music) {
  Bytes image(40, 0);
  // Stores a word low byte first; bits above 16 are dropped.
  auto put = [&](size_t at, size_t v) {
    image[at] = uint8_t(v & 0xFF);
    image[at + 1] = uint8_t(v >> 8);
  };
  put(6, 40);
  // The music follows the instruments: with one record it starts at 40 + 16 = 56.
  put(8, 40 + 16 * instruments.size());
  put(12, ticks_per_second);
  put(36, instruments.size());
  for (const auto& inst : instruments) image.insert(image.end(), inst.begin(), inst.end());
  image.insert(image.end(), music.begin(), music.end());
  return image;
}

Bytes fixture_song(uint16_t ticks_per_second) {
  return make_song(ticks_per_second, {fixture_instrument},
                   {0x00, 0xC0, 0x00, 0x00, 0x90, 0x45, 0x7F, 0x0A, 0x80, 0x45, 0x00, 0x00, 0xFF, 0x2F, 0x00});
}

}  // namespace test_support
