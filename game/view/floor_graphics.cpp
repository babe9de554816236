#include "game/view/floor_graphics.h"

#include "game/party/party_panel.h"
#include "game/world/position.h"
#include "lib/ems_store.h"
#include "lib/pictures.h"
#include "lib/video.h"

namespace game {

void load_floor_kit(uint8_t mode) {
  if (mode == 0) return;
  if (mode == 1 || mode >= 3)
    lib::load_mcp_picture(picture_scratch_buffer, wall_kit_1_buffer, wall_kit_stem(1, current_floor).c_str(), 1);
  if (mode >= 2)
    lib::load_mcp_picture(picture_scratch_buffer, wall_kit_2_buffer, wall_kit_stem(2, current_floor).c_str(), 0);
  if (mode >= 3) lib::apply_palette();
}

void load_floor_background() {
  const FloorPictureSet& set = floor_picture_set(current_floor);
  lib::load_mcp_picture(picture_scratch_buffer, background_buffer, set.background, 0);
  lib::ems_load_file(floor_overlay_slot, 0, set.overlay_bank);
  // The new background has no panel on it yet: every hero keeps the face he showed.
  set_face(all_heroes, face_normal, 1);
  draw_spell_icons();
  draw_party_bars();
}

void load_monster_sheet() { lib::load_raw_picture(monster_sheet_buffer, monster_sheet_file(current_floor)); }

}  // namespace game
