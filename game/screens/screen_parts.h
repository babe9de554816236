// What the message screens share: the trace of what they show, numbered
// file names, lines typed page by page, and the way a screen ends.
//
// Trace: `screen NAME NUMBERS` when a screen starts, with the numbers as the
// screen uses them; `line "TEXT"` for each line of text as it is drawn;
// `answer yes`, `answer no` or `answer "TEXT" VALUE` when a question is
// answered.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "lib/video.h"

namespace game::screens {

// The buffers the screens borrow: 1 holds a page's background, 5 the
// pictures on their way to the screen.
constexpr lib::ScreenBufferId page_background = 1;
constexpr lib::ScreenBufferId picture_buffer = 5;

constexpr int text_colour = 31;
constexpr int typed_colour = 255;

inline uint8_t low_byte(int v) { return uint8_t(v & 0xFF); }

void trace_screen(std::string_view name, std::initializer_list<int> numbers);
void trace_line(const char* text);
void trace_answer(std::string_view details);

// stem + the number in decimal + extension: "N" 12 ".MES" is "N12.MES".
std::string numbered_name(const char* stem, int number, const char* extension = "");

// Where the lines of a page go: centred between left and right, the first at
// top and each next `step` lower. When a line has taken y past `last_y` and
// more follow, a click, then `background` is shown again (which clears the
// text) and the lines go on at top.
struct PageLayout {
  int left, right, top, step, last_y;
  lib::ScreenBufferId background;
  bool click_after_last;
};

// Types lines 0 to text_line_last with the shadow, in colour 31.
void type_page(const PageLayout& at);

// The pages of "N" + file + ".MES" from `record` on, each typed as `at` says:
// record after record while "|" asks for more, but never the last record
// again (the reader clamps past it) and never round from 255 to 0. Between
// two records `at.background` is shown again. `each_page` runs after each
// page is read, before its lines are typed.
void type_pages(uint8_t file, uint8_t record, const PageLayout& at, const std::function<void()>& each_page = {});

// A text of the screen's own typed centred on the screen in colour 255, as
// the answers to a question are, and traced.
void type_centred(const char* text, int y);

// Picture "NC" or "NE" + n + ".MCB" unpacked into buffer 5 and dissolved into
// the view window. The rectangle is taken inclusive, 177 x 121 pixels: one
// column and one row past the window, as it always was.
void dissolve_into_view(const std::string& name, int skip_colour_0);

// Portrait "NP" + n + ".MCP" into buffer 1 and its palette onto a black
// screen, ready to be dissolved in.
void load_portrait(int16_t portrait);

// One line typed with the shadow and traced.
void type_line(const char* text, int left, int right, int y);

// A press acts once: it counts only after a pass that saw no button down,
// so a button still down as a screen's loop starts does nothing.
struct PressLatch {
  bool set = true;
  // The buttons of a new press, or 0.
  int new_press(int buttons) {
    if (buttons == 0) set = false;
    if (buttons == 0 || set) return 0;
    set = true;
    return buttons;
  }
};

// Screens with loops of their own read the pointer kept within a corner of
// the screen and draw it themselves: the arrow of wall kit 2, into buffer 5.
void read_pointer_within(int max_x, int max_y);
void draw_arrow_pointer();

// The end of every screen that waited for clicks: the frame after it finds
// no click left to act on.
void end_screen();

}  // namespace game::screens
