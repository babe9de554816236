// What the window's keyboard and mouse mean to the emulated PC: SDL key
// events as BIOS keys, typed text as code page 437, window positions as mouse
// driver coordinates.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace platform::sdl {

// A key press that does not arrive as text: editing and extended keys, and
// Ctrl+letter (codes 1-26). Printable characters come from text input instead,
// so that the keyboard layout decides them.
std::optional<keyboard::Key> key_for_press(SDL_Scancode scancode, SDL_Keycode sym, uint16_t mods);

// Whether this press is the fullscreen toggle (Alt+Enter).
bool is_fullscreen_toggle(SDL_Keycode sym, uint16_t mods);

// UTF-8 text to printable code page 437 bytes; characters the code page lacks are dropped.
std::string text_to_cp437(std::string_view utf8);

struct Rect {
  int x, y, w, h;
};

// The largest 4:3 area centred in an output of the given size.
Rect picture_area(int out_w, int out_h);

struct DriverPoint {
  int x, y;  // x 0-639, y 0-199
};

// A point of the output (in output pixels) as mouse driver coordinates, clamped to the picture.
DriverPoint to_driver(const Rect& picture, int out_x, int out_y);

}  // namespace platform::sdl
