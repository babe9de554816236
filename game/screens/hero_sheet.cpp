#include "game/screens/hero_sheet.h"

#include <algorithm>
#include <optional>
#include <string>

#include "game/commands/player_commands.h"
#include "game/party/backpack.h"
#include "game/party/conditions.h"
#include "game/party/item_use.h"
#include "game/party/items.h"
#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/party/spell_table.h"
#include "game/state.h"
#include "game/view/floor_graphics.h"
#include "lib/ems_store.h"
#include "lib/font_text.h"
#include "lib/music.h"
#include "lib/pictures.h"
#include "lib/pointer.h"
#include "lib/video.h"

namespace game {
namespace {

using records::Hero;

constexpr lib::ScreenBufferId back_buffer = 5;
constexpr int left_button = 1, right_button = 2;
constexpr int no_background = -1;
constexpr int dark = 0, bright = 255, highlight = 31, cost_colour = 65;
constexpr int any_kind = 0;
constexpr int last_slot_item = 255;  // Hero.equipment holds bytes

using namespace sheet_layout;

constexpr int sheet_face_x = face_sheet * face_column_width;
constexpr int face_width = 31, face_height = 32;
constexpr int bar_source_y = 195;
constexpr int food_bar_source_x = 217, water_bar_source_x = 269;
constexpr int arrow_source_x = 0, arrow_source_y = 190, arrow_width = 11, arrow_height = 10;

struct Sheet {
  uint8_t hero;
  int page;
};

// What the sheet does after a click: draw the next frame, copy the
// portrait first, load the page picture first, or close.
enum class Next { frame, portrait, page, close };

void decode_page(int page) {
  lib::load_mcb_picture(picture_scratch_buffer, page == sheet_equipment_page ? "NBOX3.MCB" : "NBOX5.MCB");
  lib::decode_rle_rect(picture_scratch_buffer, background_buffer, lib::picture_pixels, lib::picture_width, 0, 0);
}

void copy_portrait(const Hero& h) {
  lib::ems_map_or_exit(h.portrait_slot, 0);
  lib::ems_copy_rect(0, sheet_face_x, 0, face_width, face_height, background_buffer, portrait_x, portrait_y);
}

void draw_text(std::string_view text, int x, int y, int colour) {
  lib::draw_text(back_buffer, std::string(text).c_str(), x, y, colour, no_background);
}

void draw_spell_page(const Hero& h) {
  lib::draw_number(back_buffer, h.selected_spell, spell_number_x, spell_number_y, highlight, no_background);
  const int spell = ready_spell(h);
  draw_text(spell_name(spell), spell_text_x, spell_name_y, dark);
  lib::draw_number(back_buffer, spell_cost(spell), spell_text_x, spell_cost_y, cost_colour, no_background);
}

void draw_equipment(const Hero& h) {
  for (size_t s = 0; s < equipment_slot_positions.size(); ++s)
    if (const int item = h.equipment[s]; item > 0)
      draw_item_icon(item_icon(item), back_buffer, equipment_slot_positions[s].icon_x,
                     equipment_slot_positions[s].icon_y);
}

// A bar as wide as half the amount, at least a pixel, with the amount above.
void draw_supply(uint8_t amount, int bar_source_x, int bar_y, int number_y) {
  lib::copy_rect(wall_kit_2_buffer, bar_source_x, bar_source_y, std::max(amount / 2, 1), supply_bar_height,
                 back_buffer, supply_x, bar_y);
  lib::draw_number(back_buffer, amount, supply_x, number_y, dark, no_background);
}

void draw_values(const Hero& h) {
  const int32_t values[] = {h.attack,     h.armour,         h.level, h.experience,
                            h.hit_points, h.hit_points_max, h.magic, h.magic_max};
  for (size_t i = 0; i < value_rows.size(); ++i)
    lib::draw_number_right(back_buffer, values[i], values_right_x, value_rows[i], dark, no_background);
}

void draw_condition(uint16_t counter, const char* label, int x) {
  if (counter == 0) return;
  draw_text(label, x, condition_label_y, dark);
  lib::draw_number(back_buffer, counter, x, condition_count_y, bright, no_background);
}

// Under the view: a scroll's spell, a ranged weapon's shots.
std::string hand_text() {
  if (!is_item_number(hand_item)) return "";
  const Item& it = item_table[size_t(hand_item)];
  if (it.kind == records::ITEM_SPELL_SCROLL) return std::string(spell_name(it.value));
  if (it.kind >= records::ITEM_RANGED_FIRST) return std::to_string(it.value) + " SCHUSS";
  return "";
}

// The clamped place is also where a click counts.
void draw_pointer() {
  lib::pointer_read();
  lib::pointer_y = std::min<int16_t>(lib::pointer_y, sheet_pointer_max_y);
  lib::pointer_x = std::min<int16_t>(lib::pointer_x, sheet_pointer_max_x);
  if (hand_item_icon == 0) {
    lib::copy_rect_transparent(wall_kit_2_buffer, arrow_source_x, arrow_source_y, arrow_width, arrow_height,
                               back_buffer, lib::pointer_x, lib::pointer_y);
    return;
  }
  draw_hand_icon(lib::pointer_x, lib::pointer_y);
  if (const std::string text = hand_text(); !text.empty()) draw_text(text, status_x, hand_text_y, highlight);
}

void draw_status_line() {
  if (status_message.frames == 0) return;
  --status_message.frames;
  lib::draw_text(back_buffer, status_message.text.data(), status_x, status_y, highlight, no_background);
}

void draw_frame(const Sheet& s) {
  const Hero& h = party[s.hero];
  lib::copy_buffer(background_buffer, back_buffer);
  const std::string name(hero_name(h));
  draw_text(name, name_x + 1, name_y + 1, dark);
  draw_text(name, name_x, name_y, bright);
  if (s.page == sheet_spell_page) draw_spell_page(h);
  draw_equipment(h);
  draw_backpack_strip();
  draw_supply(h.food, food_bar_source_x, food_bar_y, food_number_y);
  draw_supply(h.water, water_bar_source_x, water_bar_y, water_number_y);
  draw_values(h);
  draw_condition(h.poison, "VERGIFTET", poison_x);
  draw_condition(h.illness, "KRANK", illness_x);
  draw_pointer();
  draw_status_line();
  lib::keep_song_looping();
  lib::show_buffer(back_buffer);
}

void wait_for_release() {
  while (lib::pointer_buttons() != 0) {
  }
}

// Shown on the screen while the button is held: the next frame comes only
// after the release.
void show_pressed_button() {
  lib::load_mcb_picture(picture_scratch_buffer, "NBOX6.MCB");
  lib::decode_rle_rect(picture_scratch_buffer, lib::BUFFER_SCREEN, lib::picture_pixels, lib::picture_width,
                       pressed_button_x, pressed_button_y);
  draw_spell_icons();
}

// Once a spell is chosen, the buttons never go back to entry 0; the next
// one stops at the first empty entry.
void next_spell(Hero& h) {
  if (h.selected_spell >= last_spell || h.spells[h.selected_spell + 1u] == 0) return;
  ++h.selected_spell;
  show_pressed_button();
}

void previous_spell(Hero& h) {
  if (h.selected_spell <= 1) return;
  --h.selected_spell;
  show_pressed_button();
}

// The spell area's clicks; nothing for a click between the spell page's
// buttons, which the later zones then test.
std::optional<Next> click_spell_area(Sheet& s, int x) {
  Hero& h = party[s.hero];
  Next next = Next::frame;
  if (s.page == sheet_equipment_page) {
    s.page = sheet_spell_page;
    next = Next::page;
  } else if (x >= next_spell_x0 && x <= next_spell_x1) {
    next_spell(h);
  } else if (x >= previous_spell_x) {
    previous_spell(h);
  } else {
    return std::nullopt;
  }
  wait_for_release();
  return next;
}

Next click_below_slots(Sheet& s, int x, int y) {
  if (y >= strip_click_y && x <= strip_click_last_x) {
    // Reads the button of the click that opened the sheet: the sheet does
    // not read the press record.
    backpack_click();
    wait_for_release();
    return Next::frame;
  }
  for (uint8_t k = 0; k < records::party_size; ++k)
    if (hero_zones[k].contains(x, y)) {
      s.hero = k;
      return Next::portrait;
    }
  return Next::frame;
}

Next left_click(Sheet& s, int x, int y) {
  if (portrait_zone.contains(x, y)) {
    use_item_on_hero(s.hero);
    return Next::portrait;
  }
  if (x >= spell_area_x && y <= spell_area_last_y)
    if (const std::optional<Next> next = click_spell_area(s, x)) return *next;
  if (x >= close_x && y >= close_y) return Next::close;
  if (const int slot = equipment_slot_at(x, y); slot >= 0) {
    click_equipment_slot(s.hero, slot);
    wait_for_release();
    return Next::frame;
  }
  return click_below_slots(s, x, y);
}

Next take_click(Sheet& s) {
  const int buttons = lib::pointer_buttons();
  // Both buttons down count as the right one.
  if (buttons & right_button) return Next::close;
  if (buttons & left_button) return left_click(s, lib::pointer_x, lib::pointer_y);
  return Next::frame;
}

}  // namespace

int equipment_slot_at(int x, int y) {
  for (int s = int(equipment_slot_positions.size()) - 1; s >= 0; --s)
    if (equipment_slot_positions[size_t(s)].contains(x, y)) return s;
  return -1;
}

bool slot_admits(int slot, int item) {
  if (!is_item_number(item) || item > last_slot_item) return false;
  const int16_t kind = equipment_slot_positions[size_t(slot)].kind;
  return kind == any_kind || item_table[size_t(item)].kind == kind;
}

// The hand is empty by its item number: a held item whose icon is 0 is
// still held and never overwritten.
void click_equipment_slot(int hero, int slot) {
  Hero& h = party[size_t(hero)];
  uint8_t& entry = h.equipment[size_t(slot)];
  const int held = hand_item;
  if (held == 0) {
    if (entry == 0) return;
    const int taken = entry;
    entry = 0;
    take_into_hand(taken, sheet_item_frames);
  } else {
    if (!slot_admits(slot, held)) return;
    const int taken = entry;
    entry = uint8_t(held);
    if (taken != 0) {
      take_into_hand(taken, sheet_item_frames);
    } else {
      hand_item = 0;
      hand_item_icon = 0;
    }
  }
  update_hero_values(hero);
}

void show_hero_sheet(int hero) {
  const uint8_t chosen = uint8_t(hero);
  if (chosen >= records::party_size) return;
  in_hero_sheet = 1;
  Sheet s{chosen, sheet_equipment_page};
  Next next = Next::page;
  while (next != Next::close) {
    if (next == Next::page) decode_page(s.page);
    if (next == Next::page || next == Next::portrait) copy_portrait(party[s.hero]);
    draw_frame(s);
    next = take_click(s);
  }
  load_floor_background();
  in_hero_sheet = 0;
  settle_clicks_after_screen();
}

}  // namespace game
