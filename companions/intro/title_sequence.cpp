#include "companions/intro/title_sequence.h"

#include "companions/common/pictures.h"
#include "lib/dissolve.h"
#include "lib/music.h"
#include "lib/video.h"
#include "platform/machine.h"

namespace companions::intro {

namespace {

using lib::ScreenBufferId;

constexpr ScreenBufferId logo = 1, black = 2, backdrop = 3, frame = 4, scratch = 5;

struct Strip {
  int sx, sy, w, max_h;  // in buffer 1
  int dx;                // on the screen
  int last_y;            // the row of its last frame
};
constexpr Strip title_strip{0, 0, 320, 40, 0, 65};
constexpr Strip subtitle_strip{0, 155, 100, 16, 135, 131};

// The strip grows out of the bottom edge to its full height and rises one
// row a frame until its top is at last_y.
void rise(const Strip& s, ScreenBufferId under) {
  int h = 1, y = lib::screen_height - 1;
  do {
    lib::copy_buffer(under, frame);
    lib::copy_rect_transparent(logo, s.sx, s.sy, s.w, h, frame, s.dx, y);
    lib::copy_buffer(frame, lib::BUFFER_SCREEN);
    // No pause between frames; a window shows each one.
    platform::machine::show_stage();
    if (h < s.max_h) ++h;
    --y;
  } while (y >= s.last_y);
}

void fade_to_black() {
  lib::fade_out();
  lib::fill_buffer(0, lib::BUFFER_SCREEN);
}

}  // namespace

void show_title_sequence() {
  load_mcp_picture(scratch, logo, "QLV1.MCP", 1);
  lib::apply_palette();
  lib::copy_buffer(logo, lib::BUFFER_SCREEN);
  lib::delay_scaled(1000);
  fade_to_black();

  load_mcp_picture(scratch, logo, "QLV0.MCP", 1);
  lib::fill_buffer(0, black);
  load_mcp_picture(scratch, backdrop, "QLV2.MCP", 0);
  lib::apply_palette();
  lib::dissolve_to_screen(black);
  rise(title_strip, black);
  lib::delay_scaled(2000);
  lib::dissolve_to_screen(backdrop);
  rise(subtitle_strip, backdrop);
  lib::delay_scaled(1000);
  fade_to_black();
}

}  // namespace companions::intro
