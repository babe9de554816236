// A game of a test's own on the ground floor: walled floors, no monsters,
// sound on, the ground floor's cells and event records as the test gives
// them; and the game run headless in such a folder.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "e2e/game_files.h"
#include "e2e/run_program.h"
#include "e2e/test_maps.h"

namespace e2e {

constexpr int ground_floor = 5;

inline std::filesystem::path ground_floor_dir(const std::string& name,
                                              const std::vector<std::pair<int, uint8_t>>& cells = {},
                                              const std::vector<EventRecord>& records = {}) {
  auto dir = fresh_data_dir(name);
  auto map = walled_floors_map();
  for (auto [cell, type] : cells) map[size_t(ground_floor * 900 + cell)] = type;
  write_map_file(dir, map);
  write_event_table(dir, ground_floor, records);
  write_file(dir / "NSMO.DAT", std::vector<uint8_t>(8000, 0));
  sound_on(dir);
  return dir;
}

// The game in dir with the settings given; pictures go to shots.
inline RunResult run_game(const std::filesystem::path& dir, const std::string& script,
                          std::map<std::string, std::string> env, const std::filesystem::path& shots = {}) {
  RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, script};
  req.cwd = dir;
  req.env = std::move(env);
  if (!shots.empty()) req.env["KAVOST_SHOTS"] = shots.string();
  return run(req);
}

}  // namespace e2e
