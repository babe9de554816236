// What the window shows now, so that a present that would show the same is
// skipped: the screen memory of the mode, the colour table, the pointer
// (mode 13h) or the cursor (text mode) decide, nothing else.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/backend/sdl/sdl_window.h"

namespace platform::sdl {

class ShownPicture {
 public:
  // Whether presenting s would change what the window shows.
  bool differs(const ScreenState& s) const;
  // s has been presented.
  void remember(const ScreenState& s);
  // The window lost its picture (exposed, resized, a new mode): show the next one.
  void forget() { valid_ = false; }

 private:
  bool valid_ = false;
  int mode_ = -1;
  std::vector<uint8_t> bytes_;
  std::array<uint8_t, 768> dac_{};
  int cursor_col_ = -1, cursor_row_ = -1;
  bool cursor_on_ = false;
  bool pointer_visible_ = false;
  int pointer_x_ = -1, pointer_y_ = -1;
};

}  // namespace platform::sdl
