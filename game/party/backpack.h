// The mouse hand, the backpack and its strip at the bottom of the screen,
// and the item lying on the party's own cell: the hand takes items from the
// floor and the strip and puts them back there.
#pragma once
#include <array>
#include <cstdint>

#include "records/item_record.h"

namespace game {

constexpr int backpack_size = records::item_count;  // 300
constexpr int strip_entries = 9;
constexpr int last_backpack_scroll = 280;
constexpr int strip_x = 24, strip_pitch = 21, strip_y = 182;
constexpr uint8_t taken_from_floor_frames = 40;
constexpr uint8_t taken_from_backpack_frames = 60;

// The item the hand holds and its icon (the pointer); both 0 when empty.
// Whether the hand holds something is decided by the number, never the icon.
extern int16_t hand_item;
extern int16_t hand_item_icon;

extern std::array<int16_t, backpack_size> backpack;
extern int16_t backpack_scroll;  // first entry of the strip, 0 to 280

// The item goes into the hand: its icon becomes the pointer and its name
// shows on the status line for `frames` frames.
void take_into_hand(int item, uint8_t frames);

// A new game's backpack: every entry empty, the strip at the start.
void empty_backpack();

// The strip's nine entries as icons into buffer 5; empty entries draw nothing.
void draw_backpack_strip();
// The hand's icon at (x, y) of buffer 5: the pointer while an item is held.
void draw_hand_icon(int x, int y);

// A click on the floor under the party: a held item is always put down,
// else the lowest-numbered item lying there is taken.
void take_or_put_floor_item();
// The hand item laid down on the party's cell (the click in front of it).
void drop_hand_item();
// A click on the strip at pointer_x: the arrows scroll, an entry takes,
// puts or swaps with the hand.
void backpack_click();

}  // namespace game
