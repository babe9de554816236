#include "game/screens/automap.h"

#include <span>

#include "game/commands/player_commands.h"
#include "game/view/floor_graphics.h"
#include "game/world/floor_map.h"
#include "game/world/position.h"
#include "lib/font_text.h"
#include "lib/music.h"
#include "lib/pictures.h"
#include "lib/pointer.h"
#include "lib/video.h"
#include "platform/trace.h"

namespace game {

namespace {

constexpr lib::ScreenBufferId page_buffer = 5;
constexpr int caption_colour = 31;
constexpr int caption_y = 4;
constexpr int floor_caption_x = 15, room_caption_x = 100, facing_caption_x = 179;
constexpr int right_button_alone = 2;
// The arrows at the right edge: x from 300, below y 20 up, past y 178 down.
constexpr int paging_x = 300, page_up_below_y = 20, page_down_above_y = 178;

void draw_caption(const std::string& text, int x) {
  platform::trace::event("line", platform::trace::quote(text));
  lib::draw_text(page_buffer, text.c_str(), x, caption_y, caption_colour, -1);
}

void draw_symbols(int floor, bool party_floor) {
  std::span<const uint8_t> map = stored_map(floor);
  std::span<const uint8_t> seen = stored_seen_flags(floor);
  if (map.empty()) return;
  for (int cell = 0; cell < cells_per_floor; ++cell) {
    if (seen[size_t(cell)] != 1) continue;
    int x = party_floor && cell == party_cell ? automap_party_symbol_x(party_facing)
                                              : automap_symbol_x(map[size_t(cell)]);
    lib::copy_rect(wall_kit_2_buffer, x, automap_symbol_row_y, automap_symbol_size, automap_symbol_size, page_buffer,
                   automap_grid_x + automap_symbol_size * (cell % floor_side),
                   automap_grid_y + automap_symbol_size * (cell / floor_side));
  }
}

void show_page(int floor) {
  platform::trace::event("screen", "automap " + std::to_string(floor));
  lib::load_raw_picture(page_buffer, "NKARTE.PIC");
  while (lib::pointer_buttons() != 0) {
  }
  const bool party_floor = floor == current_floor;
  draw_caption(automap_floor_caption(floor), floor_caption_x);
  if (party_floor) {
    draw_caption("RAUM  " + std::to_string(party_cell), room_caption_x);
    draw_caption(automap_facing_caption(party_facing), facing_caption_x);
  }
  draw_symbols(floor, party_floor);
  lib::show_buffer(page_buffer);
}

// The floor the click pages to, or the same floor for a click elsewhere.
int paged_floor(int floor, int x, int y) {
  if (x < paging_x) return floor;
  if (y > page_down_above_y) return floor > 0 ? floor - 1 : floor;
  if (y < page_up_below_y && floor < floor_count - 1) return floor + 1;
  return floor;
}

}  // namespace

std::string automap_floor_caption(int floor) {
  if (floor == ground_floor) return "ERDGESCHOSS ";
  if (floor < ground_floor) return "KELLER EBENE " + std::to_string(ground_floor - floor);
  return "STOCKWERK  " + std::to_string(floor - ground_floor);
}

std::string automap_facing_caption(int facing) {
  switch (facing) {
    case facing_west: return "BLICKRICHTUNG  WEST";
    case facing_north: return "BLICKRICHTUNG  NORD";
    case facing_east: return "BLICKRICHTUNG  OST";
    default: return "BLICKRICHTUNG  SUED";
  }
}

void show_automap() {
  store_current_floor(current_floor);
  int floor = current_floor;
  show_page(floor);
  for (;;) {
    lib::keep_song_looping();
    lib::pointer_show();
    lib::pointer_read();
    int buttons = lib::pointer_buttons();
    if (buttons == right_button_alone) break;
    if (buttons == 0) continue;
    int next = paged_floor(floor, lib::pointer_x, lib::pointer_y);
    if (next == floor) continue;
    floor = next;
    show_page(floor);
  }
  lib::pointer_hide();
  settle_clicks_after_screen();
}

}  // namespace game
