// Event tables of the tests' own, so that runs on the tests' floors meet no
// record of the campaign's.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/events/cell_events.h"

namespace e2e {

// Every floor's table: the records given for it, then unused ones.
inline void write_event_tables(const std::filesystem::path& dir,
                               const std::map<int, std::vector<game::CellEvent>>& records = {}) {
  for (int f = 0; f < 16; ++f) {
    std::vector<uint8_t> table;
    auto it = records.find(f);
    for (size_t r = 0; r < 200; ++r) {
      const bool given = it != records.end() && r < it->second.size();
      auto b = game::encode_cell_event(given ? it->second[r] : game::unused_cell_event());
      table.insert(table.end(), b.begin(), b.end());
    }
    std::ofstream(dir / ("NSCT" + std::to_string(f) + ".DUN"), std::ios::binary)
        .write(reinterpret_cast<const char*>(table.data()), std::streamsize(table.size()));
  }
}

}  // namespace e2e
