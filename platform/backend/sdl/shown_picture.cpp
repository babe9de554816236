#include "platform/backend/sdl/shown_picture.h"

#include <cstring>

#include "platform/vga.h"

namespace platform::sdl {
namespace {

bool graphics(const ScreenState& s) { return s.mode == vga::mode_13h; }

const uint8_t* screen_memory(const ScreenState& s) { return graphics(s) ? s.vga : s.text; }

size_t screen_bytes(const ScreenState& s) {
  return graphics(s) ? size_t(64000) : size_t(vga::text_cols * vga::text_rows * 2);
}

}  // namespace

bool ShownPicture::differs(const ScreenState& s) const {
  if (!valid_ || mode_ != s.mode) return true;
  if (graphics(s)) {
    if (*s.dac != dac_ || pointer_visible_ != s.pointer_visible) return true;
    if (s.pointer_visible && (pointer_x_ != s.pointer_x || pointer_y_ != s.pointer_y)) return true;
  } else if (cursor_col_ != s.cursor_col || cursor_row_ != s.cursor_row || cursor_on_ != s.cursor_on) {
    return true;
  }
  return std::memcmp(bytes_.data(), screen_memory(s), bytes_.size()) != 0;
}

void ShownPicture::remember(const ScreenState& s) {
  valid_ = true;
  mode_ = s.mode;
  bytes_.assign(screen_memory(s), screen_memory(s) + screen_bytes(s));
  if (s.dac) dac_ = *s.dac;
  cursor_col_ = s.cursor_col;
  cursor_row_ = s.cursor_row;
  cursor_on_ = s.cursor_on;
  pointer_visible_ = s.pointer_visible;
  pointer_x_ = s.pointer_x;
  pointer_y_ = s.pointer_y;
}

}  // namespace platform::sdl
