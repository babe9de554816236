// The kinds that rewrite cell types and move doors.
#include "game/events/cell_events.h"
#include "game/sound_effects.h"
#include "game/world/doors.h"
#include "lib/dsp_driver.h"

namespace game::event_kinds {

namespace {

constexpr uint8_t click_sound = 29;

CellType& map_at(int16_t cell) { return floor_map[size_t(cell)]; }

void toggle(int16_t cell, int16_t first, int16_t second) {
  map_at(cell) = map_at(cell) == first ? as_type(second) : as_type(first);
}

// Which way a door of type t moves for a mode (1 open, 2 close, 3 either),
// and the animation call for it; 0 when it does not move.
int door_motion(int mode, CellType t) {
  if (mode == 3) {
    if (t == cell_type::door_closed || t == cell_type::door2_closed) return 1;
    if (t == cell_type::door_open || t == cell_type::door2_open) return 2;
    return 0;
  }
  if (mode == 1 && (t == cell_type::door_closed || t == cell_type::door2_closed)) return 1;
  if (mode == 2 && (t == cell_type::door_open || t == cell_type::door2_open)) return 2;
  return 0;
}

int door_style(CellType t) {
  return t == cell_type::door2_closed || t == cell_type::door2_open ? 2 : 1;
}

}  // namespace

void toggle_cell(const CellEvent& e) {
  toggle(e.p[0], e.p[1], e.p[2]);
  play_sound_slot(click_sound);
}

void rotate_cells(const CellEvent& e) {
  CellType last = map_at(e.p[3]);
  map_at(e.p[3]) = map_at(e.p[2]);
  map_at(e.p[2]) = map_at(e.p[1]);
  map_at(e.p[1]) = map_at(e.p[0]);
  map_at(e.p[0]) = last;
}

void check_cells(const CellEvent& e) {
  bool all = map_at(e.p[0]) == e.p[3] && map_at(e.p[1]) == e.p[3] && map_at(e.p[2]) == e.p[3];
  map_at(e.p[4]) = as_type(all ? e.p[5] : e.p[6]);
}

void toggle_three(const CellEvent& e) {
  for (int i = 0; i < 3; ++i) toggle(e.p[size_t(i)], e.p[3], e.p[4]);
}

void swap_cells(const CellEvent& e) {
  std::swap(map_at(e.p[0]), map_at(e.p[1]));
  if (lib::sb_playing.load() == 0) play_sound_slot(click_sound);
}

void doors(const CellEvent& e) {
  // Every door's type is taken before any animation starts.
  std::array<CellType, 3> types{};
  for (int i = 0; i < 3; ++i) types[size_t(i)] = map_at(e.p[size_t(i + 1)]);
  for (int i = 0; i < 3; ++i) {
    int16_t cell = e.p[size_t(i + 1)];
    if (cell <= 0) continue;
    CellType t = types[size_t(i)];
    if (int motion = door_motion(e.p[0], t); motion != 0) start_door_animation(cell, motion, door_style(t));
  }
}

}  // namespace game::event_kinds
