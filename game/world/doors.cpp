#include "game/world/doors.h"


#include "game/sound_effects.h"
#include "game/world/floor_map.h"
#include "game/world/world_trace.h"

namespace game {

std::array<DoorAnimation, door_animation_count> door_animations{};

namespace {

constexpr uint8_t door_sound = 31;

struct DoorTypes {
  int closed;
  int open;
};

constexpr DoorTypes types_of_style(int style) {
  return style == door_style_second ? DoorTypes{cell_type::door2_closed, cell_type::door2_open}
                                    : DoorTypes{cell_type::door_closed, cell_type::door_open};
}

bool is_known_style(int style) { return style == door_style_first || style == door_style_second; }
bool is_known_motion(int motion) { return motion == door_opening || motion == door_closing; }

void step_door(DoorAnimation& d) {
  const DoorTypes types = types_of_style(d.style);
  const auto cell = size_t(d.cell);
  int t = floor_map[cell];
  if (!is_known_style(d.style) || !is_known_motion(d.motion) || t < types.closed || t > types.open) {
    d = {};
    return;
  }
  t += d.motion == door_opening ? 1 : -1;
  const int end = d.motion == door_opening ? types.open : types.closed;
  if (d.motion == door_opening ? t >= end : t <= end) {
    t = end;
    d = {};
  }
  floor_map[cell] = CellType(t);
  trace_world_event("door", "", {int(cell), t});
}

}  // namespace

bool start_door_animation(int cell, int motion, int style) {
  if (cell < 1 || cell >= cells_per_floor) return false;
  for (DoorAnimation& d : door_animations) {
    if (d.cell != 0) continue;
    d = {int16_t(cell), int16_t(motion), int16_t(style)};
    play_sound_slot(door_sound);
    return true;
  }
  return false;
}

void update_door_animations() {
  for (DoorAnimation& d : door_animations)
    if (d.cell > 0) step_door(d);
}

void clear_door_animations() { door_animations.fill({}); }

}  // namespace game
