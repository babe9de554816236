#include "platform/console.h"

#include <cstdio>
#include <string>

#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/text_glyphs.h"
#include "platform/trace.h"
#include "platform/vga.h"

namespace platform::console {
namespace {

int g_pending_scan = -1;
constexpr uint8_t attribute = 0x07;

// In mode 13h the BIOS writes characters as 8 x 8 pixel cells, 40 a row:
// our glyphs at half height, set pixels white, the rest black.
constexpr int graphics_cols = 40;
void draw_graphics_char(unsigned char c, int col, int row) {
  const auto& g = glyphs::glyph(c);
  for (int y = 0; y < 8; ++y) {
    uint8_t bits = g[size_t(y * 2)];
    for (int x = 0; x < 8; ++x) {
      uint16_t off = uint16_t((row * 8 + y) * 320 + col * 8 + x);
      mem::poke(mem::vga_segment, off, (bits & (0x80 >> x)) ? 15 : 0);
    }
  }
}

void put_char(unsigned char c) {
  int col = vga::cursor_col(), row = vga::cursor_row();
  const int cols = vga::mode() == vga::mode_13h ? graphics_cols : vga::text_cols;
  if (c == '\r') {
    col = 0;
  } else if (c == '\n') {
    ++row;
  } else {
    bool on_screen = row >= 0 && row < vga::text_rows && col >= 0 && col < cols;
    if (on_screen && vga::mode() == vga::mode_text) {
      uint16_t off = uint16_t((row * vga::text_cols + col) * 2);
      mem::poke(mem::text_segment, off, c);
      mem::poke(mem::text_segment, uint16_t(off + 1), attribute);
    } else if (on_screen && vga::mode() == vga::mode_13h) {
      draw_graphics_char(c, col, row);
    }
    if (++col >= cols) {
      col = 0;
      ++row;
    }
  }
  if (row >= vga::text_rows) row = vga::text_rows - 1;  // no scrolling is needed by the programs
  vga::set_cursor(col, row);
}

}  // namespace

void textmode() { vga::set_mode(vga::mode_text); }

void gotoxy(int col, int row) {
  if (col < 1 || col > vga::text_cols || row < 1 || row > vga::text_rows) return;  // as the library: ignored
  vga::set_cursor(col - 1, row - 1);
}

void cputs(std::string_view text) {
  for (unsigned char c : text) put_char(c);
  trace::event("text", trace::quote(text));
}

void cprintf_int(const char* format, int value) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, value);
  cputs(buf);
}

int getch() {
  if (g_pending_scan >= 0) {
    int s = g_pending_scan;
    g_pending_scan = -1;
    return s;
  }
  keyboard::Key k = keyboard::read_key();
  // E0h with a scan code is a grey key; with none it is the character alpha.
  if (k.ch == 0 || (k.ch == 0xE0 && k.scan != 0)) {
    g_pending_scan = k.scan;
    return 0;
  }
  return k.ch;
}

bool kbhit() { return g_pending_scan >= 0 || keyboard::key_available(); }

void reset() { g_pending_scan = -1; }

}  // namespace platform::console
