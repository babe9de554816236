#include "game/world/world_tick.h"

#include <array>

#include "game/party/backpack.h"
#include "game/party/party.h"
#include "game/state.h"
#include "game/timings.h"
#include "game/view/dungeon_view.h"
#include "game/view/view_slots.h"
#include "game/world/missiles.h"
#include "game/world/monsters.h"
#include "lib/font_text.h"
#include "lib/video.h"

namespace game {

uint8_t schedule_tick = 0;
std::vector<ScheduleFiring>* schedule_log = nullptr;

namespace {

constexpr lib::ScreenBufferId back_buffer = 5;
// The wait marker over a waiting hero's button, cut from wall kit 2.
constexpr std::array<int, 3> wait_marker_x = {54, 129, 204};
constexpr int wait_marker_y = 144;
constexpr int status_x = 5, status_y = 126, status_colour = 31;

bool fires(int entry) { return schedule_tick == event_schedule[size_t(entry)]; }

void note(int entry) {
  if (schedule_log) schedule_log->push_back({schedule_tick, uint8_t(entry)});
}

void run_action(int entry, int blow_spread) {
  switch (entry) {
    case schedule_centre_mirrored: approach_centre_mirrored(); break;
    case schedule_left_outer: approach_left_outer(); break;
    case schedule_right_outer: approach_right_outer(); break;
    case schedule_centre: approach_centre(); break;
    case schedule_left_inner: approach_left_inner(); break;
    case schedule_melee: strike_from_sides_and_behind(blow_spread); break;
    case schedule_right_inner: approach_right_inner(); break;
    case schedule_rear:
      approach_rear_outer();
      approach_rear_inner();
      approach_rear_centre();
      break;
    default: break;
  }
}

// Cool-downs run in world ticks as in frames; face timers do not.
void count_down_cooldowns() {
  for (size_t i = 0; i < party.size(); ++i) {
    if (party[i].action_cooldown == 0) continue;
    --party[i].action_cooldown;
    lib::copy_rect_transparent(2, 300, 59, 20, 32, back_buffer, int16_t(wait_marker_x[i]), wait_marker_y);
  }
}

// Shown, not counted down: the main loop counts it once the world ticks end.
void draw_status_text() {
  if (status_message.frames > 0)
    lib::draw_text(back_buffer, status_message.text.data(), status_x, status_y, status_colour, -1);
}

}  // namespace

void run_schedule(int blow_spread) {
  ++schedule_tick;
  for (int entry = schedule_centre_mirrored; entry <= schedule_rear; ++entry) {
    if (!fires(entry)) continue;
    note(entry);
    run_action(entry, blow_spread);
  }
  if (fires(schedule_poses) || fires(schedule_poses_again)) {
    note(fires(schedule_poses) ? schedule_poses : schedule_poses_again);
    advance_monster_poses();
  }
  if (schedule_tick > event_schedule[schedule_cycle_end]) {
    note(schedule_cycle_end);
    schedule_tick = 0;
    advance_monster_poses();
  }
}

void world_tick() {
  if (++missile_tick > world_tick_missile_period) {
    update_missiles_and_doors();
    missile_tick = 0;
  }
  compute_view_slots();
  draw_dungeon_view();
  count_down_cooldowns();
  draw_status_text();
  draw_backpack_strip();
  run_schedule(tick_blow_spread);
}

}  // namespace game
