#include "game/party/item_use.h"

#include <algorithm>
#include <array>
#include <span>

#include "game/party/backpack.h"
#include "game/party/items.h"
#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/party/spell_effects.h"
#include "game/screens/picture_screens.h"
#include "game/sound_effects.h"
#include "game/state.h"
#include "game/view/dungeon_view.h"
#include "game/view/floor_graphics.h"
#include "game/view/screen_wipes.h"
#include "game/view/view_slots.h"
#include "game/world/floor_map.h"
#include "game/world/monsters.h"
#include "game/world/position.h"
#include "game/world/world_tick.h"
#include "lib/music.h"
#include "lib/pictures.h"
#include "lib/pointer.h"
#include "lib/random.h"
#include "lib/video.h"

namespace game {

uint8_t in_hero_sheet = 0;

namespace {

using records::Hero;

constexpr int full = 100;
constexpr int drink_water = 60;
constexpr int extra_roll = 6;  // food and drink give 0 to 5 more
constexpr int last_spell = 15;
constexpr int teleport_sound = 3;  // "N3.REV"
constexpr int teleport_pause_ms = 200;
constexpr int bomb_sound = 30;
constexpr lib::ScreenBufferId explosion_buffer = 1, back_buffer = 5;

void empty_hand() {
  hand_item = 0;
  hand_item_icon = 0;
}

void leave_empty_flask(Item& it) {
  it.icon = empty_flask_icon;
  it.name_index = empty_flask_name;
  it.kind = records::ITEM_EMPTY;
  hand_item_icon = empty_flask_icon;
}

uint8_t filled_up(int now, int more) { return uint8_t(std::clamp(now + more, 0, full)); }

void drink(Hero& h, Item& it) {
  h.water = filled_up(h.water, drink_water + lib::random_below(extra_roll));
  hand_item_icon = int16_t(hand_item_icon + 1);
  if (hand_item_icon > last_drink_icon) leave_empty_flask(it);
  else it.icon = hand_item_icon;
}

void eat(Hero& h, const Item& it) {
  h.food = filled_up(h.food, it.value + lib::random_below(extra_roll));
  empty_hand();
}

void cure_illness(Hero& h, Item& it) {
  if (h.illness == 0) {
    set_status_message("ICH BIN NICHT KRANK", item_message_frames);
    return;
  }
  h.illness = 0;
  leave_empty_flask(it);
}

// Entry 0 is never looked at, so a scroll of spell 0 counts as known while
// an entry is free.
void learn_spell(Hero& h, const Item& it) {
  const int spell = it.value;
  if (spell < 0 || spell > last_spell) return;
  const auto entries = std::span(h.spells).subspan(1, last_spell);
  if (std::find(entries.begin(), entries.end(), spell) != entries.end()) {
    set_status_message("DENN KENNE ICH SCHON !", item_message_frames);
    return;
  }
  auto free = std::find(entries.begin(), entries.end(), 0);
  if (free == entries.end()) return;
  *free = uint8_t(spell);
  empty_hand();
}

void teleport(const Item& it) {
  // A target off the floor's inside would put the party in the border.
  if (!is_interior_cell(it.value)) return;
  const int16_t target = it.value;
  empty_hand();
  play_swap_sound(teleport_sound);
  party_cell = target;
  spell_effect(effect_sparkle);
  screen_wipe(wipe_pixel_doubling);
  lib::delay_ms(teleport_pause_ms);
}

void open_locked_door() {
  const int cell = view_slots.cells[ahead_slot];
  const bool locked = is_cell_on_floor(cell) && (floor_map[size_t(cell)] == cell_type::door_locked ||
                                                 floor_map[size_t(cell)] == cell_type::door2_locked);
  if (!locked) {
    set_status_message("FUNKTIONIERT HIER NICHT !!", refusal_message_frames);
    return;
  }
  empty_hand();
  spell_effect(effect_sparkle_again);
  floor_map[size_t(cell)] = cell_type::plain_floor;
  spell_effect(effect_sparkle_again);
}

void show_explosion_frame(const ExplosionFrame& f) {
  world_tick();
  lib::load_raw_picture(explosion_buffer, explosion_picture_file);
  for (const ExplosionPiece& p : std::span(f.pieces).first(size_t(f.piece_count))) {
    lib::copy_rect_transparent(explosion_buffer, p.sx, p.sy, p.w, p.h, back_buffer, p.dx, p.dy);
  }
  lib::show_buffer(back_buffer);
  load_floor_kit(1);
}

// The blast passes walls and doors and gives no experience.
void explode_bomb(Item& it) {
  party_hit_splash = 1;
  play_sound_slot(bomb_sound);
  for (const ExplosionFrame& f : explosion_frames) {
    show_explosion_frame(f);
    if (f.kill_slot >= 0) kill_monster(view_slots.cells[size_t(f.kill_slot)]);
  }
  // A bomb without charges from the file is used up all the same.
  if (it.value <= 1) empty_hand();
  else it.value = int16_t(it.value - 1);
}

bool acts_on_the_world(int kind) {
  return kind == records::ITEM_TELEPORT_STONE || kind == records::ITEM_DOOR_TOOL || kind == records::ITEM_BOMB;
}

// False for a kind without a rule.
bool apply_item(Hero& h, Item& it) {
  if (in_hero_sheet == 1 && acts_on_the_world(it.kind)) {
    set_status_message("HIER NICHT BENUTZBAR !", refusal_message_frames);
    return true;
  }
  switch (it.kind) {
    case records::ITEM_ANTIDOTE:
      h.poison = 0;
      leave_empty_flask(it);
      return true;
    case records::ITEM_MAGIC_POTION:
      h.magic = h.magic_max;
      leave_empty_flask(it);
      return true;
    case records::ITEM_HEALING_POTION:
      h.hit_points = h.hit_points_max;
      leave_empty_flask(it);
      return true;
    case records::ITEM_ILLNESS_CURE: cure_illness(h, it); return true;
    case records::ITEM_FOOD: eat(h, it); return true;
    case records::ITEM_DRINK: drink(h, it); return true;
    case records::ITEM_SPELL_SCROLL: learn_spell(h, it); return true;
    case records::ITEM_PICTURE: show_portrait_picture(it.value); return true;
    case records::ITEM_TELEPORT_STONE: teleport(it); return true;
    case records::ITEM_DOOR_TOOL: open_locked_door(); return true;
    case records::ITEM_BOMB: explode_bomb(it); return true;
    default: return false;
  }
}

}  // namespace

void use_item_on_hero(int hero) {
  Hero& h = party[size_t(hero)];
  if (is_item_number(hand_item) && h.hit_points != 0) {
    if (apply_item(h, item_table[size_t(hand_item)]) && h.poison == 0 && h.illness == 0)
      set_face_for(hero, face_pleased, pleased_face_frames);
  }
  while (lib::pointer_buttons() != 0) {
  }
  draw_party_bars();
}

}  // namespace game
