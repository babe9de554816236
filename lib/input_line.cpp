#include "lib/input_line.h"

#include <algorithm>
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
constexpr int text_colour = 15, marker_colour = 0, prompt_colour = 0;
constexpr int marker_gap = 2;
constexpr ScreenBufferId saved_screen = 1, back_buffer = 5;

struct TypedText {
  std::array<char, input_text_max + 1> chars{};
  int length = 0;
  std::string_view view() const { return {chars.data(), size_t(length)}; }
};

struct Layout {
  int x, row, prompt_x, prompt_row;
  bool masked;
};

void redraw(const Layout& at, const TypedText& text) {
  copy_buffer(saved_screen, back_buffer);
  TypedText shown = text;
  if (at.masked) std::fill_n(shown.chars.begin(), shown.length, input_mask_glyph);
  draw_text(back_buffer, shown.chars.data(), at.x - glyph_advance * text.length, at.row, text_colour, -1);
  draw_text(back_buffer, "<", at.x + marker_gap, at.row, marker_colour, -1);
  if (at.prompt_row != 0 && input_prompt[0] != 0)
    draw_text(back_buffer, input_prompt.data(), at.prompt_x, at.prompt_row, prompt_colour, -1);
  show_buffer(back_buffer);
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
  if (c >= 91 && c <= 95) return std::nullopt;
  if (c == ' ') c = '_';
  if (c < '0' || c > 'z') return std::nullopt;
  if (c >= 'a' && c <= 'z') c = uint8_t(c - 'a' + 'A');
  return char(c);
}

namespace {

void read_line(int x, int y, int max_len, int prompt_x, int prompt_y, bool masked) {
  const Layout at{x, y & 0xFF, prompt_x, prompt_y & 0xFF, masked};
  // The text's buffer is fixed; a larger length would run past it.
  const int limit = std::min(max_len & 0xFF, input_text_max);
  pointer_hide();
  save_screen(saved_screen);
  uint8_t blink = 0;
  TypedText text;
  redraw(at, text);
  for (;;) {
    uint8_t c = wait_for_key(at, blink);
    if (c == 0) {
      if (uint8_t(platform::console::getch()) == scan_delete) {
        text = TypedText{};
        redraw(at, text);
      }
    } else if (c == key_backspace) {
      if (text.length > 0) {
        text.chars[size_t(--text.length)] = 0;
        redraw(at, text);
      }
    } else if (c == key_enter) {
      set_text_line(0, text.view());
      return;
    } else if (c == key_escape) {
      set_text_line(0, "");
      return;
    } else if (auto accepted = filter_name_key(c); accepted && text.length < limit) {
      text.chars[size_t(text.length++)] = *accepted;
      redraw(at, text);
    }
  }
}

}  // namespace

void input_line(int x, int y, int max_len, int prompt_x, int prompt_y) {
  read_line(x, y, max_len, prompt_x, prompt_y, false);
}

void input_line_masked(int x, int y, int max_len, int prompt_x, int prompt_y) {
  read_line(x, y, max_len, prompt_x, prompt_y, true);
}

}  // namespace lib
