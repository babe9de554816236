#include "game/party/items.h"

#include <algorithm>
#include <cstring>

#include "game/world/floor_map.h"
#include "lib/ems_store.h"
#include "platform/dos.h"

namespace game {

ItemTable item_table{};
ItemNameTable item_names{};
int16_t icon_source_x = 0, icon_source_y = 0, icon_source_slot = 0;

namespace {

constexpr int icons_per_sheet = 32;
constexpr int icons_per_row = 16;
constexpr int icon_pitch = 20;

Item* item_record(int n) { return is_item_number(n) ? &item_table[size_t(n)] : nullptr; }

}  // namespace

void items_from_bytes(std::span<const uint8_t> file) { records::decode_item_file_into(file, item_table, item_names); }

void read_item_file(const char* name) {
  auto file = platform::dos::read_file(name);
  if (file) items_from_bytes(*file);
}

std::string_view item_name(int item) {
  const Item* it = item_record(item);
  if (it == nullptr || it->name_index < 0 || it->name_index >= records::item_name_count) return {};
  const records::ItemName& name = item_names[size_t(it->name_index)];
  // A name without its terminator ends at 20 characters all the same.
  return std::string_view(name.data(), strnlen(name.data(), name.size() - 1));
}

int16_t item_icon(int item) {
  const Item* it = item_record(item);
  return it != nullptr ? it->icon : int16_t(0);
}

int item_on_cell(int floor, int cell) {
  for (int i = 1; i <= last_item_index; ++i) {
    const Item& it = item_table[size_t(i)];
    if (it.floor == floor && it.cell == cell) return i;
  }
  return 0;
}

void flag_floor_items(int floor) {
  for (int i = 1; i <= last_item_index; ++i) {
    const Item& it = item_table[size_t(i)];
    if (it.floor == floor) flag_item_on_cell(it.cell);
  }
}

bool locate_item_icon(int icon) {
  if (!is_item_icon(icon)) return false;
  icon_source_slot = int16_t(first_icon_slot + icon / icons_per_sheet);
  icon_source_x = int16_t((icon % icons_per_row) * icon_pitch + 1);
  icon_source_y = int16_t(icon % icons_per_sheet < icons_per_row ? 1 : 1 + icon_pitch);
  lib::ems_map_or_exit(icon_source_slot, 0);
  return true;
}

void draw_item_icon(int icon, lib::ScreenBufferId dst, int x, int y) {
  if (!locate_item_icon(icon)) return;
  lib::ems_copy_rect_transparent(0, icon_source_x, icon_source_y, item_icon_side, item_icon_side, dst, x, y);
}

void copy_item_looks(int item, int model) {
  Item* it = item_record(item);
  const Item* from = item_record(model);
  if (it == nullptr || from == nullptr) return;
  it->icon = from->icon;
  it->name_index = from->name_index;
  it->kind = from->kind;
  it->value = from->value;
}

void set_item_looks(int item, int16_t icon, int16_t name_index, int16_t kind, int16_t value) {
  if (Item* it = item_record(item)) *it = Item{it->floor, it->cell, icon, name_index, kind, value};
}

void put_item_at(int item, int floor, int cell) {
  if (Item* it = item_record(item)) {
    it->floor = int16_t(floor);
    it->cell = int16_t(cell);
  }
}

void mark_item_carried(int item) {
  if (Item* it = item_record(item)) it->cell = records::item_carried_cell;
}

}  // namespace game
