// The game's tables of a built data set, read from the bytes by the record
// layouts the game reads them with (written out here on their own, so that
// a fault in the builder's writers shows): the floor maps, the items, the
// monsters, the party, and each floor's event records and conversations.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/datacheck/data_folder.h"

namespace datacheck {

constexpr int floor_count = 16;
constexpr int side = 30;
constexpr int cells = side * side;
constexpr int start_floor = 5;
constexpr int start_cell = 825;
constexpr int carried_cell = 2000;

using FloorMap = std::array<uint8_t, cells>;
using MapSet = std::array<FloorMap, floor_count>;

struct EventRecord {
  int16_t floor = -1;
  int16_t cell = -1;
  uint8_t kind = 20;
  std::array<int16_t, 7> p{};
};

struct Conversation {
  int16_t portrait = 0, message_file = 0, talk = 0, answers = 0;
  std::array<int16_t, 3> leaves{}, reply{}, answer_event{};
  int16_t floor = -1, cell = -1;
};

struct FloorEvents {
  std::vector<EventRecord> records;             // the 200 of the event table
  std::vector<Conversation> conversations;      // the 10
  std::vector<EventRecord> answer_events;       // the 30
};

struct Item {
  int16_t floor = 0, cell = 0, icon = 0, name_index = 0, kind = 0, value = 0;
  bool operator==(const Item&) const = default;
};

struct Monster {
  int16_t floor = 0, cell = 0, spawned = 0, hit_points = 0, missile_class = 0, variant = 0, shooter = 0, pose = 0;
  bool operator==(const Monster&) const = default;
};

struct Hero {
  std::string name;
  bool name_terminated = true;
  uint8_t portrait = 0, portrait_slot = 0;
  int16_t face_timer = 0, hit_points = 0, hit_points_max = 0, magic = 0, magic_max = 0;
  uint8_t mark_floor = 0;
  int16_t mark_cell = 0;
  uint8_t mark_bank0 = 0, mark_bank1 = 0;
};

constexpr int item_count = 300;
constexpr int item_name_count = 100;
constexpr int monster_count = 500;
constexpr int event_records = 200;
constexpr int conversation_records = 10;
constexpr int answer_event_records = 30;

struct ItemName {
  std::string text;
  bool terminated = true;
};

struct GameTables {
  std::optional<MapSet> maps;
  std::vector<Item> items;             // 300, or none when the file is missing
  std::vector<ItemName> item_names;    // 100
  std::vector<Monster> monsters;       // 500
  std::vector<Hero> party;             // 3
  std::array<std::optional<FloorEvents>, floor_count> floors;  // empty where a file is missing
};

// What the files hold; a file that is missing or too short for its table
// leaves that table empty (the size checks report it).
GameTables read_game_tables(const DataFolder& data);

EventRecord decode_event(std::span<const uint8_t> bytes, size_t at);

// The files' names: "NSCT5.DUN", "NSIA5.DAT".
std::string event_file(int floor);
std::string conversation_file(int floor);

// The game's rules for a cell type.
bool party_may_enter(uint8_t type);
bool monster_may_enter(uint8_t type);
bool is_hole(uint8_t type);      // the party falls through it (floors 1 to 15)
bool is_interior(int cell);      // rows and columns 1 to 28
bool is_solid_wall(uint8_t type);

}  // namespace datacheck
