#include "game/screens/trade_scene.h"

#include <string>

#include "game/party/backpack.h"
#include "game/party/items.h"
#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/screens/screen_parts.h"
#include "game/view/floor_graphics.h"
#include "game/world/floor_map.h"
#include "game/world/world_tick.h"
#include "lib/music.h"
#include "lib/pictures.h"
#include "lib/pointer.h"
#include "lib/video.h"
#include "platform/trace.h"

namespace game {

namespace {

using namespace screens;

constexpr lib::ScreenBufferId scene_buffer = background_buffer;
constexpr int panel_y = 121, panel_rows = 58;
constexpr int picture_x = 32, picture_y = 0;
constexpr int pointer_max_x = 303, pointer_max_y = 183;
constexpr int strip_below_y = 180, strip_before_x = 232;
constexpr int right_button_alone = 2;
constexpr int answer_y = 140;

// The talk is typed over the panel, between the picture and the strip,
// with buffer 4 (picture and panel) shown again after each screenful.
constexpr PageLayout talk_page{6, 316, 126, 8, 170, scene_buffer, true};

// The panel over the party's faces and the character in the view window,
// both into buffer 4; buffer 5 carries the files on their way.
void put_scene(uint8_t picture) {
  lib::load_raw_picture(picture_buffer, "NSTR2.PIC");
  lib::copy_rect(picture_buffer, 0, 0, lib::screen_width, panel_rows, scene_buffer, 0, panel_y);
  lib::load_mcb_picture(picture_buffer, numbered_name("NC", picture, ".MCB").c_str());
  lib::decode_rle_rect(picture_buffer, scene_buffer, lib::picture_pixels, lib::picture_width, picture_x, picture_y);
}

void draw_loop_screen() {
  lib::copy_buffer(scene_buffer, picture_buffer);
  draw_backpack_strip();
  read_pointer_within(pointer_max_x, pointer_max_y);
  if (hand_item == 0) draw_arrow_pointer();
  else draw_hand_icon(lib::pointer_x, lib::pointer_y);
  lib::show_buffer(picture_buffer);
}

bool over_the_picture(int x) { return x > trade_picture_left && x < trade_picture_right; }

enum class Offer { none, leave, trade };

// What a new press with these buttons does at the pointer. The strip is
// clicked with this press's buttons, not those of the talk's last click.
Offer press(int buttons, int wanted_icon) {
  const int x = lib::pointer_x, y = lib::pointer_y;
  if (buttons == right_button_alone) return Offer::leave;
  if (y > strip_below_y && x < strip_before_x) {
    lib::pointer_button_state = int16_t(buttons);
    backpack_click();
    return Offer::none;
  }
  if (!over_the_picture(x)) return Offer::none;
  if (y < trade_refusal_above_y && hand_item_icon != wanted_icon) {
    type_centred("DAS WILL ICH NUN GANZ BESTIMMT NICHT!", answer_y);
    lib::delay_scaled(600);
    return Offer::none;
  }
  return hand_item != 0 && hand_item_icon == wanted_icon ? Offer::trade : Offer::none;
}

bool party_trades(int wanted_icon) {
  PressLatch latch;
  for (;;) {
    draw_loop_screen();
    const int buttons = latch.new_press(lib::pointer_buttons());
    if (buttons == 0) continue;
    switch (press(buttons, wanted_icon)) {
      case Offer::leave: return false;
      case Offer::trade: return true;
      case Offer::none: break;
    }
  }
}

// The given item leaves the game (its record stays carried); a reward item
// is carried from now on, so it lies nowhere else.
int give_reward(int reward_kind, int reward_target, int reward_value) {
  type_centred("DANKE FUER EURE MUEHE UND FUER DIESEN GEGENSTAND!", answer_y);
  lib::delay_scaled(800);
  hand_item = 0;
  hand_item_icon = 0;
  switch (reward_kind) {
    case reward_item:
      if (is_item_number(reward_target)) {
        hand_item = int16_t(reward_target);
        hand_item_icon = item_icon(reward_target);
        mark_item_carried(reward_target);
      }
      return 1;
    case reward_cell:
    case reward_cell_trader_stays:
      if (is_cell_on_floor(reward_target)) floor_map[size_t(reward_target)] = CellType(reward_value & 0xFF);
      return reward_kind == reward_cell ? 1 : 0;
    default: return 1;
  }
}

void show_the_dead() {
  for (int h = 0; h < records::party_size; ++h) {
    records::Hero& hero = party[size_t(h)];
    if (hero.hit_points > 0) continue;
    set_face(h, face_dead, 0);
    hero.face_timer = 0;
  }
}

}  // namespace

int trade_scene(int wanted_icon, uint8_t picture, uint8_t message_file, uint8_t message, int reward_kind,
                int reward_target, int reward_value) {
  trace_screen("trade", {wanted_icon, picture, message_file, message});
  set_face_for(all_heroes, face_pleased, 1);
  world_tick();
  lib::delay_scaled(600);
  put_scene(picture);
  lib::show_buffer(scene_buffer);
  type_pages(message_file, message, talk_page);
  int result = 0;
  if (party_trades(wanted_icon)) result = give_reward(reward_kind, reward_target, reward_value);
  load_floor_background();
  show_the_dead();
  platform::trace::event("trade", std::to_string(result));
  end_screen();
  return result;
}

}  // namespace game
