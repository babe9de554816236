// The monster records and, for the floor the party is on, the cell index
// that finds them. What the monsters do lives elsewhere.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace game {

struct Monster {
  int16_t floor = 0;  // 0 also marks a record free for creation
  int16_t cell = 0;
  int16_t spawned = 0;
  int16_t hit_points = 0;  // present while above 0
  int16_t missile_class = 0;
  int16_t picture_variant = 0;
  int16_t shooter = 0;
  int16_t pose = 0;
  bool operator==(const Monster&) const = default;
};

constexpr int monster_count = 500;  // record 0 is never used
constexpr int monster_record_bytes = 16;
constexpr int monster_file_bytes = monster_count * monster_record_bytes;  // 8000

using MonsterTable = std::array<Monster, monster_count>;
extern MonsterTable monster_table;

std::vector<uint8_t> encode_monsters(const MonsterTable& table);
// The records the bytes hold, in file order; short bytes replace only what
// they have and the rest of the table stays.
void decode_monsters_into(std::span<const uint8_t> bytes, MonsterTable& table);

// Reads the file in one block over the table: a short file changes only the
// bytes it holds, a missing one nothing. Present monsters standing on a
// cell outside the floor are reported in one line naming the file; the
// index leaves them out.
void read_monster_file(const char* name);
void monsters_from_bytes(std::span<const uint8_t> file, std::string_view file_name);

// Clears monster_at, then writes every present monster of the floor at its
// cell; when two share a cell, the later record wins.
void build_monster_index(int floor);
// Writes each indexed monster's cell back into its record.
void store_monster_positions();

}  // namespace game
