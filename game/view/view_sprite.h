// Pastes one rectangle of the view sprite table into the back buffer.
#pragma once
#include <cstdint>

#include "game/view/view_sprite_table.h"

namespace game {

// Copies entry n from its wall kit into screen buffer 5, row by row,
// leaving the pixel beneath wherever the kit has colour 0. Numbers past the
// table paste nothing.
void draw_view_sprite(uint8_t n);

// The same for any rectangle of that form (tests try the segment's end).
void paste_view_rect(const ViewSprite& s);

}  // namespace game
