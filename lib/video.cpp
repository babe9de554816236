#include "lib/video.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/cpu.h"
#include "platform/memory.h"
#include "platform/vga.h"

namespace lib {

std::array<uint16_t, screen_buffer_count> screen_buffers{};
FarPtr vga_memory;
uint16_t source_seg = platform::mem::vga_segment;
uint16_t target_seg = platform::mem::vga_segment;
Palette palette_loaded{};
Palette palette_work{};

namespace {

constexpr uint16_t status_port = 0x3DA;
constexpr uint8_t retrace_bit = 0x08;

void copy_whole(uint16_t dst_seg, uint16_t src_seg) {
  platform::mem::copy(dst_seg, 0, src_seg, 0, surface_bytes);
}

// One row of a rectangle. A row that crosses its segment's end or overlaps
// itself goes forward and byte by byte, so that an overlapping copy inside
// one surface smears as the string move did.
void copy_row(const uint8_t* src, uint16_t& src_pos, uint8_t* dst, uint16_t& dst_pos, int w,
              bool transparent) {
  namespace mem = platform::mem;
  uint32_t n = uint32_t(w);
  if (mem::stays_inside(src_pos, n) && mem::stays_inside(dst_pos, n) && mem::apart(src + src_pos, dst + dst_pos, n)) {
    mem::put_span(dst + dst_pos, src + src_pos, n, transparent);
    src_pos = uint16_t(src_pos + w);
    dst_pos = uint16_t(dst_pos + w);
    return;
  }
  for (int i = 0; i < w; ++i) {
    uint8_t v = src[src_pos];
    if (!transparent || v != 0) dst[dst_pos] = v;
    src_pos = uint16_t(src_pos + 1);
    dst_pos = uint16_t(dst_pos + 1);
  }
}

void copy_rect_rows(ScreenBufferId src, int sx, int sy, int w, int h, ScreenBufferId dst, int dx, int dy,
                    bool transparent) {
  select_source(src);
  select_target(dst);
  int width = int16_t(w);
  int rows = int16_t(h);
  // A negative count would have run through the whole segment; nobody passes one.
  if (width <= 0) return;
  const uint8_t* s = surface_base(source_seg);
  uint8_t* d = surface_base(target_seg);
  uint16_t src_pos = pixel_offset(sx, sy);
  uint16_t dst_pos = pixel_offset(dx, dy);
  uint16_t to_next_row = uint16_t(screen_width - width);
  // Counted down and tested after the row: a height of 0 or less still copies one.
  do {
    copy_row(s, src_pos, d, dst_pos, width, transparent);
    src_pos = uint16_t(src_pos + to_next_row);
    dst_pos = uint16_t(dst_pos + to_next_row);
  } while (--rows > 0);
}

}  // namespace

void init_video() {
  for (auto& seg : screen_buffers) {
    seg = platform::mem::dos_allocate(surface_paragraphs);  // comes zeroed
    // At start the pool holds far more than five segments: this is a broken set-up.
    if (seg == 0) throw std::runtime_error("no conventional memory for the screen buffers");
  }
  vga_memory = {platform::mem::vga_segment, 0};
  source_seg = target_seg = platform::mem::vga_segment;
  palette_loaded.fill(0);
  palette_work.fill(0);
}

uint16_t surface_segment(ScreenBufferId id) {
  if (!names_screen_buffer(id)) return platform::mem::vga_segment;
  return screen_buffers[size_t((id & 0xFF) - 1)];
}

uint8_t* surface_base(uint16_t seg) { return platform::mem::at(seg, 0); }

void set_video_mode(int mode) { platform::vga::set_mode(mode & 0xFF); }

void select_source(ScreenBufferId id) { source_seg = surface_segment(id); }
void select_target(ScreenBufferId id) { target_seg = surface_segment(id); }

void copy_buffer(ScreenBufferId src, ScreenBufferId dst) {
  select_target(dst);
  select_source(src);
  copy_whole(target_seg, source_seg);
}

void save_screen(ScreenBufferId dst) {
  if (!names_screen_buffer(dst)) return;
  copy_whole(surface_segment(dst), platform::mem::vga_segment);
}

void show_buffer(ScreenBufferId src) {
  select_source(src);
  copy_whole(platform::mem::vga_segment, source_seg);
}

void copy_rect(ScreenBufferId src, int sx, int sy, int w, int h, ScreenBufferId dst, int dx, int dy) {
  copy_rect_rows(src, sx, sy, w, h, dst, dx, dy, false);
}

void copy_rect_transparent(ScreenBufferId src, int sx, int sy, int w, int h, ScreenBufferId dst, int dx,
                           int dy) {
  copy_rect_rows(src, sx, sy, w, h, dst, dx, dy, true);
}

void fill_buffer(int colour, ScreenBufferId id) {
  select_target(id);
  platform::mem::fill(target_seg, 0, uint8_t(colour & 0xFF), surface_bytes);
}

void wait_retrace() {
  // The port lets time run to the next window; it does not wait for a running one to end.
  while (!(platform::cpu::inp(status_port) & retrace_bit)) {
  }
}

void apply_palette() { platform::vga::load_dac_block(0, 256, palette_loaded.data()); }

void set_black_palette() {
  palette_work.fill(0);
  platform::vga::load_dac_block(0, 256, palette_work.data());
}

void copy_palette(int direction) {
  if ((direction & 0xFF) == 0)
    palette_work = palette_loaded;
  else
    palette_loaded = palette_work;
}

void draw_line(int x0, int y0, int x1, int y1, int colour, uint16_t seg) {
  // The arguments are 16-bit values; the error term starts at 0, not at the midpoint.
  int ax = int16_t(x0), ay = int16_t(y0), bx = int16_t(x1), by = int16_t(y1);
  int dy = std::abs(by - ay);
  int row_step = by >= ay ? screen_width : -screen_width;
  int dx = std::abs(bx - ax);
  int col_step = bx >= ax ? 1 : -1;
  uint8_t* pixels = surface_base(seg);
  uint8_t c = uint8_t(colour & 0xFF);
  uint16_t pos = pixel_offset(ax, ay);
  int error = 0;
  if (dx >= dy) {
    for (int i = 0; i <= dx; ++i) {
      pixels[pos] = c;
      pos = uint16_t(pos + col_step);
      error += dy;
      if (error >= dx) {
        error -= dx;
        pos = uint16_t(pos + row_step);
      }
    }
  } else {
    for (int i = 0; i <= dy; ++i) {
      pixels[pos] = c;
      pos = uint16_t(pos + row_step);
      error += dx;
      if (error >= dy) {
        error -= dy;
        pos = uint16_t(pos + col_step);
      }
    }
  }
}

}  // namespace lib
