// Timing settings that depend on the processor class: the fastest class
// (processors that know CPUID) gets a doubled monster schedule and longer
// cool-downs and periods, since its frames come at the retrace pace.
#pragma once
#include <array>
#include <cstdint>

namespace game {

constexpr int fastest_cpu_class = 9;

extern int16_t cpu_class;
extern std::array<int16_t, 11> event_schedule;
extern int16_t monster_shot_threshold;
extern uint8_t attack_cooldown;
extern uint8_t spell_cooldown;
extern uint8_t missile_period;
// A rest regenerates on the tick after this many have passed, and shows the
// faces of its ending for this many ticks.
extern uint8_t rest_regeneration_period;
extern uint8_t rest_face_pause;

// Back to the values the program starts with.
void reset_timings();

// Takes the processor class; class 9 replaces the timings (once).
void apply_processor_class(int cls);

bool waits_for_retrace();

}  // namespace game
