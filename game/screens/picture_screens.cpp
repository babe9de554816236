#include "game/screens/picture_screens.h"

#include "game/screens/screen_parts.h"
#include "game/view/floor_graphics.h"
#include "lib/dissolve.h"
#include "lib/music.h"
#include "lib/pointer.h"
#include "lib/video.h"

namespace game {

namespace {

using namespace screens;

constexpr int look_ms = 500;  // before a click can end the picture

}  // namespace

void show_view_picture(int picture) {
  const auto p = int16_t(picture);
  trace_screen("view_picture", {p});
  dissolve_into_view(numbered_name("NE", p, ".MCB"), 1);
  lib::delay_scaled(look_ms);
  lib::wait_for_click();
  load_floor_kit(1);
  end_screen();
}

void show_portrait_picture(int picture) {
  const auto p = int16_t(picture);
  trace_screen("portrait", {p});
  load_portrait(p);
  lib::dissolve_to_screen(page_background);
  lib::delay_scaled(look_ms);
  lib::wait_for_click();
  lib::fill_buffer(0, page_background);
  lib::dissolve_to_screen(page_background);
  lib::fill_buffer(0, lib::BUFFER_SCREEN);
  load_floor_kit(1);
  lib::apply_palette();
  end_screen();
}

}  // namespace game
