// The world's clock: a byte counter that each main-loop frame and each world
// tick moves on, and the timed schedule whose entries fire the monsters'
// actions when the counter reaches them. world_tick is the reduced frame
// that animations, rests and scenes run in their own loops so that the
// world keeps moving: missiles and doors, the view and the panel into
// buffer 5, the cool-downs and the schedule. It shows nothing.
#pragma once
#include <cstdint>
#include <vector>

namespace game {

// 0 at program start; never reset by a new game or a load.
extern uint8_t schedule_tick;

// Missiles move on every third world tick, on every processor class.
constexpr uint8_t world_tick_missile_period = 2;

// The entries of event_schedule and what each fires.
enum ScheduleEntry : uint8_t {
  schedule_centre_mirrored = 0,  // never reached: the counter is at least 1
  schedule_left_outer = 1,
  schedule_right_outer = 2,
  schedule_centre = 3,
  schedule_left_inner = 4,
  schedule_melee = 5,
  schedule_right_inner = 6,
  schedule_rear = 7,
  schedule_poses = 8,
  schedule_poses_again = 9,
  schedule_cycle_end = 10,
};

// Set it and every entry that fires is appended (the counter as it was
// compared, and the entry), for tests that check the timetable.
struct ScheduleFiring {
  uint8_t tick;
  uint8_t entry;
  bool operator==(const ScheduleFiring&) const = default;
};
extern std::vector<ScheduleFiring>* schedule_log;

// One run: the counter one on, the matching entry's action, a pose advance
// at entries 8 and 9, and past entry 10 the counter back to 0 with one more
// pose advance. Blows of 3 + random_below(blow_spread).
void run_schedule(int blow_spread);

void world_tick();

}  // namespace game
