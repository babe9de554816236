#include "game/events/clicks_ahead.h"

#include "game/events/cell_events.h"
#include "game/events/conversations.h"
#include "game/party/backpack.h"
#include "game/party/items.h"
#include "game/party/party_panel.h"
#include "game/sound_effects.h"
#include "game/state.h"
#include "game/view/view_slots.h"
#include "game/world/doors.h"
#include "game/world/position.h"
#include "lib/music.h"
#include "lib/pointer.h"

namespace game {

uint8_t clicked_wall_facing = 0;

namespace {

struct Zone {
  int x0, x1, y0, y1;
  bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

constexpr Zone object_zone{103, 159, 23, 95};
constexpr Zone rolling_wall_zone{57, 182, 10, 100};
constexpr Zone floor_object_zone{105, 140, 52, 94};
constexpr Zone fountain_zone{110, 127, 45, 66};
constexpr Zone lever_zone{109, 134, 39, 53};
constexpr Zone switch_zone{113, 127, 41, 49};
constexpr Zone decoration_zone{109, 129, 37, 53};
constexpr Zone scenery_zone{93, 147, 31, 79};
constexpr Zone small_switch_zone{113, 116, 91, 97};
constexpr Zone door_handle_zone{163, 169, 36, 43};

// Families of wall decorations, by the base their facing is added to.
constexpr int lever_up = 214, lever_mid_a = 218, lever_down = 222, lever_mid_b = 226;
constexpr int switch_a = 150, switch_b = 154;
constexpr int fountain = 164;
constexpr int small_switch_a = 168, small_switch_b = 172;

constexpr CellType object_event_a = 123, object_event_b = 124, figure = cell_type::figure;
// Party cell types that change how a lever moves.
constexpr CellType lever_pair_floor = 16, lever_jam_floor = 18;

constexpr uint8_t lever_sound = 28, switch_sound = 29;
constexpr int rolling_wall_sound = 22, fountain_sound = 2;

constexpr uint8_t drink_icon = 7, drink_name = 7, drink_kind = 1;
constexpr int16_t drink_value = 4;

void run_event_ahead(int16_t c) { run_cell_event(current_floor, c); }

void unreachable() { set_status_message("DU KOMMST NICHT RAN", 20); }

bool monster_on(int16_t c) { return is_cell_on_floor(c) && monster_at[size_t(c)] > 0; }

void push_rolling_wall(int16_t c) {
  const int16_t beyond = view_slots.cells[second_ahead_slot];
  // The border stays wall: a wall pushed there would leave the grid's interior.
  if (view_slots.types[second_ahead_slot] != cell_type::plain_floor || !is_interior_cell(beyond)) {
    set_status_message("ROLLWAND IST BLOCKIERT", 50);
    set_face_for(all_heroes, face_alarmed, 30);
    return;
  }
  floor_map[size_t(c)] = cell_type::plain_floor;
  floor_map[size_t(beyond)] = cell_type::rolling_wall;
  play_swap_sound(rolling_wall_sound);
  lib::delay_scaled(30);
}

// An empty flask (icons 8 to 11) comes back as a drink.
void refill_flask() {
  const int icon = hand_item_icon;
  if (icon < 8 || icon > 11) return;
  if (!is_item_number(hand_item)) return;
  hand_item_icon = drink_icon;
  set_item_looks(hand_item, drink_icon, drink_name, drink_kind, drink_value);
  play_swap_sound(fountain_sound);
}

void click_lever(int16_t c, CellType clicked, int f) {
  clicked_wall_facing = uint8_t(f);
  run_event_ahead(c);
  LeverMove move = lever_after_click(clicked, floor_map[size_t(c)], view_slots.types[party_slot], f);
  arrival_flag = arrival_due;
  if (move.jammed) {
    set_status_message("HMM.. KLEMMT", 30);
    return;
  }
  floor_map[size_t(c)] = move.type;
  play_sound_slot(lever_sound);
}

// The two types of a switch swap after its event, unless the event has
// changed the cell itself.
void click_switch(int16_t c, CellType clicked, CellType other, int f) {
  clicked_wall_facing = uint8_t(f);
  run_event_ahead(c);
  if (floor_map[size_t(c)] == clicked) floor_map[size_t(c)] = other;
  arrival_flag = arrival_due;
  play_sound_slot(switch_sound);
}

bool click_door_handle(int16_t c, CellType t) {
  if (monster_on(c)) {
    unreachable();
    return true;
  }
  switch (t) {
    case cell_type::door_locked:
    case cell_type::door2_locked:
      set_status_message("HMM ABGESCHLOSSEN", 30);
      set_face_for(all_heroes, face_alarmed, 30);
      return true;
    case cell_type::door_closed: start_door_animation(c, 1, 1); return true;
    case cell_type::door2_closed: start_door_animation(c, 1, 2); return true;
    case cell_type::door_open: start_door_animation(c, 2, 1); return true;
    case cell_type::door2_open: start_door_animation(c, 2, 2); return true;
    default: return false;
  }
}

bool is_lever(CellType t, int f) {
  return t == lever_up + f || t == lever_mid_a + f || t == lever_down + f || t == lever_mid_b + f;
}

bool is_decoration(CellType t, int f) { return t == 160 + f || t == 180 + f || t == 210 + f; }
bool is_scenery(CellType t, int f) { return t == 240 + f || t == 244 + f; }

}  // namespace

LeverMove lever_after_click(uint8_t clicked, uint8_t s, uint8_t p, int f) {
  const int base = clicked - f;
  int v = s;
  if (base == lever_up) {
    if (s == lever_up + f) v = lever_mid_a + f;
    if (p == lever_pair_floor) v = lever_down + f;
  } else if (base == lever_mid_a) {
    if (s == lever_mid_a + f) v = (p == 0 || p == lever_jam_floor) ? lever_mid_b + f : lever_down + f;
  } else if (base == lever_down) {
    if (s == lever_down + f) v = lever_mid_b + f;
    if (p == lever_pair_floor) v = lever_up + f;
  } else if (base == lever_mid_b && s == lever_mid_b + f) {
    if (p == lever_jam_floor) return {s, true};
    v = p == 0 ? lever_mid_a + f : lever_up + f;
  }
  return {uint8_t(v), false};
}

bool click_view() { return click_view_at(lib::pointer_x, lib::pointer_y); }

bool click_view_at(int x, int y) {
  const int16_t c = view_slots.cells[ahead_slot];
  const CellType t = view_slots.types[ahead_slot];
  const int f = party_facing;
  if ((t == object_event_a || t == object_event_b) && object_zone.contains(x, y)) {
    run_event_ahead(c);
    return true;
  }
  if (t == cell_type::rolling_wall && rolling_wall_zone.contains(x, y)) {
    push_rolling_wall(c);
    return true;
  }
  if (t == figure && object_zone.contains(x, y)) {
    run_conversation(c);
    return true;
  }
  if (t == cell_type::floor_object && floor_object_zone.contains(x, y)) {
    if (monster_on(c)) unreachable();
    else run_event_ahead(c);
    return true;
  }
  if (t == fountain + f && fountain_zone.contains(x, y)) {
    refill_flask();
    return true;
  }
  if (is_lever(t, f) && lever_zone.contains(x, y)) {
    click_lever(c, t, f);
    return true;
  }
  if ((t == switch_a + f || t == switch_b + f) && switch_zone.contains(x, y)) {
    click_switch(c, t, CellType(t == switch_a + f ? switch_b + f : switch_a + f), f);
    return true;
  }
  if ((is_decoration(t, f) && decoration_zone.contains(x, y)) || (is_scenery(t, f) && scenery_zone.contains(x, y))) {
    run_event_ahead(c);
    arrival_flag = arrival_due;
    return true;
  }
  if ((t == small_switch_a + f || t == small_switch_b + f) && small_switch_zone.contains(x, y)) {
    click_switch(c, t, CellType(t == small_switch_a + f ? small_switch_b + f : small_switch_a + f), f);
    return true;
  }
  if (door_handle_zone.contains(x, y)) return click_door_handle(c, t);
  return false;
}

void reset_clicks_ahead() { clicked_wall_facing = 0; }

}  // namespace game
