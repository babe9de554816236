#include "lib/input_line.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "lib/font_text.h"
#include "lib/message_pages.h"
#include "lib/music.h"
#include "lib/pointer.h"
#include "lib/video.h"
#include "platform/console.h"

namespace lib {

std::array<char, input_prompt_bytes> input_prompt{};

namespace {

constexpr uint8_t key_backspace = 8, key_enter = 13, key_escape = 27;
constexpr int marker_colour = 0, prompt_colour = 0;
constexpr int marker_gap = 2;
constexpr ScreenBufferId saved_screen = 1, back_buffer = 5;

// Everything from length on stays zero, so chars also works as a zero-terminated string for
// draw_text.
struct TypedText {
  std::array<char, input_text_max + 1> chars{};
  int length = 0;
  std::string_view view() const { return {chars.data(), size_t(length)}; }
};

struct Layout {
  int x, row, prompt_x, prompt_row;
};

void keep_screen(const InputLineLook& look) {
  if (look.on_screen) copy_buffer(BUFFER_SCREEN, back_buffer);
  else save_screen(saved_screen);
}

void redraw(const InputLineLook& look, const Layout& at, const TypedText& text) {
  ScreenBufferId into = look.on_screen ? BUFFER_SCREEN : back_buffer;
  if (look.on_screen) copy_buffer(back_buffer, BUFFER_SCREEN);
  else copy_buffer(saved_screen, back_buffer);
  TypedText shown = text;
  if (look.masked) std::fill_n(shown.chars.begin(), shown.length, input_mask_glyph);
  draw_text(into, shown.chars.data(), at.x - glyph_advance * text.length, at.row, look.text_colour, -1);
  draw_text(into, "<", at.x + marker_gap, at.row, marker_colour, -1);
  if (at.prompt_row != 0 && input_prompt[0] != 0)
    draw_text(into, input_prompt.data(), at.prompt_x, at.prompt_row, prompt_colour, -1);
  if (!look.on_screen) show_buffer(back_buffer);
}

// Text line 0 when it holds 1 to limit characters, else nothing.
TypedText start_text(const InputLineLook& look, int limit) {
  TypedText text;
  if (!look.starts_from_line_0) return text;
  size_t n = strnlen(text_line(0), text_line_bytes);
  if (n < 1 || n > size_t(limit)) return text;
  std::copy_n(text_line(0), n, text.chars.begin());
  text.length = int(n);
  return text;
}

uint8_t next_blink_colour(uint8_t colour) { return colour >= blink_colour_max ? 0 : uint8_t(colour + 1); }

// Blinks the marker until a key is there.
uint8_t wait_for_key(const Layout& at, uint8_t& blink) {
  for (;;) {
    blink = next_blink_colour(blink);
    draw_text(BUFFER_SCREEN, "<", at.x + marker_gap, at.row, blink, -1);
    if (platform::console::kbhit()) return uint8_t(platform::console::getch());
    delay_ms(input_poll_ms);
  }
}

}  // namespace

std::optional<char> filter_name_key(uint8_t c) {
  if (c >= 58 && c <= 64) return std::nullopt;
  // A typed "_" (95) is refused here, before the space bar becomes "_"; folding first would refuse
  // the space too.
  if (c >= 91 && c <= 95) return std::nullopt;
  if (c == ' ') c = '_';
  if (c < '0' || c > 'z') return std::nullopt;
  if (c >= 'a' && c <= 'z') c = uint8_t(c - 'a' + 'A');
  return char(c);
}

void input_line(int x, int y, int max_len, int prompt_x, int prompt_y) {
  input_line_as(game_input_line_look, x, y, max_len, prompt_x, prompt_y);
}

void input_line_as(const InputLineLook& look, int x, int y, int max_len, int prompt_x, int prompt_y) {
  const Layout at{x, y & 0xFF, prompt_x, prompt_y & 0xFF};
  // The text's buffer is fixed; a larger length would run past it.
  const int limit = std::min(max_len & 0xFF, input_text_max);
  pointer_hide();
  keep_screen(look);
  uint8_t blink = 0;
  TypedText text = start_text(look, limit);
  redraw(look, at, text);
  for (;;) {
    uint8_t c = wait_for_key(at, blink);
    if (c == 0) {
      if (uint8_t(platform::console::getch()) == scan_delete) {
        text = TypedText{};
        redraw(look, at, text);
      }
    } else if (c == key_backspace) {
      if (text.length > 0) {
        text.chars[size_t(--text.length)] = 0;
        redraw(look, at, text);
      }
    } else if (c == key_enter) {
      set_text_line(0, text.view());
      return;
    } else if (c == key_escape) {
      set_text_line(0, "");
      return;
    } else if (auto accepted = filter_name_key(c); accepted && text.length < limit) {
      text.chars[size_t(text.length++)] = *accepted;
      redraw(look, at, text);
    }
  }
}

}  // namespace lib
