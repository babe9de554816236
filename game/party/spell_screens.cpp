#include "game/party/spell_screens.h"

#include <string>

#include "game/party/spell_effects.h"
#include "game/party/spells.h"
#include "game/saves/save_games.h"
#include "game/state.h"
#include "game/view/floor_graphics.h"
#include "game/view/view_slots.h"
#include "game/world/floor_change.h"
#include "game/world/floor_map.h"
#include "game/world/position.h"
#include "game/world/world_tick.h"
#include "lib/font_text.h"
#include "lib/pictures.h"
#include "lib/pointer.h"
#include "lib/video.h"

namespace game {
namespace {

constexpr lib::ScreenBufferId screen = lib::BUFFER_SCREEN;
constexpr lib::ScreenBufferId back_buffer = 5;
constexpr int number_colour = 0, no_background = -1;
constexpr int right_button = 2;
constexpr int sight_frame_x = 10, sight_frame_y = 10;
constexpr int sight_text_x = 5, sight_text_y = 134, sight_text_colour = 7;

void decode_onto_screen(const char* picture, int x, int y) {
  lib::load_mcb_picture(picture_scratch_buffer, picture);
  lib::decode_rle_rect(picture_scratch_buffer, screen, lib::picture_pixels, lib::picture_width, x, y);
}

void draw_teleport_dialog(const records::Hero& h) {
  decode_onto_screen("NBOX7.MCB", 0, 0);
  lib::draw_number_right(screen, party_cell, teleport_numbers_here_x, teleport_cell_y, number_colour, no_background);
  lib::draw_number_right(screen, current_floor + 1, teleport_numbers_here_x, teleport_floor_y, number_colour,
                         no_background);
  lib::draw_number_right(screen, h.mark_cell, teleport_numbers_mark_x, teleport_cell_y, number_colour, no_background);
  lib::draw_number_right(screen, h.mark_floor + 1, teleport_numbers_mark_x, teleport_floor_y, number_colour,
                         no_background);
}

void set_mark(records::Hero& h) {
  h.mark_floor = uint8_t(current_floor);
  h.mark_cell = party_cell;
  h.mark_bank0 = slot_bank_numbers[0];
  h.mark_bank1 = slot_bank_numbers[1];
}

// A floor number of the change is taken as it is, also the current floor's,
// which is then loaded again.
void jump_to_mark(const records::Hero& h) {
  spell_effect(effect_sparkle);
  slot_bank_numbers[0] = h.mark_bank0;
  slot_bank_numbers[1] = h.mark_bank1;
  reload_scenery_banks();
  party_cell = h.mark_cell;
  change_floor(h.mark_floor);
  spell_effect(effect_sparkle);
}

bool can_jump_to(const records::Hero& h) { return is_floor_number(h.mark_floor) && is_interior_cell(h.mark_cell); }

void append_to_line(std::string_view line, std::string_view what) {
  set_status_message(std::string(line) + std::string(what), spell_message_frames);
}

void draw_tile(int tile_x, int x, int y) {
  lib::copy_rect(wall_kit_2_buffer, tile_x, tile_row_y, sight_tile, sight_tile, screen, x, y);
}

void draw_sight_map() {
  for (int slot = 0; slot < sight_map_slots; ++slot) {
    const int x = sight_map_x + sight_tile * (slot % sight_map_columns);
    const int y = sight_map_y + sight_tile * (slot / sight_map_columns);
    const CellType t = view_slots.types[size_t(slot)];
    draw_tile(t < cell_type::plain_wall ? floor_tile_x : wall_tile_x, x, y);
    if (t == cell_type::illusory_wall) draw_tile(illusory_tile_x, x, y);
    if (view_slots.monsters[size_t(slot)] > 0) draw_tile(monster_tile_x, x, y);
    if (slot == party_slot) draw_tile(party_tile_x, x, y);
  }
}

}  // namespace

void teleport_dialog(records::Hero& caster, std::string_view line) {
  draw_teleport_dialog(caster);
  for (;;) {
    lib::pointer_show();
    const int buttons = lib::wait_for_click();
    lib::pointer_hide();
    if (buttons & right_button) {
      append_to_line(line, " NICHT");
      return;
    }
    const int x = lib::pointer_x, y = lib::pointer_y;
    if (y >= teleport_zone_end_y || x >= teleport_zone_end_x) continue;
    if (x < teleport_jump_x) {
      set_mark(caster);
      append_to_line(line, " SETZEN");
    } else if (can_jump_to(caster)) {
      jump_to_mark(caster);
    } else {
      // A damaged record would carry the party into a wall or off the floors.
      append_to_line(line, " NICHT");
    }
    return;
  }
}

// The world tick runs with the wall ahead lifted: whatever moves on it may
// pass that cell or stop in it before the wall comes back.
void magic_sight() {
  const int ahead = view_slots.cells[ahead_slot];
  const CellType kept = floor_map[size_t(ahead)];
  floor_map[size_t(ahead)] = cell_type::plain_floor;
  world_tick();
  lib::show_buffer(back_buffer);
  decode_onto_screen("NBOX8.MCB", sight_frame_x, sight_frame_y);
  floor_map[size_t(ahead)] = kept;
  compute_view_slots();
  draw_sight_map();
  lib::draw_text_slow("UND DIE ZEIT STEHT STILL", sight_text_x, sight_text_y, sight_text_colour, no_background);
  lib::wait_for_click();
}

}  // namespace game
