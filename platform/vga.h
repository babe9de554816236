// The VGA: mode 13h at A0000h, text mode 3 at B8000h, the colour table (DAC)
// of 256 six-bit entries, and the vertical retrace bit of port 3DAh.
#pragma once
#include <array>
#include <cstdint>

namespace platform::vga {

constexpr int mode_text = 3;
constexpr int mode_13h = 0x13;
constexpr int text_cols = 80;
constexpr int text_rows = 25;

// Refresh of mode 13h: 70.086 Hz; the retrace bit is set for a short window
// at the start of each refresh.
constexpr uint64_t refresh_ns = 14268250;
constexpr uint64_t retrace_window_ns = 64000;

void install();  // ports 3C7h-3C9h, 3DAh; text mode 3 as at power-on

int mode();
// BIOS video service 00h: clears the video memory and sets the default colours.
void set_mode(int mode);

// BIOS video service 1012h: count entries from first, 3 bytes each, masked to 6 bits.
void load_dac_block(int first, int count, const uint8_t* rgb);
const std::array<uint8_t, 768>& dac();
uint64_t dac_version();  // grows with every change, so a presenter knows when to refresh

// BIOS video service 02h on page 0 (0-based column and row).
void set_cursor(int col, int row);
int cursor_col();
int cursor_row();

// Port 3DAh bit 3 at time t; a read that sees the bit uses up its window, so
// that a frame of no time cannot pass the same retrace twice.
bool retrace_bit(uint64_t t_ns);
// Start of the next retrace window after t.
uint64_t next_retrace_ns(uint64_t t_ns);

}  // namespace platform::vga
