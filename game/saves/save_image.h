// The save game's bytes: the game's state as nineteen blocks in a fixed
// order, packed, little-endian, without header, version or checksum, 46,132
// bytes whatever the state. Every block goes through the codec of its
// record (heroes, items, monsters, missiles), never a copy of memory.
//
// A file is read into a SaveGame first and checked there; only a SaveGame
// whose every index lies in range is copied into the game.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/party/backpack.h"
#include "game/party/items.h"
#include "game/world/floor_map.h"
#include "game/world/missiles.h"
#include "game/world/monster_table.h"
#include "records/hero.h"

namespace game {

constexpr size_t save_game_bytes = 46132;
// After the twelve missiles, block 16 holds 128 bytes written as zero and
// never read.
constexpr size_t missile_reserve_bytes = 128;
constexpr int slot_bank_entries = 40;

struct SaveGame {
  std::array<int16_t, backpack_size> backpack{};
  uint16_t step_counter = 0;
  int16_t party_cell = 0;
  uint8_t party_facing = 0;
  uint8_t current_floor = 0;
  uint8_t clicked_wall_facing = 0;
  int16_t hand_item = 0;
  int16_t hand_item_icon = 0;
  records::Party party{};
  FloorMap floor_map{};
  std::array<int16_t, cells_per_floor> monster_at{};
  std::array<uint8_t, cells_per_floor> floor_item_flags{};
  std::array<uint8_t, cells_per_floor> seen_flags{};
  std::array<uint8_t, all_floors_bytes> all_seen_flags{};
  std::array<uint8_t, all_floors_bytes> all_floor_maps{};
  std::array<Missile, missile_count> missiles{};
  MonsterTable monsters{};
  ItemTable items{};
  std::array<uint8_t, slot_bank_entries> slot_bank_numbers{};
};

// Exactly save_game_bytes.
std::vector<uint8_t> encode_save_game(const SaveGame& save);
// The blocks from the first save_game_bytes of the bytes.
void decode_save_game(std::span<const uint8_t, save_game_bytes> bytes, SaveGame& save);

// Empty when every value the game later uses as an index lies in its range;
// otherwise what the first one out of range is, for the player's log.
std::string save_game_fault(const SaveGame& save);

// The game's state now, the two all-floor arrays read from their EMS pages;
// and that state put back, the same arrays written to the pages.
void collect_save_game(SaveGame& save);
void apply_save_game(const SaveGame& save);

}  // namespace game
