#include "game/world/monster_table.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/world/floor_map.h"
#include "platform/dos.h"

namespace game {

MonsterTable monster_table{};

namespace {

// The eight fields in file order.
constexpr std::array<int16_t Monster::*, 8> fields = {
    &Monster::floor,         &Monster::cell,           &Monster::spawned, &Monster::hit_points,
    &Monster::missile_class, &Monster::picture_variant, &Monster::shooter, &Monster::pose,
};

bool is_indexed_record(int index) { return index >= 1 && index < monster_count; }

bool stands_off_the_floor(const Monster& m) { return m.hit_points > 0 && !is_cell_on_floor(m.cell); }

}  // namespace

std::vector<uint8_t> encode_monsters(const MonsterTable& table) {
  std::vector<uint8_t> bytes;
  bytes.reserve(monster_file_bytes);
  for (const Monster& m : table) {
    for (auto field : fields) {
      auto v = uint16_t(m.*field);
      bytes.push_back(uint8_t(v & 0xFF));
      bytes.push_back(uint8_t(v >> 8));
    }
  }
  return bytes;
}

void decode_monsters_into(std::span<const uint8_t> file, MonsterTable& table) {
  std::vector<uint8_t> bytes = encode_monsters(table);
  std::copy_n(file.begin(), std::min<size_t>(file.size(), bytes.size()), bytes.begin());
  size_t at = 0;
  for (Monster& m : table) {
    for (auto field : fields) {
      m.*field = int16_t(uint16_t(bytes[at] | (bytes[at + 1] << 8)));
      at += 2;
    }
  }
}

void monsters_from_bytes(std::span<const uint8_t> file, std::string_view file_name) {
  decode_monsters_into(file, monster_table);
  int strays = 0;
  for (int i = 1; i < monster_count; ++i) strays += stands_off_the_floor(monster_table[size_t(i)]) ? 1 : 0;
  if (strays > 0)
    std::fprintf(stderr, "dungeon: %s: %d monsters stand on cells outside 0 to 899 and are left out\n",
                 std::string(file_name).c_str(), strays);
}

void read_monster_file(const char* name) {
  auto file = platform::dos::read_file(name);
  if (file) monsters_from_bytes(*file, name);
}

void build_monster_index(int floor) {
  monster_at.fill(0);
  for (int i = 1; i < monster_count; ++i) {
    const Monster& m = monster_table[size_t(i)];
    if (m.floor != floor || m.hit_points <= 0 || !is_cell_on_floor(m.cell)) continue;
    monster_at[size_t(m.cell)] = int16_t(i);
  }
}

void store_monster_positions() {
  for (int c = 0; c < cells_per_floor; ++c) {
    int index = monster_at[size_t(c)];
    if (is_indexed_record(index)) monster_table[size_t(index)].cell = int16_t(c);
  }
}

}  // namespace game
