#include "game/timings.h"

namespace game {
namespace {

constexpr std::array<int16_t, 11> initial_schedule = {0, 10, 20, 30, 40, 45, 50, 60, 35, 15, 70};

}  // namespace

int16_t cpu_class = 0;
std::array<int16_t, 11> event_schedule = initial_schedule;
int16_t monster_shot_threshold = 9600;
uint8_t attack_cooldown = 30;
uint8_t spell_cooldown = 50;
uint8_t missile_period = 2;
uint8_t rest_regeneration_period = 4;
uint8_t rest_face_pause = 28;

void reset_timings() {
  cpu_class = 0;
  event_schedule = initial_schedule;
  monster_shot_threshold = 9600;
  attack_cooldown = 30;
  spell_cooldown = 50;
  missile_period = 2;
  rest_regeneration_period = 4;
  rest_face_pause = 28;
}

void apply_processor_class(int cls) {
  cpu_class = int16_t(cls);
  if (cls != fastest_cpu_class) return;
  for (auto& entry : event_schedule) entry = int16_t(entry * 2);
  monster_shot_threshold = 9900;
  attack_cooldown = 60;
  spell_cooldown = 100;
  missile_period = 3;
  rest_regeneration_period = 22;
  rest_face_pause = 50;
}

bool waits_for_retrace() { return cpu_class == fastest_cpu_class; }

}  // namespace game
