#include "game/party/spells.h"

#include <algorithm>
#include <string>

#include "game/party/party.h"
#include "game/party/party_panel.h"
#include "game/party/spell_effects.h"
#include "game/party/spell_screens.h"
#include "game/party/spell_table.h"
#include "game/state.h"
#include "game/world/cell_types.h"
#include "game/world/doors.h"
#include "game/world/missiles.h"
#include "game/world/position.h"
#include "lib/ems_store.h"
#include "lib/random.h"

namespace game {
namespace {

using records::Hero;

constexpr int launch_flag = 1;
constexpr int effect_page = 0;

bool is_living(const Hero& h) { return h.hit_points > 0; }

void please(int hero) {
  set_face(hero, face_pleased, 0);
  party[size_t(hero)].face_timer = pleased_spell_frames;
}

// Each living hero the rule picks, pleased afterwards.
template <typename Rule>
void for_living_heroes(Rule rule) {
  for (int i = 0; i < records::party_size; ++i) {
    Hero& h = party[size_t(i)];
    if (is_living(h) && rule(h)) please(i);
  }
}

// Never above the maximum, so a hero above it comes down to it.
void heal(int factor) {
  const int amount = (heal_base + lib::random_below(heal_spread)) * factor;
  for_living_heroes([amount](Hero& h) {
    h.hit_points = clamp_to_int16(std::min<int64_t>(int64_t(h.hit_points) + amount, h.hit_points_max));
    return true;
  });
}

void cure(uint16_t Hero::*condition) {
  for_living_heroes([condition](Hero& h) {
    if (h.*condition == 0) return false;
    h.*condition = 0;
    return true;
  });
}

// Ten hit points even above a lower maximum; the magic stays spent.
void revive() {
  lib::ems_load_file(effect_slot, effect_page, glow_picture_file);
  for (int i = 0; i < records::party_size; ++i) {
    if (party[size_t(i)].hit_points != 0) continue;
    party[size_t(i)].hit_points = revived_hit_points;
    glow_over_portrait(i);
  }
}

// Half-open and locked doors are no doors to the spell.
void move_door() {
  struct DoorTurn {
    CellType type;
    int motion, style;
  };
  static constexpr DoorTurn turns[] = {{cell_type::door_closed, door_opening, door_style_first},
                                       {cell_type::door2_closed, door_opening, door_style_second},
                                       {cell_type::door_open, door_closing, door_style_first},
                                       {cell_type::door2_open, door_closing, door_style_second}};
  for (int slot : door_spell_slots)
    for (const DoorTurn& t : turns)
      if (view_slots.types[size_t(slot)] == t.type) {
        start_door_animation(view_slots.cells[size_t(slot)], t.motion, t.style);
        return;
      }
}

void apply_spell(int spell, int hero, const std::string& line) {
  switch (spell) {
    case SPELL_POISON_BALL: case SPELL_FROST_BALL: case SPELL_FIRE_BALL:
    case SPELL_FIRE_TRAIL: case SPELL_LIGHT_SWARM: case SPELL_HAMMER_BALL:
      launch_missile(party_cell, party_facing, launch_flag, spell_missile_range, spell, 0);
      break;
    case SPELL_HEAL_WOUNDS: heal(1); break;
    case SPELL_HEAL_INJURY: heal(strong_heal_factor); break;
    case SPELL_REVIVE: revive(); break;
    case SPELL_TELEPORT: teleport_dialog(party[size_t(hero)], line); break;
    case SPELL_CURE_ILLNESS: cure(&Hero::illness); break;
    case SPELL_MOVE_DOOR: move_door(); break;
    case SPELL_MAGIC_SIGHT: magic_sight(); break;
    case SPELL_CURE_POISON: cure(&Hero::poison); break;
    case SPELL_FOOD:
      for_living_heroes([](Hero& h) {
        h.food = food_spell_food;
        return true;
      });
      break;
    default: break;
  }
}

// name + " ZAUBERT " + the spell's name; the status line keeps 78 bytes of it.
std::string cast_line(int hero, int spell) {
  return std::string(hero_name(party[size_t(hero)])) + " ZAUBERT " + std::string(spell_name(spell));
}

}  // namespace

void cast_spell(int hero) {
  if (hero < 0 || hero >= records::party_size) return;
  Hero& h = party[size_t(hero)];
  const int spell = ready_spell(h);
  if (h.selected_spell == 0) {
    set_status_message("KEIN ZAUBER PARAT", spell_message_frames);
  } else if (h.magic < spell_cost(spell)) {
    set_status_message("ZU WENIG MAGISCHE ENERGIE", spell_message_frames);
  } else {
    h.magic = int16_t(h.magic - spell_cost(spell));
    const std::string line = cast_line(hero, spell);
    set_status_message(line, spell_message_frames);
    apply_spell(spell, hero, line);
  }
  draw_party_bars();
}

}  // namespace game
