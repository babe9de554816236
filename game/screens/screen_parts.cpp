#include "game/screens/screen_parts.h"

#include "game/commands/player_commands.h"
#include "game/view/floor_graphics.h"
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

void type_pages(uint8_t file, uint8_t record, const PageLayout& at, const std::function<void()>& each_page) {
  constexpr int last_record = 255;
  const std::string name = numbered_name("N", file, ".MES");
  int r = record;
  lib::load_message_page(r, name.c_str());
  for (;;) {
    if (each_page) each_page();
    type_page(at);
    if (lib::text_more_pages == 0 || r == last_record) return;
    ++r;
    lib::show_buffer(at.background);
    lib::load_message_page(r, name.c_str());
    if (lib::text_record_clamped == 1) return;
  }
}

void type_centred(const char* text, int y) {
  trace_line(text);
  lib::draw_text_slow(text, -1, y, typed_colour, -1);
}

void read_pointer_within(int max_x, int max_y) {
  lib::pointer_read();
  if (lib::pointer_y > max_y) lib::pointer_y = int16_t(max_y);
  if (lib::pointer_x > max_x) lib::pointer_x = int16_t(max_x);
}

void draw_arrow_pointer() {
  lib::copy_rect_transparent(wall_kit_2_buffer, 0, 190, 11, 10, picture_buffer, lib::pointer_x, lib::pointer_y);
}

void end_screen() { settle_clicks_after_screen(); }

}  // namespace game::screens
