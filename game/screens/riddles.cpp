#include "game/screens/riddles.h"

#include <string>

#include "game/screens/screen_parts.h"
#include "game/view/floor_graphics.h"
#include "lib/dissolve.h"
#include "lib/font_text.h"
#include "lib/input_line.h"
#include "lib/message_pages.h"
#include "lib/pictures.h"
#include "lib/video.h"
#include "platform/trace.h"

namespace game {

namespace {

using namespace screens;

constexpr int portrait_riddle_file = 255;
constexpr int answer_x = 180;
constexpr int answer_length = 8;
constexpr int portrait_answer_y = 170;
constexpr int written_answer_y = 128;
constexpr const char* portrait_question = "SAGE MIR - WAS ICH HOEREN WILL !";

// Thirteen lines a tablet; the last is not waited on, the answer follows.
constexpr PageLayout tablet_page{16, 198, 10, 8, 110, page_background, false};

void ask_through_portrait(int16_t portrait) {
  lib::copy_palette(0);
  load_portrait(portrait);
  trace_line(portrait_question);
  lib::draw_text(page_background, portrait_question, 76, 155, typed_colour, -1);
  lib::dissolve_to_screen(page_background);
}

void show_tablet(int16_t file, int16_t record) {
  lib::load_raw_picture(picture_buffer, "NSTR3.PIC");
  lib::copy_buffer(picture_buffer, page_background);
  lib::show_buffer(picture_buffer);
  lib::load_message_page(record, numbered_name("N", file, ".MES").c_str());
  type_page(tablet_page);
}

}  // namespace

uint16_t ask_riddle(int file, int record) {
  const auto f = int16_t(file), r = int16_t(record);
  trace_screen("riddle", {f, r});
  const bool portrait = f == portrait_riddle_file;
  if (portrait) ask_through_portrait(r);
  else show_tablet(f, r);
  lib::input_prompt.fill(0);
  lib::input_line(answer_x, portrait ? portrait_answer_y : written_answer_y, answer_length, 0, 0);
  const std::string typed = lib::text_line(0);
  const uint16_t value = riddle_answer_value(typed);
  trace_answer(platform::trace::quote(typed) + " " + std::to_string(value));
  load_floor_kit(1);
  if (portrait) {
    lib::fill_buffer(0, lib::BUFFER_SCREEN);
    lib::apply_palette();
  }
  end_screen();
  return value;
}

}  // namespace game
