#include "game/view/view_sprite.h"

#include "game/view/view_sprite_table.h"
#include "lib/video.h"
#include "platform/memory.h"

namespace game {

void draw_view_sprite(uint8_t n) {
  if (n < view_sprite_count) paste_view_rect(view_sprites[n]);
}

void paste_view_rect(const ViewSprite& s) {
  lib::select_source(s.source_buffer);
  lib::select_target(5);
  const uint8_t* src = lib::surface_base(lib::source_seg);
  uint8_t* dst = lib::surface_base(lib::target_seg);
  uint16_t src_row = s.source_offset;
  uint16_t dst_row = s.dest_offset;
  const uint16_t width = s.width;
  namespace mem = platform::mem;
  // The whole rectangle at once when it crosses no segment's end.
  const uint32_t extent = s.height == 0 ? 0 : uint32_t(s.height - 1) * 320 + width;
  if (mem::rows_stay_inside(src_row, 320, width, s.height) && mem::rows_stay_inside(dst_row, 320, width, s.height) &&
      mem::apart(src + src_row, dst + dst_row, extent)) {
    mem::put_rows(dst + dst_row, 320, src + src_row, 320, width, s.height, true);
    return;
  }
  for (int row = 0; row < s.height; ++row) {
    if (mem::stays_inside(src_row, width) && mem::stays_inside(dst_row, width) &&
        mem::apart(src + src_row, dst + dst_row, width)) {
      mem::put_span(dst + dst_row, src + src_row, width, true);
    } else {
      // Offsets are 16 bits like the surfaces: a row that runs past the end
      // wraps inside its segment, never out of it.
      for (uint16_t col = 0; col < width; ++col) {
        uint8_t colour = src[uint16_t(src_row + col)];
        if (colour != 0) dst[uint16_t(dst_row + col)] = colour;
      }
    }
    src_row = uint16_t(src_row + 320);
    dst_row = uint16_t(dst_row + 320);
  }
}

}  // namespace game
