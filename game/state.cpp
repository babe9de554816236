#include "game/state.h"

#include <algorithm>
#include <string>

#include "platform/trace.h"

namespace game {

int16_t exit_code = 0;
uint8_t arrival_flag = arrival_idle;
uint16_t step_counter = 0;
uint8_t missile_tick = 0;
uint8_t monster_killed = 0;
uint8_t floor_overlay_toggle = 0;
StatusMessage status_message;
int16_t ems_ready = 0;
std::array<uint8_t, 40> slot_bank_numbers{};

void set_status_message(std::string_view text, uint8_t frames) {
  size_t n = std::min(text.size(), status_message.text.size() - 1);
  std::copy_n(text.begin(), n, status_message.text.begin());
  status_message.text[n] = 0;
  status_message.frames = frames;
  platform::trace::event("status", platform::trace::quote(std::string_view(status_message.text.data())) +
                                       " " + std::to_string(frames));
}

void reset_game_state() {
  exit_code = 0;
  arrival_flag = arrival_idle;
  step_counter = 0;
  missile_tick = 0;
  monster_killed = 0;
  floor_overlay_toggle = 0;
  status_message = {};
}

}  // namespace game
