#include "game/world/floor_map.h"

#include <algorithm>

#include "lib/ems_store.h"
#include "platform/memory.h"

namespace game {

FloorMap floor_map{};
std::array<int16_t, cells_per_floor> monster_at{};
std::array<uint8_t, cells_per_floor> floor_item_flags{};
std::array<uint8_t, cells_per_floor> seen_flags{};
lib::FarPtr all_floor_maps{};
lib::FarPtr all_seen_flags{};

namespace {

constexpr uint16_t paragraphs_per_window = 0x400;

// Before a new game has mapped the pages there is nowhere to store a floor.
std::span<uint8_t> floor_slice(const lib::FarPtr& page, int floor) {
  if (!is_floor_number(floor) || page.seg == 0) return {};
  uint8_t* start = platform::mem::at(page.seg, page.off);
  return {start + size_t(floor) * cells_per_floor, size_t(cells_per_floor)};
}

}  // namespace

FacingSteps steps_of(int16_t facing) {
  switch (facing) {
    case facing_west: return {-1, -floor_side};
    case facing_east: return {1, floor_side};
    case facing_south: return {floor_side, -1};
    default: return {-floor_side, 1};
  }
}

void flag_item_on_cell(int cell) {
  if (cell >= 1 && cell <= cells_per_floor - 2) floor_item_flags[size_t(cell)] = 1;
}

void map_all_floor_pages() {
  lib::ems_map_or_exit(floor_maps_page, floor_maps_window);
  lib::ems_map_or_exit(seen_flags_page, seen_flags_window);
  // Without a page frame the pointers stay unset and nothing is stored.
  uint16_t frame = lib::ems_frame_segment();
  if (frame == 0) return;
  all_floor_maps = {uint16_t(frame + floor_maps_window * paragraphs_per_window), 0};
  all_seen_flags = {uint16_t(frame + seen_flags_window * paragraphs_per_window), 0};
}

std::span<uint8_t> stored_map(int floor) { return floor_slice(all_floor_maps, floor); }
std::span<uint8_t> stored_seen_flags(int floor) { return floor_slice(all_seen_flags, floor); }

void load_all_floor_maps(const char* name) { lib::ems_load_file(floor_maps_page, floor_maps_window, name); }

void reset_floors_for_new_game() {
  auto first = stored_map(0);
  std::copy(first.begin(), first.end(), floor_map.begin());
  for (int f = 0; f < floor_count; ++f) std::ranges::fill(stored_seen_flags(f), uint8_t{0});
  seen_flags.fill(0);
  monster_at.fill(0);
}

void store_current_floor(int floor) {
  auto map = stored_map(floor);
  auto seen = stored_seen_flags(floor);
  if (map.empty()) return;
  std::ranges::copy(floor_map, map.begin());
  std::ranges::copy(seen_flags, seen.begin());
}

void fetch_current_floor(int floor) {
  auto map = stored_map(floor);
  auto seen = stored_seen_flags(floor);
  if (map.empty()) return;
  std::ranges::copy(map, floor_map.begin());
  std::ranges::copy(seen, seen_flags.begin());
}

}  // namespace game
