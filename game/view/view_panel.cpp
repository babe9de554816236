#include "game/view/view_panel.h"

#include "game/view/dungeon_view.h"
#include "game/view/view_bank_places.h"
#include "game/view/view_drawing.h"
#include "game/world/position.h"
#include "lib/random.h"

namespace game {
namespace {

constexpr uint8_t ornament_hold = 8;  // calls a frame stays before the next may come

constexpr uint8_t party_hit_last = 6;
constexpr uint8_t impact_last = 3;
constexpr uint8_t strike_pause_last = 10;
constexpr uint8_t damage_number_last = 8;

void draw_ornament() {
  if (++flicker_timer > ornament_hold) {
    // Always a different frame from the last, so the flame never stalls.
    int next = 0;
    do {
      next = lib::random_below(ornament_frames);
    } while (next == flicker_previous);
    flicker_frame = uint8_t(next);
    flicker_previous = uint8_t(next);
    flicker_timer = 0;
  }
  draw_bank_sprite(ornament_bank, flicker_frame, ornament_place.x, ornament_place.y);
}

// The large splash: small, large, small again, two calls each.
void draw_party_hit_splash() {
  if (party_hit_splash == 0) return;
  const BankPlace& p = party_hit_splash == 3 || party_hit_splash == 4 ? party_hit_large : party_hit_small;
  draw_bank_sprite(splash_bank, p.sprite, p.x, p.y);
  if (++party_hit_splash > party_hit_last) party_hit_splash = 0;
}

void draw_impact_splash() {
  if (impact_splash == 0) return;
  // The second frame is the sprite after the first.
  draw_bank_sprite(splash_bank, impact_place.sprite + (impact_splash == 2 ? 1 : 0), impact_place.x, impact_place.y);
  if (++impact_splash > impact_last) impact_splash = 0;
}

void count_strike_pause() {
  if (strike_pause != 0 && ++strike_pause > strike_pause_last) strike_pause = 0;
}

void show_damage() {
  if (damage_number_timer == 0) return;
  if (++damage_number_timer > damage_number_last) damage_number_timer = 0;
  draw_damage_number(damage_number);
}

}  // namespace

void draw_view_panel(int facing) {
  if (is_facing(facing)) draw_compass(facing);
  draw_ornament();
  draw_party_hit_splash();
  draw_impact_splash();
  count_strike_pause();
  show_damage();
}

}  // namespace game
