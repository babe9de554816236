// The item record and the item file "NSEG.DAT", byte for byte,
// little-endian: 300 records of six signed 16-bit fields, then 100 names of
// 21 bytes. The game reads the file, the data set writes it, and a save
// game carries the same records.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace records {

// Item.kind values; any other kind has no rule of its own.
enum ItemKind : int16_t {
  ITEM_EMPTY = 0,
  ITEM_DRINK = 1,
  ITEM_FOOD = 2,
  ITEM_ANTIDOTE = 3,
  ITEM_MAGIC_POTION = 4,
  ITEM_HEALING_POTION = 5,
  ITEM_ILLNESS_CURE = 6,
  ITEM_WEAPON = 10,
  ITEM_ARMOUR_1 = 11,
  ITEM_ARMOUR_2 = 12,
  ITEM_ARMOUR_3 = 13,
  ITEM_ARMOUR_4 = 14,
  ITEM_SHIELD = 15,
  ITEM_SPELL_SCROLL = 20,
  ITEM_PICTURE = 50,
  ITEM_TELEPORT_STONE = 60,
  ITEM_DOOR_TOOL = 71,
  ITEM_BOMB = 72,
  ITEM_RANGED_FIRST = 101,  // 101 and above: missile class = kind - 100
};

struct Item {
  int16_t floor = 0;
  int16_t cell = 0;  // item_carried_cell once taken from the floor
  int16_t icon = 0;
  int16_t name_index = 0;
  int16_t kind = 0;
  int16_t value = 0;
  bool operator==(const Item&) const = default;
};

constexpr int16_t item_carried_cell = 2000;

constexpr int item_record_bytes = 12;
constexpr int item_count = 300;  // record 0 is never an item
constexpr int item_name_count = 100;
constexpr int item_name_bytes = 21;  // NUL-terminated
constexpr int item_table_bytes = item_count * item_record_bytes;  // 3600
constexpr int item_names_bytes = item_name_count * item_name_bytes;  // 2100
constexpr int item_file_bytes = item_table_bytes + item_names_bytes;  // 5700

using ItemTable = std::array<Item, item_count>;
using ItemName = std::array<char, item_name_bytes>;
using ItemNameTable = std::array<ItemName, item_name_count>;

void encode_item(const Item& item, std::span<uint8_t, item_record_bytes> out);
Item decode_item(std::span<const uint8_t, item_record_bytes> in);

std::vector<uint8_t> encode_item_table(const ItemTable& table);
// A short block replaces only the bytes it has; the rest of the table stays.
void decode_item_table_into(std::span<const uint8_t> bytes, ItemTable& table);

// A name of up to 20 characters; longer text is cut.
ItemName make_item_name(std::string_view text);

std::vector<uint8_t> encode_item_file(const ItemTable& table, const ItemNameTable& names);
// The table from the first 3600 bytes, the names from the next 2100; a
// short file fills what it has and leaves the rest as it was.
void decode_item_file_into(std::span<const uint8_t> bytes, ItemTable& table, ItemNameTable& names);

}  // namespace records
