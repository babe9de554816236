// The drawing surfaces: five off-screen buffers and the mode 13h screen, the
// selected source and target, whole-buffer and rectangle copies, fills, the
// retrace wait, the two palettes and the line.
//
// A surface is a 64 KB segment of conventional memory: 320 x 200 pixels from
// offset 0, then 1536 bytes that are never shown. Offsets are 16 bits and
// nothing is clipped, so an x past 319 runs onto the next row and whatever
// runs past the end wraps inside the same segment instead of leaving it.
#pragma once
#include <array>
#include <cstdint>

namespace lib {

// Names a surface by its low 8 bits: 1 to 5 are the buffers, anything else
// is the screen.
using ScreenBufferId = int16_t;
constexpr ScreenBufferId BUFFER_SCREEN = 0;

constexpr int screen_width = 320;
constexpr int screen_height = 200;
constexpr uint32_t surface_bytes = 64000;     // the visible picture
constexpr uint32_t surface_paragraphs = 4096;  // the whole 64 KB segment
constexpr int screen_buffer_count = 5;

struct FarPtr {
  uint16_t seg = 0;
  uint16_t off = 0;
};

// Segments of buffers 1 to 5 (index 0 is buffer 1), allocated by init_video.
extern std::array<uint16_t, screen_buffer_count> screen_buffers;
// The screen's pixel memory, A000:0000 once init_video has run.
extern FarPtr vga_memory;
// The selected surfaces (segments). Undefined until first selected.
extern uint16_t source_seg, target_seg;

// 256 x (red, green, blue), six bits each.
using Palette = std::array<uint8_t, 768>;
extern Palette palette_loaded;
extern Palette palette_work;

// Once at program start: allocates the five buffers (all zero), clears both
// palettes and points vga_memory at the screen.
void init_video();

// Whether id names one of the five buffers (and not the screen).
inline bool names_screen_buffer(ScreenBufferId id) {
  uint8_t n = uint8_t(id & 0xFF);
  return n >= 1 && n <= screen_buffer_count;
}

uint16_t surface_segment(ScreenBufferId id);
uint8_t* surface_base(uint16_t seg);

// y x 320 + x in 16 bits, whatever the signs and sizes.
inline uint16_t pixel_offset(int x, int y) {
  return uint16_t(uint32_t(y) * uint32_t(screen_width) + uint32_t(x));
}
inline uint8_t read_pixel(uint16_t seg, uint16_t off) { return surface_base(seg)[off]; }
inline void write_pixel(uint16_t seg, uint16_t off, uint8_t colour) { surface_base(seg)[off] = colour; }

void set_video_mode(int mode);
void select_source(ScreenBufferId id);
void select_target(ScreenBufferId id);

void copy_buffer(ScreenBufferId src, ScreenBufferId dst);
// Only into buffers 1 to 5; the selections stay as they are.
void save_screen(ScreenBufferId dst);
void show_buffer(ScreenBufferId src);
void copy_rect(ScreenBufferId src, int sx, int sy, int w, int h, ScreenBufferId dst, int dx, int dy);
// As copy_rect, but source pixels of colour 0 leave the destination alone.
void copy_rect_transparent(ScreenBufferId src, int sx, int sy, int w, int h, ScreenBufferId dst, int dx,
                           int dy);
void fill_buffer(int colour, ScreenBufferId id);

// Returns once the retrace bit is seen; at once if a fresh retrace is running.
void wait_retrace();

void apply_palette();
void set_black_palette();
// Low byte 0: work := loaded; otherwise loaded := work. The DAC is not touched.
void copy_palette(int direction);

// Both end points included, straight into the surface at seg; the selections
// are neither used nor changed.
void draw_line(int x0, int y0, int x1, int y1, int colour, uint16_t seg);

}  // namespace lib
