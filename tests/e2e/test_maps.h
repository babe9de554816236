// Floor-map files of the tests' own, so runs do not depend on the campaign.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

struct EventRecord {
  int cell;
  uint8_t kind;
  std::array<int16_t, 7> p;
};

// A floor's event table "NSCT<floor>.DUN": the records, then ones no floor matches.
inline void write_event_table(const std::filesystem::path& dir, int floor, const std::vector<EventRecord>& records) {
  std::vector<uint8_t> table(4000, 0);
  auto put = [&](size_t at, int v) {
    table[at] = uint8_t(uint16_t(v) & 0xFF);
    table[at + 1] = uint8_t(uint16_t(v) >> 8);
  };
  for (size_t i = 0; i < 200; ++i) {
    const size_t at = i * 20;
    if (i >= records.size()) {
      put(at, -1);
      put(at + 2, -1);
      table[at + 4] = 20;
      continue;
    }
    put(at, floor);
    put(at + 2, records[i].cell);
    table[at + 4] = records[i].kind;
    for (size_t k = 0; k < 7; ++k) put(at + 6 + 2 * k, records[i].p[k]);
  }
  std::ofstream(dir / ("NSCT" + std::to_string(floor) + ".DUN"), std::ios::binary)
      .write(reinterpret_cast<const char*>(table.data()), std::streamsize(table.size()));
}

}  // namespace e2e
