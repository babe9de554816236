/*
 * Puts text on screen in mode 13h and judges it by its pixels: the helper counts the lit pixels of
 * one character cell straight from video memory, and the test compares those counts with the
 * letters written.
 */
#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/memory.h"
#include "platform/vga.h"
#include "support/test_backend.h"

namespace {

class ConsoleInGraphicsMode : public test_support::MachineTest {};

int painted_in_cell(int col, int row) {
  int n = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // One byte is one pixel and a row is 320 bytes, so cell (2, 0) starts at offset 16 and cell
      // (0, 1) at 2560.
      uint8_t v = platform::mem::peek(platform::mem::vga_segment, uint16_t((row * 8 + y) * 320 + col * 8 + x));
      EXPECT_TRUE(v == 0 || v == 15);
      n += v != 0;
    }
  return n;
}

TEST_F(ConsoleInGraphicsMode, DrawsCharactersAsEightByEightCells) {
  platform::vga::set_mode(platform::vga::mode_13h);
  platform::console::gotoxy(1, 1);
  platform::console::cputs("EMS");
  EXPECT_GT(painted_in_cell(0, 0), 0);
  EXPECT_GT(painted_in_cell(2, 0), 0);
  EXPECT_EQ(painted_in_cell(3, 0), 0);
  EXPECT_EQ(painted_in_cell(0, 1), 0);
  EXPECT_EQ(platform::vga::cursor_col(), 3);
  // Text memory is not the picture in this mode.
  EXPECT_NE(platform::mem::peek(platform::mem::text_segment, 0), 'E');
}

}  // namespace
