#include "game/party/party_panel.h"

#include <algorithm>

#include "game/party/party.h"
#include "game/party/spell_table.h"
#include "game/sound_effects.h"
#include "game/view/floor_graphics.h"
#include "lib/dsp_driver.h"
#include "lib/ems_store.h"
#include "lib/font_text.h"
#include "lib/video.h"

namespace game {
namespace {

constexpr int face_width = 31;
constexpr int face_height = 32;
// The icons lie under the faces, one column of 20 a spell.
constexpr int spell_icon_width = 20;
constexpr int spell_icon_height = 16;
constexpr int spell_icon_row = 32;

constexpr int bar_max_length = 32;
constexpr int hurt_face_frames = 30;
constexpr int hurt_sound_female = 27;
constexpr int hurt_sound_male = 26;

// Bar pieces in wall kit 2.
constexpr int bar_background_x = 301, bar_background_y = 91;
constexpr int bar_background_width = 13, bar_background_height = 34;
constexpr int hp_strip_x = 314, hp_strip_y = 143;
constexpr int magic_strip_x = 314, magic_strip_y = 92;
constexpr int bar_width = 5;
constexpr int bar_top = 143;
constexpr int bar_bottom_end = 176;  // one below the bars' bottom row

constexpr int damage_number_dx = 4;
constexpr int damage_number_y = 166;
constexpr int damage_number_colour = 31;
constexpr int no_background = -1;
constexpr int sheet_page = 0;  // the window the sheets are read through

constexpr int last_expression = 8;

bool selects(int selector, int hero) { return selector == all_heroes || selector == hero; }

// A face column that lies on the sheet: face_x comes back from save games
// unchecked, and a wild one would show pixels from the neighbouring window.
bool is_face_column(int x) {
  return x >= 0 && x <= last_expression * face_column_width && x % face_column_width == 0;
}

void draw_face(int hero, int x) {
  records::Hero& h = party[size_t(hero)];
  lib::ems_map_or_exit(h.portrait_slot, sheet_page);
  lib::ems_copy_rect(sheet_page, x, 0, face_width, face_height, background_buffer, panel_face_x[size_t(hero)],
                     panel_face_y);
  h.face_x = int16_t(x);
}

void draw_bar(int x, int length, int strip_x, int strip_y) {
  lib::copy_rect(wall_kit_2_buffer, strip_x, strip_y, bar_width, length, background_buffer, x,
                 bar_bottom_end - length);
}

// Every dead hero passes the blow on to the next; when all are dead it lands
// on the one first named.
uint8_t hero_taking_blow(uint8_t hero) {
  for (int k = 0; k < records::party_size && party[hero].hit_points == 0; ++k)
    hero = uint8_t((hero + 1) % records::party_size);
  return hero;
}

}  // namespace

int bar_length(int16_t value, int16_t maximum) {
  // A maximum of 0 would divide by zero; the length it ends in is the minimum.
  if (maximum == 0) return 1;
  const float quotient = float(maximum) / 100.0f;
  const float percent = float(value) / quotient;
  const int length = int(percent) / 3;
  return std::clamp(length, 1, bar_max_length);
}

void draw_party_bars() {
  for (size_t i = 0; i < party.size(); ++i) {
    const records::Hero& h = party[i];
    lib::copy_rect(wall_kit_2_buffer, bar_background_x, bar_background_y, bar_background_width,
                   bar_background_height, background_buffer, hp_bar_x[i] - 1, bar_top);
    draw_bar(hp_bar_x[i], bar_length(h.hit_points, h.hit_points_max), hp_strip_x, hp_strip_y);
    draw_bar(magic_bar_x[i], bar_length(h.magic, h.magic_max), magic_strip_x, magic_strip_y);
  }
}

void set_face(int selector, int expression, int keep) {
  for (int hero = records::party_size - 1; hero >= 0; --hero) {
    if (!selects(selector, hero)) continue;
    int x = expression * face_column_width;
    if (keep == 1) x = is_face_column(party[size_t(hero)].face_x) ? party[size_t(hero)].face_x
                                                                  : face_normal * face_column_width;
    draw_face(hero, x);
  }
}

void set_face_for(int selector, int expression, int frames) {
  for (int hero = records::party_size - 1; hero >= 0; --hero) {
    records::Hero& h = party[size_t(hero)];
    if (!selects(selector, hero) || h.hit_points <= 0) continue;
    draw_face(hero, expression * face_column_width);
    h.face_timer = int16_t(frames);
  }
}

void draw_spell_icons() {
  lib::ems_map_or_exit(party[0].portrait_slot, sheet_page);
  for (size_t i = 0; i < party.size(); ++i)
    lib::ems_copy_rect(sheet_page, ready_spell(party[i]) * spell_icon_width, spell_icon_row, spell_icon_width,
                       spell_icon_height, background_buffer, spell_icon_x[i], spell_icon_y);
}

void damage_hero(uint8_t hero, int16_t damage) {
  if (hero >= records::party_size) return;  // no such hero: nobody to hurt
  hero = hero_taking_blow(hero);
  records::Hero& h = party[hero];
  // The hurt cry does not cut a sound that is already playing.
  if (lib::sb_playing.load() == 0) play_sound_slot(uint8_t(h.sex == 0 ? hurt_sound_female : hurt_sound_male));
  // Wide arithmetic: a large or negative blow from an event cannot wrap.
  h.hit_points = int16_t(std::clamp<int32_t>(int32_t(h.hit_points) - damage, INT16_MIN, INT16_MAX));
  set_face(hero, face_hurt, 0);
  h.face_timer = hurt_face_frames;
  lib::draw_number(background_buffer, damage, panel_face_x[hero] + damage_number_dx, damage_number_y,
                   damage_number_colour, no_background);
  if (h.hit_points <= 0) {
    h.hit_points = 0;
    h.magic = 0;
    set_face(hero, face_dead, 0);
    h.face_timer = 0;
  }
  draw_party_bars();
}

}  // namespace game
