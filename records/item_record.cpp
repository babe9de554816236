/*
 * Turns items and the two item tables into flat little-endian bytes and back. One list of member
 * pointers drives both directions, so the layout of a record is stated once. The table functions
 * step through the buffer record by record, and the file functions put the names behind the table.
 * Decoding writes over tables the caller has already filled.
 */
#include "records/item_record.h"

#include <algorithm>

namespace records {
namespace {

// The order here is the byte order of a record: floor at 0, cell at 2, and so on to value at 10.
// Six fields of two bytes must add up to item_record_bytes.
constexpr std::array<int16_t Item::*, 6> fields = {&Item::floor,      &Item::cell, &Item::icon,
                                                   &Item::name_index, &Item::kind, &Item::value};

}  // namespace

void encode_item(const Item& item, std::span<uint8_t, item_record_bytes> out) {
  size_t at = 0;
  for (auto field : fields) {
    // Unsigned before the split, so a negative value keeps its bit pattern: -2 becomes FFFEh,
    // stored as FE FF.
    auto v = uint16_t(item.*field);
    out[at++] = uint8_t(v & 0xFF);
    out[at++] = uint8_t(v >> 8);
  }
}

Item decode_item(std::span<const uint8_t, item_record_bytes> in) {
  Item item;
  size_t at = 0;
  for (auto field : fields) {
    item.*field = int16_t(uint16_t(in[at] | (in[at + 1] << 8)));
    at += 2;
  }
  return item;
}

std::vector<uint8_t> encode_item_table(const ItemTable& table) {
  std::vector<uint8_t> bytes(item_table_bytes);
  for (size_t i = 0; i < table.size(); ++i)
    encode_item(table[i], std::span<uint8_t, item_record_bytes>(bytes.data() + i * item_record_bytes,
                                                                item_record_bytes));
  return bytes;
}

void decode_item_table_into(std::span<const uint8_t> bytes, ItemTable& table) {
  // Over the table's own bytes, so a record cut short keeps its old tail.
  std::vector<uint8_t> merged = encode_item_table(table);
  std::copy_n(bytes.begin(), std::min(bytes.size(), merged.size()), merged.begin());
  for (size_t i = 0; i < table.size(); ++i)
    table[i] = decode_item(std::span<const uint8_t, item_record_bytes>(merged.data() + i * item_record_bytes,
                                                                      item_record_bytes));
}

ItemName make_item_name(std::string_view text) {
  ItemName name{};
  // Stops one short of the array, so the zero fill leaves a NUL at the end: 25 characters keep the
  // first 20.
  std::copy_n(text.begin(), std::min<size_t>(text.size(), item_name_bytes - 1), name.begin());
  return name;
}

std::vector<uint8_t> encode_item_file(const ItemTable& table, const ItemNameTable& names) {
  std::vector<uint8_t> bytes = encode_item_table(table);
  for (const ItemName& name : names)
    for (char c : name) bytes.push_back(uint8_t(c));
  return bytes;
}

void decode_item_file_into(std::span<const uint8_t> bytes, ItemTable& table, ItemNameTable& names) {
  decode_item_table_into(bytes.first(std::min<size_t>(bytes.size(), item_table_bytes)), table);
  // The offset below must not pass the end of the bytes.
  if (bytes.size() <= size_t(item_table_bytes)) return;
  auto name_bytes = bytes.subspan(item_table_bytes);
  size_t n = std::min<size_t>(name_bytes.size(), item_names_bytes);
  // Byte 45 goes to name 2, character 3, as 45 = 2 * 21 + 3.
  for (size_t i = 0; i < n; ++i)
    names[i / item_name_bytes][i % item_name_bytes] = char(name_bytes[i]);
}

}  // namespace records
