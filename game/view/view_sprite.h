// Pastes one rectangle of the view sprite table into the back buffer.
#pragma once
#include <cstdint>

namespace game {

// Copies entry n from its wall kit into screen buffer 5, row by row,
// leaving the pixel beneath wherever the kit has colour 0. Numbers past the
// table paste nothing.
void draw_view_sprite(uint8_t n);

}  // namespace game
