#include "game/view/view_sprite.h"

#include "game/view/view_sprite_table.h"
#include "lib/video.h"

namespace game {

void draw_view_sprite(uint8_t n) {
  if (n >= view_sprite_count) return;
  const ViewSprite& s = view_sprites[n];
  lib::select_source(s.source_buffer);
  lib::select_target(5);
  const uint8_t* src = lib::surface_base(lib::source_seg);
  uint8_t* dst = lib::surface_base(lib::target_seg);
  uint16_t src_row = s.source_offset;
  uint16_t dst_row = s.dest_offset;
  // Offsets are 16 bits like the surfaces: a rectangle that ran past the end
  // would wrap inside its segment, never out of it.
  for (int row = 0; row < s.height; ++row) {
    for (uint16_t col = 0; col < s.width; ++col) {
      uint8_t colour = src[uint16_t(src_row + col)];
      if (colour != 0) dst[uint16_t(dst_row + col)] = colour;
    }
    src_row = uint16_t(src_row + 320);
    dst_row = uint16_t(dst_row + 320);
  }
}

}  // namespace game
