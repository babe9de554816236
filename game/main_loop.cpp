#include "game/main_loop.h"

#include <algorithm>
#include <string>

#include "game/commands/player_commands.h"
#include "game/events/cell_events.h"
#include "game/party/backpack.h"
#include "game/party/conditions.h"
#include "game/party/level_up.h"
#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/screens/developer_menu.h"
#include "game/sound_effects.h"
#include "game/timings.h"
#include "game/view/dungeon_view.h"
#include "game/view/view_slots.h"
#include "game/world/floor_change.h"
#include "game/world/missiles.h"
#include "game/world/monsters.h"
#include "game/world/position.h"
#include "game/world/world_tick.h"
#include "lib/font_text.h"
#include "lib/music.h"
#include "lib/pictures.h"
#include "lib/pointer.h"
#include "lib/random.h"
#include "lib/video.h"
#include "platform/machine.h"
#include "platform/trace.h"

namespace game {


namespace {

constexpr int hunger_interval = 30;  // the tick runs when the counter passes it
constexpr int pointer_max_x = 303;
constexpr int pointer_max_y = 183;
constexpr std::array<int, 3> wait_marker_x = {54, 129, 204};

constexpr uint8_t type_turn_around = 102;
constexpr uint8_t type_pressure_plate = 111;
constexpr uint8_t type_poison_trap = 11;
constexpr uint8_t type_illness_trap = 14;

bool is_leaving_event(uint8_t t) { return t == 10 || t == 12; }
bool is_entering_event(uint8_t t) { return t == 13 || t == 101; }
bool is_hole(uint8_t t) { return t == 110 || t == 105; }
bool is_talk_target(uint8_t t) { return t == 124 || t == 122; }

void hunger_tick_for(int index) {
  records::Hero& h = party[size_t(index)];
  if (h.food >= 1) {
    --h.food;
  } else if (h.hit_points >= 1) {
    --h.hit_points;
    draw_party_bars();
  }
  if (h.water >= 2) {
    h.water = uint8_t(h.water - 2);
  } else if (h.hit_points >= 2) {
    h.hit_points = int16_t(h.hit_points - 2);
    draw_party_bars();
  }
  // The counters only grow; the loss is taken in wide arithmetic so absurd
  // values from a file cannot wrap a dying hero back to health.
  if (h.illness != 0) {
    h.illness = uint16_t(std::min<int>(h.illness + 1, UINT16_MAX));
    h.hit_points = clamp_to_int16(int32_t(h.hit_points) - h.illness);
  }
  if (h.poison != 0) {
    h.poison = uint16_t(std::min<int>(h.poison + 1, UINT16_MAX));
    h.hit_points = clamp_to_int16(int32_t(h.hit_points) - h.poison);
  }
  if (h.hit_points <= 0) {
    h.hit_points = 0;
    h.magic = 0;
    set_face(index, face_dead, 0);
    h.face_timer = 0;
    draw_party_bars();
  }
}

void draw_status_line() {
  if (status_message.frames == 0) return;
  --status_message.frames;
  lib::draw_text(5, status_message.text.data(), 5, 126, 31, -1);
}

void move_missiles_when_due() {
  ++missile_tick;
  // The period is passed, not reached, so updates are missile_period + 1 calls apart.
  if (missile_tick > missile_period) {
    update_missiles_and_doors();
    missile_tick = 0;
  }
}

// A plain pause, not stretched by the music timer.
void plain_pause(int ms) { lib::delay_ms(ms); }

void fall_through_hole() {
  plain_pause(200);
  static const char* const pictures[] = {"NG0.MCB", "NG1.MCB", "NG2.MCB", "NG3.MCB"};
  for (int k = 0; k < 4; ++k) {
    lib::load_mcb_picture(5, pictures[k]);
    lib::decode_rle_rect(5, lib::BUFFER_SCREEN, lib::picture_pixels, lib::picture_width, 32, 0);
    if (k < 3) plain_pause(100);
  }
  set_face_for(all_heroes, face_alarmed, 30);
  change_floor(FLOOR_DOWN);
  // The next frame's first arrival half reads view_slots before recomputing them, so they must
  // already describe the landing cell.
  compute_view_slots();
  // Landing counts as an arrival; a hole below another drops the party again in a later frame.
  arrival_flag = arrival_due;
  play_sound_slot(24);
}

}  // namespace

void run_hunger_tick() {
  for (int i = 0; i < records::party_size; ++i) hunger_tick_for(i);
}

void run_first_arrival_half() {
  if (arrival_flag != arrival_due) return;
  arrival_flag = arrival_first_half_done;
  ++step_counter;
  // The 31st arrival triggers the tick, after which counting starts again from 0.
  if (step_counter > hunger_interval) {
    run_hunger_tick();
    step_counter = 0;
  }
  uint8_t t = view_slots.types[party_slot];
  // Turned before the view is computed, so this frame already shows the new facing.
  if (t == type_turn_around) party_facing = reversed_facing(party_facing);
  if (is_leaving_event(t)) run_cell_event(current_floor, view_slots.cells[party_slot]);
}

bool run_second_arrival_half() {
  if (arrival_flag == arrival_idle) return false;
  arrival_flag = arrival_idle;
  uint8_t t = view_slots.types[party_slot];
  int16_t c = view_slots.cells[party_slot];
  if (is_entering_event(t)) {
    run_cell_event(current_floor, c);
  } else if (t == type_pressure_plate) {
    play_sound_slot(25);
    lib::delay_scaled(10);
    run_cell_event(current_floor, c);
    lib::delay_scaled(20);
  } else if (t == type_poison_trap) {
    strike_hero(strike_poison, lib::random_below(3));
    lib::delay_scaled(20);
  } else if (t == type_illness_trap) {
    strike_hero(strike_illness, lib::random_below(3));
    lib::delay_scaled(20);
  } else if (is_hole(t) && current_floor > 0) {
    fall_through_hole();
    return true;
  }
  return false;
}

void count_down_hero_timers() {
  for (int i = 0; i < records::party_size; ++i) {
    records::Hero& h = party[size_t(i)];
    if (h.action_cooldown > 0) {
      --h.action_cooldown;
      lib::copy_rect_transparent(2, 300, 59, 20, 32, 5, int16_t(wait_marker_x[size_t(i)]), 144);
    }
    if (h.face_timer > 0) {
      --h.face_timer;
      if (h.face_timer == 0) set_face(i, (h.poison != 0 || h.illness != 0) ? face_sick : face_normal, 0);
    }
  }
}

void draw_game_pointer() {
  lib::pointer_read();
  lib::pointer_y = std::min<int16_t>(lib::pointer_y, pointer_max_y);
  lib::pointer_x = std::min<int16_t>(lib::pointer_x, pointer_max_x);
  int16_t x = lib::pointer_x, y = lib::pointer_y;
  auto arrow = [&] { lib::copy_rect_transparent(2, 0, 190, 11, 10, 5, x, y); };
  // The lower right corner shows the arrow even while an item is in hand.
  if (x > 235 && y > 125) {
    arrow();
  } else if (is_talk_target(view_slots.types[ahead_slot]) && x >= 103 && x <= 160 && y >= 23 && y <= 95) {
    lib::copy_rect_transparent(1, 173, 159, 21, 12, 5, x, y);
  } else if (hand_item_icon == 0) {
    arrow();
  } else {
    draw_hand_icon(x, y);
  }
}

Flow run_frame() {
  lib::keep_song_looping();
  if (!party_has_living_hero()) return Flow::game_over;
  if (exit_code == ending_exit_code) return Flow::ending;
  run_first_arrival_half();
  if (floor_overlay_toggle == 2) floor_overlay_toggle = 0;
  compute_view_slots();
  draw_dungeon_view();
  move_missiles_when_due();
  count_down_hero_timers();
  draw_status_line();
  draw_backpack_strip();
  run_schedule(frame_blow_spread);
  draw_developer_numbers();
  draw_game_pointer();
  if (waits_for_retrace()) lib::wait_retrace();
  lib::show_buffer(5);
  if (monster_killed != 0) {
    kill_cloud();
    return Flow::keep_playing;
  }
  if (run_second_arrival_half()) return Flow::keep_playing;
  return take_command();
}

Flow run_main_loop() {
  for (;;) {
    Flow f = run_frame();
    if (f != Flow::keep_playing) return f;
  }
}

void reset_main_loop_state() {
  reset_game_state();
  view_slots = {};
}

}  // namespace game
