// Keys by name and by character, shared by the backends and the input script.
#pragma once
#include <optional>
#include <string_view>

#include "platform/keyboard.h"

namespace platform::keys {

// up down left right home end pgup pgdn ins del enter esc backspace tab space f1..f10
std::optional<keyboard::Key> named(std::string_view name);

// The name of a key that has one (the reverse of named).
std::optional<std::string_view> name_of(keyboard::Key key);

// A printable character of code page 437 (or Ctrl+letter codes 1-26).
keyboard::Key for_char(unsigned char c);

}  // namespace platform::keys
