#include "platform/vga.h"

#include <utility>

#include "platform/cpu.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/trace.h"

namespace platform::vga {
namespace {

int g_mode = mode_text;
std::array<uint8_t, 768> g_dac{};
uint64_t g_dac_version = 1;
int g_cursor_col = 0, g_cursor_row = 0;
uint64_t g_used_window = UINT64_MAX;
// The refresh a read let time run to on a wall clock: the next read sees its
// retrace even when the host (a sleep's slack, the sound thread's turn)
// ended the wait after the short window, as the spin it stands for would
// have; a wait that overran the whole refresh has lost that retrace. On a
// virtual clock only the program's own time (handlers) can overrun it.
uint64_t g_waited_window = UINT64_MAX;
int g_write_index = 0, g_read_index = 0;

void default_palette() {
  // The sixteen text colours, then a grey ramp; the programs load their own.
  static const uint8_t ega[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                     {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                     {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                     {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c)
      g_dac[size_t(i * 3 + c)] = i < 16 ? ega[i][c] : uint8_t(((i - 16) * 63) / 239);
  }
  ++g_dac_version;
}

void clear_text() {
  for (int i = 0; i < text_cols * text_rows; ++i) {
    mem::poke(mem::text_segment, uint16_t(i * 2), ' ');
    mem::poke(mem::text_segment, uint16_t(i * 2 + 1), 0x07);
  }
}

bool caught_late(uint64_t waited_window, uint64_t t) {
  uint64_t window = t / refresh_ns;
  if (window != waited_window || g_used_window == window) return false;
  g_used_window = window;
  return true;
}

class VgaPorts : public PortDevice {
 public:
  uint8_t in(uint16_t port) override {
    switch (port) {
      case 0x3DA: {
        uint64_t now = machine::now_ns();
        uint64_t waited = std::exchange(g_waited_window, UINT64_MAX);
        if (retrace_bit(now) || caught_late(waited, now)) return 0x08;
        // A loop reading this port would spin until the next window: let time run there.
        if (cpu::interrupts_enabled()) {
          uint64_t next = next_retrace_ns(now);
          machine::wait_until(next);
          if (machine::has_backend() && machine::backend().wall_clock()) g_waited_window = next / refresh_ns;
        }
        return 0x00;
      }
      case 0x3C9: {
        uint8_t v = g_dac[size_t(g_read_index % 768)];
        g_read_index = (g_read_index + 1) % 768;
        return v;
      }
      default: return 0xFF;
    }
  }
  void out(uint16_t port, uint8_t value) override {
    switch (port) {
      case 0x3C7: g_read_index = value * 3; break;
      case 0x3C8: g_write_index = value * 3; break;
      case 0x3C9:
        g_dac[size_t(g_write_index % 768)] = value & 0x3F;
        g_write_index = (g_write_index + 1) % 768;
        ++g_dac_version;
        break;
      default: break;
    }
  }
};
VgaPorts g_ports;

}  // namespace

void install() {
  cpu::attach_ports(0x3C7, 0x3C9, &g_ports);
  cpu::attach_ports(0x3DA, 0x3DA, &g_ports);
  g_mode = mode_text;
  default_palette();
  clear_text();
  g_cursor_col = g_cursor_row = 0;
  g_used_window = UINT64_MAX;
  g_waited_window = UINT64_MAX;
}

int mode() { return g_mode; }

void set_mode(int m) {
  // Bit 7 is dropped, so 93h selects mode 13h; any other number than 13h ends up as text mode.
  m &= 0x7F;
  if (m == mode_13h) {
    mem::fill(mem::vga_segment, 0, 0, 0x10000);
  } else {
    m = mode_text;
    clear_text();
    g_cursor_col = g_cursor_row = 0;
  }
  g_mode = m;
  default_palette();
  trace::event("mode", m == mode_13h ? "13h" : "3");
  // Told last, so the backend finds the new mode and palette already in place.
  if (machine::has_backend()) machine::backend().mode_changed(m);
}

void load_dac_block(int first, int count, const uint8_t* rgb) {
  for (int i = 0; i < count; ++i) {
    int entry = first + i;
    // Entries past 255 are dropped rather than wrapped; a negative first loads nothing.
    if (entry < 0 || entry > 255) break;
    for (int c = 0; c < 3; ++c) g_dac[size_t(entry * 3 + c)] = rgb[i * 3 + c] & 0x3F;
  }
  ++g_dac_version;
}

const std::array<uint8_t, 768>& dac() { return g_dac; }
uint64_t dac_version() { return g_dac_version; }

void set_cursor(int col, int row) {
  g_cursor_col = col;
  g_cursor_row = row;
}
int cursor_col() { return g_cursor_col; }
int cursor_row() { return g_cursor_row; }

// With t = 14300000 the window is 1 and the offset 31750 ns, inside the 64000: the first call
// returns true and later calls in that window false.
bool retrace_bit(uint64_t t) {
  uint64_t window = t / refresh_ns;
  if (t - window * refresh_ns >= retrace_window_ns) return false;
  if (g_used_window == window) return false;
  g_used_window = window;
  return true;
}

// Strictly later than t: a t exactly on a window's start gives the following one.
uint64_t next_retrace_ns(uint64_t t) { return (t / refresh_ns + 1) * refresh_ns; }

}  // namespace platform::vga
