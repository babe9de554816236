// Checks of the table, at compile time: the view pastes without clipping,
// so every rectangle must lie inside its picture and its destination inside
// the view window.
#include "game/view/view_sprite_table.h"

namespace game {
namespace {

constexpr bool source_inside_picture(const ViewSprite& s) {
  return sprite_x(s.source_offset) + s.width <= 320 && sprite_y(s.source_offset) + s.height <= 200;
}

constexpr bool destination_inside_window(const ViewSprite& s) {
  int x = sprite_x(s.dest_offset), y = sprite_y(s.dest_offset);
  return x >= view_window_left && x + s.width - 1 <= view_window_right && y >= view_window_top &&
         y + s.height - 1 <= view_window_bottom;
}

constexpr bool table_is_sound() {
  int drawn = 0;
  for (const auto& s : view_sprites) {
    if (s.source_buffer == 0) {
      if (s.width != 0 || s.height != 0) return false;
      continue;
    }
    ++drawn;
    if (s.source_buffer > 2 || s.width == 0 || s.height == 0) return false;
    if (!source_inside_picture(s) || !destination_inside_window(s)) return false;
  }
  return drawn == 233;
}

static_assert(table_is_sound(), "a view sprite leaves its picture or the view window");

}  // namespace
}  // namespace game
