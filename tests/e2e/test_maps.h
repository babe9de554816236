// Floor-map files of the tests' own, so runs do not depend on the campaign.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The floors are the test's own, so nothing of the campaign stands or lies
// on them: no monster, and every item of the data set waits out of play
// (cell 0), its record kept for the tests that hand it over. A test that
// places monsters or items of its own writes them after the map.
inline void write_map_file(const std::filesystem::path& dir, const std::vector<uint8_t>& map) {
  std::ofstream(dir / "NSUN.DAT", std::ios::binary)
      .write(reinterpret_cast<const char*>(map.data()), std::streamsize(map.size()));
  write_file(dir / "NSMO.DAT", std::vector<uint8_t>(8000, 0));
  std::ifstream in(dir / "NSEG.DAT", std::ios::binary);
  std::vector<uint8_t> items{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  for (size_t at = 12; at + 12 <= std::min<size_t>(items.size(), 3600); at += 12) put_le16(items, at + 2, 0);
  if (!items.empty()) write_file(dir / "NSEG.DAT", items);
}

}  // namespace e2e
