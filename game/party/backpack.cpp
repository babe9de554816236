#include "game/party/backpack.h"

#include <string>

#include "game/party/items.h"
#include "game/state.h"
#include "game/world/floor_map.h"
#include "game/world/position.h"
#include "lib/pointer.h"

namespace game {

int16_t hand_item = 0;
int16_t hand_item_icon = 0;
std::array<int16_t, backpack_size> backpack{};
int16_t backpack_scroll = 0;

namespace {

constexpr int right_button = 2;
constexpr int last_free_search_entry = 279;

// Cells 0 and 899 hold the items not in play yet; nothing is taken from or
// put on them.
bool holds_floor_items(int cell) { return cell >= 1 && cell <= cells_per_floor - 2; }

int item_under_party() { return holds_floor_items(party_cell) ? item_on_cell(current_floor, party_cell) : 0; }

void empty_hand() {
  hand_item = 0;
  hand_item_icon = 0;
}

// The hand item onto the party's cell; false (the item stays in the hand)
// when the hand holds no real item or the cell cannot hold one.
bool lay_hand_item_down() {
  if (!is_item_number(hand_item) || !holds_floor_items(party_cell)) return false;
  put_item_at(hand_item, current_floor, party_cell);
  flag_item_on_cell(party_cell);
  empty_hand();
  return true;
}

void scroll_left(bool right) {
  if (right) backpack_scroll = 1;
  if (backpack_scroll > 0) --backpack_scroll;
}

void scroll_right(bool right) {
  if (right) {
    for (int e = backpack_scroll; e <= last_free_search_entry; ++e) {
      if (backpack[size_t(e)] == 0) {
        backpack_scroll = int16_t(e);
        break;
      }
    }
  }
  if (backpack_scroll < last_backpack_scroll) ++backpack_scroll;
}

void click_entry(int k) {
  const int e = backpack_scroll + k;
  if (e < 0 || e >= backpack_size) return;
  int16_t& entry = backpack[size_t(e)];
  const int16_t held = hand_item;
  if (entry == 0) {
    if (held == 0) return;
    entry = held;
    empty_hand();
    status_message.frames = 0;
    return;
  }
  const int16_t taken = entry;
  entry = held;
  take_into_hand(taken, taken_from_backpack_frames);
}

}  // namespace

void take_into_hand(int item, uint8_t frames) {
  hand_item = int16_t(item);
  hand_item_icon = item_icon(item);
  set_status_message(item_name(item), frames);
}

void empty_backpack() {
  backpack.fill(0);
  backpack_scroll = 0;
}

void draw_backpack_strip() {
  for (int k = 0; k < strip_entries; ++k) {
    const int e = backpack_scroll + k;
    if (e < 0 || e >= backpack_size) continue;
    const int item = backpack[size_t(e)];
    if (is_item_number(item)) draw_item_icon(item_icon(item), 5, strip_x + strip_pitch * k, strip_y);
  }
}

void draw_hand_icon(int x, int y) { draw_item_icon(hand_item_icon, 5, x, y); }

void take_or_put_floor_item() {
  const int found = item_under_party();
  if (hand_item != 0) {
    if (lay_hand_item_down()) status_message.frames = 0;
  } else if (found != 0) {
    hand_item = int16_t(found);
    hand_item_icon = item_icon(found);
    mark_item_carried(found);
  }
  if (holds_floor_items(party_cell)) floor_item_flags[size_t(party_cell)] = item_under_party() != 0 ? 1 : 0;
  if (hand_item != 0) set_status_message(item_name(hand_item), taken_from_floor_frames);
}

void drop_hand_item() { lay_hand_item_down(); }

void backpack_click() {
  const int x = lib::pointer_x;
  const bool right = lib::pointer_button_state == right_button;
  if (x >= 3 && x <= 21) scroll_left(right);
  else if (x >= 214 && x <= 231) scroll_right(right);
  else if (x >= strip_x && x <= 209) click_entry((x - strip_x) / strip_pitch);
}

}  // namespace game
