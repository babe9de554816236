#include "game/screens/screen_parts.h"

#include "game/commands/player_commands.h"
#include "lib/dissolve.h"
#include "lib/font_text.h"
#include "lib/message_pages.h"
#include "lib/pictures.h"
#include "lib/pointer.h"
#include "platform/trace.h"

namespace game::screens {

void trace_screen(std::string_view name, std::initializer_list<int> numbers) {
  std::string details(name);
  for (int n : numbers) details += " " + std::to_string(n);
  platform::trace::event("screen", details);
}

void trace_line(const char* text) { platform::trace::event("line", platform::trace::quote(text)); }

void trace_answer(std::string_view details) { platform::trace::event("answer", details); }

std::string numbered_name(const char* stem, int number, const char* extension) {
  return stem + std::to_string(number) + extension;
}

void dissolve_into_view(const std::string& name, int skip_colour_0) {
  lib::load_mcb_picture(page_background, name.c_str());
  lib::decode_rle_rect(page_background, picture_buffer, lib::picture_pixels, lib::picture_width, 0, 0);
  lib::dissolve_rect(picture_buffer, 0, 0, 176, 120, 32, 0, skip_colour_0);
}

void load_portrait(int16_t portrait) {
  lib::load_mcp_picture(picture_buffer, page_background, numbered_name("NP", portrait).c_str(), 1);
  lib::fill_buffer(0, lib::BUFFER_SCREEN);
  lib::apply_palette();
}

void type_line(const char* text, int left, int right, int y) {
  trace_line(text);
  lib::draw_text_slow_shadow(text, left, right, y, text_colour, -1);
}

void type_page(const PageLayout& at) {
  int y = at.top;
  for (int i = 0; i <= lib::text_line_last; ++i) {
    type_line(lib::text_line(i), at.left, at.right, y);
    y += at.step;
    if (y > at.last_y && i < lib::text_line_last) {
      lib::wait_for_click();
      lib::show_buffer(at.background);
      y = at.top;
    }
  }
  if (at.click_after_last) lib::wait_for_click();
}

void end_screen() { settle_clicks_after_screen(); }

}  // namespace game::screens
