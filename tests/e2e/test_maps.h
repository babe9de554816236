// Floor-map files of the tests' own, so runs do not depend on the campaign.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/game_files.h"

namespace e2e {

// Sixteen floors of open floor inside their border walls.
inline std::vector<uint8_t> walled_floors_map() {
  std::vector<uint8_t> bytes(16 * 900, 0);
  for (int f = 0; f < 16; ++f)
    for (int c = 0; c < 900; ++c) {
      int row = c / 30, col = c % 30;
      if (row == 0 || row == 29 || col == 0 || col == 29) bytes[size_t(f * 900 + c)] = 150;
    }
  return bytes;
}

inline void write_map_file(const std::filesystem::path& dir, const std::vector<uint8_t>& map) {
  std::ofstream(dir / "NSUN.DAT", std::ios::binary)
      .write(reinterpret_cast<const char*>(map.data()), std::streamsize(map.size()));
}

}  // namespace e2e
