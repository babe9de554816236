#include "game/floor_map.h"

#include <algorithm>
#include <cstring>

#include "platform/dos.h"

namespace game {

FloorMap floor_map{};
std::array<int16_t, cells_per_floor> monster_at{};
std::array<uint8_t, cells_per_floor> floor_item_flags{};
std::array<uint8_t, cells_per_floor> seen_flags{};
lib::FarPtr all_floor_maps{};
lib::FarPtr all_seen_flags{};

namespace {

constexpr uint32_t ems_page_bytes = 16384;
constexpr uint32_t ems_file_limit = 16000;  // what one page load reads at most

// Stand-in for the two EMS pages until the EMS store is in: plain memory
// that the rest of this module reaches only through window_bytes.
std::array<std::array<uint8_t, ems_page_bytes>, 2> stand_in_pages{};
bool pages_mapped = false;

uint8_t* window_bytes(int logical_page) {
  return stand_in_pages[logical_page == floor_maps_page ? 0 : 1].data();
}

std::span<uint8_t> floor_slice(int logical_page, int floor) {
  if (!is_floor_number(floor)) return {};
  if (!pages_mapped) map_all_floor_pages();
  return {window_bytes(logical_page) + size_t(floor) * cells_per_floor, size_t(cells_per_floor)};
}

}  // namespace

// Facing east from cell 435 (row 14, column 15), ahead is 436 and right is 465, one row south.
FacingSteps steps_of(int16_t facing) {
  switch (facing) {
    case facing_west: return {-1, -floor_side};
    case facing_east: return {1, floor_side};
    case facing_south: return {floor_side, -1};
    default: return {-floor_side, 1};
  }
}

int step_from(int cell, int16_t facing) { return cell + steps_of(facing).forward; }

void flag_item_on_cell(int cell) {
  if (cell >= 1 && cell <= cells_per_floor - 2) floor_item_flags[size_t(cell)] = 1;
}

void map_all_floor_pages() {
  pages_mapped = true;
  all_floor_maps = {0, 0};
  all_seen_flags = {0, 0};
}

std::span<uint8_t> stored_map(int floor) { return floor_slice(floor_maps_page, floor); }
std::span<uint8_t> stored_seen_flags(int floor) { return floor_slice(seen_flags_page, floor); }

void load_all_floor_maps(const char* name) {
  if (!pages_mapped) map_all_floor_pages();
  auto file = platform::dos::read_file(name);
  if (!file) return;
  std::memcpy(window_bytes(floor_maps_page), file->data(), std::min<size_t>(file->size(), ems_file_limit));
}

void reset_floors_for_new_game() {
  // Needs the map file loaded already; with nothing mapped the span is empty and floor_map keeps
  // its contents.
  auto first = stored_map(0);
  std::copy(first.begin(), first.end(), floor_map.begin());
  for (int f = 0; f < floor_count; ++f) std::ranges::fill(stored_seen_flags(f), uint8_t{0});
  seen_flags.fill(0);
  monster_at.fill(0);
}

void store_current_floor(int floor) {
  auto map = stored_map(floor);
  auto seen = stored_seen_flags(floor);
  // One test covers both spans, because the two pointers are set together.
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
