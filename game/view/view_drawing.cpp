#include "game/view/view_drawing.h"

#include "game/view/monster_view.h"
#include "game/view/view_sprite.h"
#include "lib/ems_store.h"
#include "lib/font_text.h"
#include "lib/video.h"

namespace game {

std::vector<ViewDraw>* view_draw_log = nullptr;

namespace {

constexpr lib::ScreenBufferId view_target = 5;
constexpr lib::ScreenBufferId panel_source = 4;
constexpr lib::ScreenBufferId compass_source = 2;
constexpr int compass_size = 19;
constexpr int compass_source_y = 170;
constexpr int compass_x = 5, compass_y = 22;
constexpr int damage_x = 135, damage_y = 12;
constexpr int damage_colour = 31;
constexpr int no_background = -1;
// The number is drawn with the page of the scenery bank mapped, as the
// view has always done; the map itself changes nothing the number needs.
constexpr int damage_number_slot = 1;

void note(ViewDrawKind kind, int source, int index, int x, int y) {
  if (view_draw_log)
    view_draw_log->push_back({kind, int16_t(source), int16_t(index), int16_t(x), int16_t(y)});
}

}  // namespace

void draw_entry(uint8_t n) {
  note(ViewDrawKind::entry, 0, n, 0, 0);
  draw_view_sprite(n);
}

void draw_bank_sprite(int slot, int sprite, int x, int y) {
  note(ViewDrawKind::bank_sprite, slot, sprite, x, y);
  lib::ems_draw_sprite(slot, 0, sprite, view_target, x, y);
}

void restore_panel_strip(PanelStrip s) {
  note(ViewDrawKind::panel_strip, panel_source, s.w, s.x, s.y);
  lib::copy_rect(panel_source, s.x, s.y, s.w, s.h, view_target, s.x, s.y);
}

void copy_kit_rect(int buffer, int sx, int sy, int w, int h, int dx, int dy) {
  note(ViewDrawKind::kit_copy, buffer, sx, dx, dy);
  lib::copy_rect(lib::ScreenBufferId(buffer), sx, sy, w, h, view_target, dx, dy);
}

void draw_compass(int facing) {
  note(ViewDrawKind::compass, compass_source, facing, compass_x, compass_y);
  lib::copy_rect_transparent(compass_source, (facing - 1) * compass_size, compass_source_y, compass_size,
                             compass_size, view_target, compass_x, compass_y);
}

void draw_damage_number(int16_t number) {
  note(ViewDrawKind::number, 0, number, damage_x, damage_y);
  lib::ems_map_or_exit(damage_number_slot, 0);
  lib::draw_number(view_target, number, damage_x, damage_y, damage_colour, no_background);
}

void monster_step(int slot) {
  note(ViewDrawKind::monster_step, 0, slot, 0, 0);
  draw_slot_monster(uint8_t(slot));
}

void missile_step(int slot) {
  note(ViewDrawKind::missile_step, 0, slot, 0, 0);
  draw_slot_missiles(uint8_t(slot));
}

void distant_shot_step() {
  note(ViewDrawKind::distant_shot, 0, 2, 0, 0);
  decide_distant_shot();
}

}  // namespace game
