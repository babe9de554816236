// The cell-event interpreter: each floor's table of 200 event records says
// what its event squares, pressure plates, clickable decorations and objects
// do. run_cell_event finds the first record of a floor and cell and runs its
// kind: cell changes, doors, keys, teleports and pushes, missiles, monsters,
// items, screens, puzzles, chests and trades.
//
// The record layout, the kinds and the ranges of their parameters are
// header-only, so that the data-set builder writes and checks its tables by
// the same rules the game reads them with.
//
// A record whose parameters lie outside their ranges does nothing, with one
// line on stderr naming the floor and the record.
//
// Trace: `event <floor> <cell> <kind>` when a record runs.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "game/world/floor_files.h"
#include "game/world/floor_map.h"

namespace game {

enum EventKind : uint8_t {
  EVENT_TOGGLE_CELL = 0,
  EVENT_ROTATE_CELLS = 1,
  EVENT_CHECK_CELLS = 2,
  EVENT_TELEPORT = 3,
  EVENT_MISSILE = 4,
  EVENT_CHEST = 5,
  EVENT_KEY_ICON = 6,
  EVENT_MESSAGE = 7,
  EVENT_TOGGLE_THREE = 8,
  EVENT_KEY_ITEM = 9,
  EVENT_RIDDLE = 10,
  EVENT_SCENERY_BANK = 11,
  EVENT_ITEM_CHANGE = 12,
  EVENT_NONE_13 = 13,
  EVENT_PUZZLE = 14,
  EVENT_PUSH = 15,
  EVENT_SPECIAL = 16,
  EVENT_DOORS = 17,
  EVENT_SOUND = 18,
  EVENT_TRADE = 19,
  EVENT_NONE = 20,
  EVENT_LOCKED_DOOR = 21,
  EVENT_NEW_MONSTER = 22,
  EVENT_PLACE_ITEM = 23,
  EVENT_SWAP_CELLS = 24,
  EVENT_PARTY_EFFECT = 25,
  EVENT_EXCHANGE_ITEM = 26,
};
constexpr int last_event_kind = EVENT_EXCHANGE_ITEM;

constexpr int event_param_count = 7;
constexpr int event_kind_offset = 4;
constexpr int event_params_offset = 6;

// Item numbers 1 to 299 name records of the item table; 0 is no item.
constexpr int last_item_number = 299;
constexpr int ems_slot_count = 40;

struct CellEvent {
  int16_t floor = no_floor;
  int16_t cell = 0;
  uint8_t kind = EVENT_NONE;
  std::array<int16_t, event_param_count> p{};
};

// --- The record's bytes -----------------------------------------------------

constexpr CellEvent decode_cell_event(std::span<const uint8_t, event_record_bytes> b) {
  auto word = [&](int at) { return int16_t(uint16_t(b[size_t(at)] | (b[size_t(at) + 1] << 8))); };
  CellEvent e;
  e.floor = word(event_floor_offset);
  e.cell = word(event_cell_offset);
  e.kind = b[event_kind_offset];
  for (int i = 0; i < event_param_count; ++i) e.p[size_t(i)] = word(event_params_offset + 2 * i);
  return e;
}

constexpr CellEventBytes encode_cell_event(const CellEvent& e) {
  CellEventBytes b{};
  auto put = [&](int at, int16_t v) {
    b[size_t(at)] = uint8_t(uint16_t(v) & 0xFF);
    b[size_t(at) + 1] = uint8_t(uint16_t(v) >> 8);
  };
  put(event_floor_offset, e.floor);
  put(event_cell_offset, e.cell);
  b[event_kind_offset] = e.kind;
  for (int i = 0; i < event_param_count; ++i) put(event_params_offset + 2 * i, e.p[size_t(i)]);
  return b;
}

// A record no floor matches.
constexpr CellEvent unused_cell_event() { return CellEvent{no_floor, no_floor, EVENT_NONE, {}}; }

// --- Parameter ranges ---------------------------------------------------------

// What a parameter names, and so which values it may hold.
enum class EventParam : uint8_t {
  any,              // counts, flags, icons, file and picture numbers: never an index
  cell,             // 0 to 899
  interior_cell,    // rows and columns 1 to 28: where the party or a missile may be put
  type,             // a cell-type byte, 0 to 255
  item,             // 1 to 299
  facing_or_keep,   // 0 keeps the facing, 1 to 4 sets it
  direction,        // 1 to 4
  push_direction,   // 0 the party's facing, 1 to 4
  ems_slot,         // 0 to 39
  keep_flag,        // 0 uses the key item up, 1 keeps it
};

constexpr bool event_param_fits(EventParam what, int v) {
  switch (what) {
    case EventParam::any: return true;
    case EventParam::cell: return is_cell_on_floor(v);
    case EventParam::interior_cell: return is_interior_cell(v);
    case EventParam::type: return v >= 0 && v <= 255;
    case EventParam::item: return v >= 1 && v <= last_item_number;
    case EventParam::facing_or_keep: return v == 0 || is_facing(v);
    case EventParam::direction: return is_facing(v);
    case EventParam::push_direction: return v == 0 || is_facing(v);
    case EventParam::ems_slot: return v >= 0 && v < ems_slot_count;
    case EventParam::keep_flag: return v == 0 || v == 1;
  }
  return false;
}

// What parameter i of a record names; some depend on another parameter (a
// message's sub-kind, a chest's kind, a trade's reward kind).
constexpr EventParam event_param_kind(const CellEvent& e, int i) {
  using P = EventParam;
  const auto& p = e.p;
  auto pick = [i](std::initializer_list<P> list) {
    return size_t(i) < list.size() ? list.begin()[i] : P::any;
  };
  switch (e.kind) {
    case EVENT_TOGGLE_CELL: return pick({P::cell, P::type, P::type});
    case EVENT_ROTATE_CELLS: return pick({P::cell, P::cell, P::cell, P::cell});
    case EVENT_CHECK_CELLS: return pick({P::cell, P::cell, P::cell, P::type, P::cell, P::type, P::type});
    case EVENT_TELEPORT: return pick({P::interior_cell, P::facing_or_keep});
    case EVENT_MISSILE: return pick({P::interior_cell, P::direction});
    case EVENT_CHEST: return i == 1 && (p[0] == 1 || p[0] == 3) ? P::item : P::any;
    case EVENT_KEY_ICON:
    case EVENT_LOCKED_DOOR: return pick({P::cell, P::any, P::any, P::type});
    case EVENT_MESSAGE: return i == 5 && (p[0] == 4 || p[0] == 6) && p[4] > 0 ? P::cell : P::any;
    case EVENT_TOGGLE_THREE: return pick({P::cell, P::cell, P::cell, P::type, P::type});
    case EVENT_KEY_ITEM: return pick({P::cell, P::item, P::keep_flag, P::type});
    case EVENT_RIDDLE: return pick({P::cell, P::type, P::type});
    case EVENT_SCENERY_BANK: return pick({P::any, P::ems_slot});
    case EVENT_ITEM_CHANGE: return pick({P::any, P::any, P::item});
    case EVENT_PUZZLE: return pick({P::any, P::cell});
    case EVENT_PUSH: return pick({P::push_direction});
    case EVENT_DOORS: return pick({P::any, P::cell, P::cell, P::cell});
    case EVENT_TRADE:
      if (i == 5 && p[4] == 1) return P::item;
      if (i == 5 && (p[4] == 2 || p[4] == 3)) return P::cell;
      if (i == 6 && (p[4] == 2 || p[4] == 3)) return P::type;
      return P::any;
    case EVENT_NEW_MONSTER: return pick({P::cell});
    case EVENT_PLACE_ITEM: return pick({P::cell, P::item});
    case EVENT_SWAP_CELLS: return pick({P::cell, P::cell});
    case EVENT_EXCHANGE_ITEM: return pick({P::item, P::type, P::type});
    default: return P::any;
  }
}

// The first parameter outside its range, or -1 when all fit.
constexpr int first_bad_event_param(const CellEvent& e) {
  for (int i = 0; i < event_param_count; ++i)
    if (!event_param_fits(event_param_kind(e, i), e.p[size_t(i)])) return i;
  return -1;
}

// "toggle_cell", "teleport", ...; "none" for the kinds that do nothing.
constexpr std::string_view event_kind_name(int kind) {
  constexpr std::array<std::string_view, last_event_kind + 1> names = {
      "toggle_cell", "rotate_cells", "check_cells", "teleport",    "missile",     "chest",
      "key_icon",    "message",      "toggle_three", "key_item",   "riddle",      "scenery_bank",
      "item_change", "none",         "puzzle",      "push",        "special",     "doors",
      "sound",       "trade",        "none",        "locked_door", "new_monster", "place_item",
      "swap_cells",  "party_effect", "exchange_item"};
  return kind >= 0 && kind <= last_event_kind ? names[size_t(kind)] : std::string_view("none");
}

// --- Running the events -------------------------------------------------------

CellEvent event_record(int index);

// The first record (0 to 199) whose floor is the floor's low byte and whose
// cell is the cell, or -1.
int find_cell_event(int floor, int cell);

// Runs the first matching record's kind; nothing when no record matches.
void run_cell_event(int floor, int cell);

// Runs one record (index 0 to 199, for the messages) whatever its cell.
void run_event_record(const CellEvent& e, int index);

// One stderr line: "dungeon: floor F event record R (kind): why; it does nothing".
void report_refused_event(const CellEvent& e, int index, std::string_view why);

// The kinds, one function each; the dispatcher has checked the parameters.
namespace event_kinds {

void toggle_cell(const CellEvent& e);
void rotate_cells(const CellEvent& e);
void check_cells(const CellEvent& e);
void toggle_three(const CellEvent& e);
void swap_cells(const CellEvent& e);
void doors(const CellEvent& e);

void teleport(const CellEvent& e);
void push(const CellEvent& e, int index);
void key_icon(const CellEvent& e);
void key_item(const CellEvent& e);
void locked_door(const CellEvent& e);
void riddle(const CellEvent& e);

void missile(const CellEvent& e);
void chest(const CellEvent& e);
void item_change(const CellEvent& e);
void trade(const CellEvent& e);
void new_monster(const CellEvent& e);
void place_item(const CellEvent& e);
void exchange_item(const CellEvent& e);

void message(const CellEvent& e);
void scenery_bank(const CellEvent& e);
void puzzle(const CellEvent& e);
void special(const CellEvent& e);
void sound(const CellEvent& e);
void party_effect(const CellEvent& e);

// Shared by the kinds: the event's own cell becomes plain floor; all living
// heroes smile or look sorry for 30 frames; the hand is emptied (its item is
// used up).
void clear_event_cell(const CellEvent& e);
void happy_faces();
void sorry_faces();
void empty_hand();
// A type parameter as the byte the map holds (the check has kept it 0 to 255).
inline CellType as_type(int16_t v) { return CellType(v & 0xFF); }

}  // namespace event_kinds

}  // namespace game
