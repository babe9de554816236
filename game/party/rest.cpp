#include "game/party/rest.h"

#include <algorithm>
#include <array>

#include "game/party/level_up.h"
#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/sound_effects.h"
#include "game/state.h"
#include "game/timings.h"
#include "game/view/dungeon_view.h"
#include "game/view/view_slots.h"
#include "game/world/world_tick.h"
#include "game/world/world_trace.h"
#include "lib/pointer.h"
#include "lib/video.h"

namespace game {
namespace {

enum class RestEnd { fit, pleased, interrupted, click };

constexpr int regeneration_divisor = 20;
constexpr int whole_again_sound = 15;  // "N15.REV"
constexpr std::array<int, 4> neighbour_slots = {ahead_slot, left_slot, right_slot, behind_slot};
constexpr lib::ScreenBufferId back_buffer = 5;

bool alive(const records::Hero& h) { return h.hit_points > 0; }
bool lacks_something(const records::Hero& h) { return h.hit_points < h.hit_points_max || h.magic < h.magic_max; }

// Dead heroes lack hit points too, so they make a rest needed.
bool rest_needed() { return std::any_of(party.begin(), party.end(), lacks_something); }

bool living_hero_lacks_something() {
  return std::any_of(party.begin(), party.end(), [](const records::Hero& h) { return alive(h) && lacks_something(h); });
}

bool monster_beside_party() {
  return std::any_of(neighbour_slots.begin(), neighbour_slots.end(),
                     [](int slot) { return view_slots.monsters[size_t(slot)] > 0; });
}

int16_t regenerated(int16_t value, int16_t maximum) {
  return clamp_to_int16(std::min<int64_t>(int64_t(value) + regeneration_of(maximum), maximum));
}

void regenerate_living_heroes() {
  for (records::Hero& h : party) {
    if (!alive(h)) continue;
    h.hit_points = regenerated(h.hit_points, h.hit_points_max);
    h.magic = regenerated(h.magic, h.magic_max);
  }
}

// Lying down makes poison and illness worse, once a rest.
void worsen_conditions() {
  for (records::Hero& h : party) {
    if (!alive(h)) continue;
    if (h.illness > 0) h.illness = uint16_t(std::min<int>(h.illness + 1, UINT16_MAX));
    if (h.poison > 0) h.poison = uint16_t(std::min<int>(h.poison + 1, UINT16_MAX));
  }
}

void set_living_faces(int expression) {
  for (int hero = 0; hero < records::party_size; ++hero)
    if (alive(party[size_t(hero)])) set_face(hero, expression, 0);
}

void wait_for_buttons_up() {
  while (lib::pointer_buttons() != 0) {
  }
}

void tick_and_show() {
  world_tick();
  lib::show_buffer(back_buffer);
}

RestEnd rest_until_done(int& passes) {
  uint8_t counter = 0;
  for (;;) {
    tick_and_show();
    ++passes;
    if (++counter > rest_regeneration_period) {
      counter = 0;
      regenerate_living_heroes();
    }
    if (strike_pause > 0) return RestEnd::interrupted;
    draw_party_bars();
    if (!living_hero_lacks_something()) {
      play_swap_sound(whole_again_sound);
      return RestEnd::pleased;
    }
    if (monster_beside_party()) return RestEnd::interrupted;
    if (lib::pointer_buttons() != 0) return RestEnd::click;
  }
}

const char* name_of(RestEnd end) {
  switch (end) {
    case RestEnd::fit: return "fit";
    case RestEnd::pleased: return "pleased";
    case RestEnd::interrupted: return "interrupted";
    case RestEnd::click: return "click";
  }
  return "";
}

RestEnd rest_loop() {
  int passes = 0;
  RestEnd end = RestEnd::fit;
  if (!rest_needed()) {
    set_status_message("WIR SIND FIT", fit_message_frames);
  } else {
    worsen_conditions();
    set_living_faces(face_resting);
    wait_for_buttons_up();
    end = rest_until_done(passes);
  }
  trace_world_event("rest", name_of(end), {passes});
  return end;
}

void show_ending_faces(int expression) {
  set_living_faces(expression);
  for (int i = 0; i < rest_face_pause; ++i) tick_and_show();
}

}  // namespace

int regeneration_of(int16_t maximum) { return std::max(maximum / regeneration_divisor, 1); }

void rest_party() {
  const RestEnd end = rest_loop();
  if (end == RestEnd::fit || end == RestEnd::pleased) show_ending_faces(face_pleased);
  else if (end == RestEnd::interrupted) show_ending_faces(face_alarmed);
  for (int hero = 0; hero < records::party_size; ++hero) {
    records::Hero& h = party[size_t(hero)];
    if (!alive(h)) continue;
    set_face(hero, face_normal, 0);
    if (h.poison != 0 || h.illness != 0) h.face_timer = 1;
  }
  check_party_level_ups();
  draw_party_bars();
}

}  // namespace game
