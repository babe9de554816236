// The BIOS keyboard buffer. A key is a character byte (code page 437) and a
// scan code; extended keys have character 0.
#pragma once
#include <cstdint>

namespace platform::keyboard {

struct Key {
  uint8_t ch;
  uint8_t scan;
};

// Backend side.
void push(Key key);
void clear();
bool empty();

// Program side (BIOS int 16h): polls count as input polls.
bool key_available();
Key read_key();  // blocks until a key is there

}  // namespace platform::keyboard
