// The few kinds of drawing the first-person view does, each one call. They
// all go through here so that a test can watch what the view drew, and in
// which order, without reading pixels back: set view_draw_log and every call
// is appended to it (and still drawn).
#pragma once
#include <cstdint>
#include <vector>

namespace game {

enum class ViewDrawKind : uint8_t {
  entry,         // a view sprite: index = the entry
  bank_sprite,   // source = the EMS slot, index = the sprite, at x, y
  panel_strip,   // buffer 4 copied back over buffer 5: x, y, index = width
  kit_copy,      // an opaque copy from wall kit `source` to x, y; index = source x
  compass,       // index = the facing
  number,        // the damage number: index = the number, at x, y
  monster_step,  // index = the slot (the monster module draws it)
  missile_step,  // index = the slot (the missile module draws them)
  distant_shot,  // the shot decision of the monster four cells ahead
};

struct ViewDraw {
  ViewDrawKind kind{};
  int16_t source = 0;
  int16_t index = 0;
  int16_t x = 0;
  int16_t y = 0;
  bool operator==(const ViewDraw&) const = default;
};

extern std::vector<ViewDraw>* view_draw_log;

struct PanelStrip {
  int16_t x, y, w, h;
};

void draw_entry(uint8_t n);
// Sprite `sprite` of the bank in EMS slot `slot`, transparent, into buffer 5.
void draw_bank_sprite(int slot, int sprite, int x, int y);
// Puts the panel back where a sprite reached past the view window.
void restore_panel_strip(PanelStrip strip);
// A rectangle of a wall kit pasted as it is, colour 0 included.
void copy_kit_rect(int buffer, int sx, int sy, int w, int h, int dx, int dy);
void draw_compass(int facing);
void draw_damage_number(int16_t number);

// The steps that belong to the monster and missile modules, noted in the
// log at their place in the view.
void monster_step(int slot);
void missile_step(int slot);
void distant_shot_step();

}  // namespace game
