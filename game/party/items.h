// The item table and the item names of the current game, read from the item
// file at every new game, and the icon pictures that show the items. An
// item lies on cell c of the current floor when its floor is current_floor
// and its cell is c; carried items have cell 2000 and keep their floor.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "lib/video.h"
#include "records/item_record.h"

namespace game {

using records::Item;
using records::ItemNameTable;
using records::ItemTable;

constexpr int last_item_index = records::item_count - 1;  // 299
constexpr int last_item_icon = 95;
constexpr int first_icon_slot = 10;  // NGEG1.PIC; NGEG2 and NGEG3 follow
constexpr int item_icon_side = 18;

extern ItemTable item_table;
extern ItemNameTable item_names;

// Where locate_item_icon found the icon, for the caller's next copy.
extern int16_t icon_source_x, icon_source_y, icon_source_slot;

// Item numbers 1 to 299 name items; 0 means none, anything else is not one.
constexpr bool is_item_number(int n) { return n >= 1 && n <= last_item_index; }
constexpr bool is_item_icon(int icon) { return icon >= 0 && icon <= last_item_icon; }

// A missing file reads nothing and keeps both tables as they were.
void read_item_file(const char* name);
void items_from_bytes(std::span<const uint8_t> file);

// The item's name, at most 20 characters; empty for a number that is no
// item or a name index outside 0 to 99.
std::string_view item_name(int item);
// The item's icon; 0 for a number that is no item.
int16_t item_icon(int item);

// The lowest item number lying on the cell of the floor, or 0.
int item_on_cell(int floor, int cell);
// Flags every cell of the current floor on which an item of `floor` lies.
void flag_floor_items(int floor);

// Sets the icon_source globals and maps the icon's sheet to physical page 0.
// An icon outside 0 to 95 has no picture: nothing is set or mapped, false.
bool locate_item_icon(int icon);
// The icon copied 18 x 18 transparently to (x, y) of dst; nothing for an
// icon without a picture.
void draw_item_icon(int icon, lib::ScreenBufferId dst, int x, int y);

// What events and missiles do to an item's record. A number that is no item
// changes nothing.
void copy_item_looks(int item, int model);  // icon, name, kind and value
void set_item_looks(int item, int16_t icon, int16_t name_index, int16_t kind, int16_t value);
void put_item_at(int item, int floor, int cell);
void mark_item_carried(int item);

}  // namespace game
