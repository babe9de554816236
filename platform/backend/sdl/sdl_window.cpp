#include "platform/backend/sdl/sdl_window.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/render.h"
#include "platform/vga.h"

namespace platform::sdl {
namespace {

// The driver's pointer: hot spot top left; 'X' outline, 'O' fill, '.' clear.
constexpr std::array<std::string_view, 12> arrow = {
    "X.......",
    "XX......",
    "XOX.....",
    "XOOX....",
    "XOOOX...",
    "XOOOOX..",
    "XOOOOOX.",
    "XOOOOXXX",
    "XOXOOX..",
    "XX.XOOX.",
    "X...XOX.",
    "....XX..",
};
// Opaque colours in the texture's ARGB8888 format.
constexpr uint32_t arrow_outline = 0xFF000000;
constexpr uint32_t arrow_fill = 0xFFFFFFFF;

// The picture at scale 1: 320 x 200 pixels of 1 x 1.2.
constexpr int base_width = 320;
// 200 rows of 1.2 make 240, so a window at a whole scale is exactly 4:3 and needs no bars.
constexpr int base_height = 240;
// Room for a title bar and borders when the scale is chosen to fit.
constexpr int decoration_allowance = 64;

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// The pitch counts pixels, not bytes. Clipping is done per pixel, as the arrow may hang over an
// edge: at x0 = 318 only its first two columns are drawn.
void draw_arrow(uint32_t* pixels, int pitch, int x0, int y0) {
  for (int y = 0; y < int(arrow.size()); ++y) {
    int py = y0 + y;
    if (py < 0 || py >= render::graphics_height) continue;
    for (int x = 0; x < int(arrow[size_t(y)].size()); ++x) {
      int px = x0 + x;
      char c = arrow[size_t(y)][size_t(x)];
      if (c == '.' || px < 0 || px >= render::graphics_width) continue;
      pixels[py * pitch + px] = c == 'X' ? arrow_outline : arrow_fill;
    }
  }
}

// A usable area of 1920 x 1040 allows 6 across and (1040 - 64) / 240 = 4 down, so the scale is 4.
// It is 2 when the display's bounds are unknown, and at least 1 on a tiny display.
int fitting_scale() {
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return 2;
  int s = std::min(bounds.w / base_width, (bounds.h - decoration_allowance) / base_height);
  return std::max(s, 1);
}

}  // namespace

ScreenState capture_screen(bool cursor_on) {
  ScreenState s;
  s.mode = vga::mode();
  s.vga = mem::at(mem::vga_segment, 0);
  s.text = mem::at(mem::text_segment, 0);
  s.dac = &vga::dac();
  s.cursor_col = vga::cursor_col();
  s.cursor_row = vga::cursor_row();
  s.cursor_on = cursor_on;
  s.pointer_visible = mouse::pointer_visible();
  mouse::State m = mouse::current();
  // The driver counts 640 positions across 320 pixels, so x 639 becomes 319; y already counts
  // rows.
  s.pointer_x = m.x / 2;
  s.pointer_y = m.y;
  return s;
}

Window::Window(const WindowOptions& options) {
  int scale = options.scale > 0 ? options.scale : fitting_scale();
  // The window's pixels go to the display as they are (shared memory under
  // X11), not through an OpenGL texture: where OpenGL is drawn in software,
  // that costs a fifth of a core for a picture that changes 20 times a second.
  // The environment's SDL_FRAMEBUFFER_ACCELERATION still decides.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             base_width * scale, base_height * scale, flags);
  if (!window_) fail("cannot open a window");
  SDL_SetWindowMinimumSize(window_, base_width, base_height);
  // The window's own pixels: presenting never waits for the display, which
  // must not hold up the emulated PC's clock.
  if (!SDL_GetWindowSurface(window_)) {
    SDL_DestroyWindow(window_);
    fail("cannot draw into the window");
  }
  SDL_ShowCursor(SDL_DISABLE);
  set_mode(vga::mode_text);
}

Window::~Window() {
  if (window_) SDL_DestroyWindow(window_);
}

void Window::set_mode(int mode) {
  mode = mode == vga::mode_13h ? vga::mode_13h : vga::mode_text;
  if (mode == mode_) return;
  bool graphics = mode == vga::mode_13h;
  width_ = graphics ? render::graphics_width : render::text_width;
  height_ = graphics ? render::graphics_height : render::text_height;
  picture_.assign(size_t(width_) * size_t(height_), 0);
  shown_ = picture_;
  out_ = nullptr;  // the scaling tables are the picture's
  whole_ = true;
  mode_ = mode;
}

namespace {

// Output pixel i of n samples the picture's pixel under its centre.
std::vector<int> sources(int n, int picture_size) {
  std::vector<int> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[size_t(i)] = int(int64_t(2 * i + 1) * picture_size / (2 * int64_t(n)));
  return v;
}

// The output pixels [first, last) that show picture pixels [from, to).
std::pair<int, int> outputs(const std::vector<int>& source, int from, int to) {
  auto first = std::lower_bound(source.begin(), source.end(), from);
  auto last = std::lower_bound(first, source.end(), to);
  return {int(first - source.begin()), int(last - source.begin())};
}

}  // namespace

SDL_Surface* Window::output() {
  SDL_Surface* out = SDL_GetWindowSurface(window_);
  if (!out || out->w < 1 || out->h < 1) return nullptr;
  if (out != out_ || out->w != out_w_ || out->h != out_h_) {
    out_ = out;
    out_w_ = out->w;
    out_h_ = out->h;
    area_ = picture_area(out->w, out->h);
    source_col_ = sources(area_.w, width_);
    source_row_ = sources(area_.h, height_);
    row_.assign(size_t(area_.w), 0);
    whole_ = true;
  }
  return out;
}

void Window::render(const ScreenState& screen) {
  set_mode(screen.mode);
  if (mode_ == vga::mode_13h) {
    render::graphics_to_argb(screen.vga, *screen.dac, picture_.data(), width_);
    if (screen.pointer_visible) draw_arrow(picture_.data(), width_, screen.pointer_x, screen.pointer_y);
  } else {
    render::text_to_argb(screen.text, screen.cursor_col, screen.cursor_row, screen.cursor_on, picture_.data(),
                         width_);
  }
  SDL_Surface* out = output();
  if (!out) {
    whole_ = true;
    return;
  }
  // The rectangle of the picture that differs from what the window shows.
  int x0 = width_, y0 = height_, x1 = 0, y1 = 0;
  if (whole_) {
    x0 = y0 = 0;
    x1 = width_;
    y1 = height_;
  } else {
    for (int y = 0; y < height_; ++y) {
      const uint32_t* now = picture_.data() + size_t(y) * size_t(width_);
      const uint32_t* was = shown_.data() + size_t(y) * size_t(width_);
      if (std::memcmp(now, was, size_t(width_) * 4) == 0) continue;
      int first = 0, last = width_;
      while (now[first] == was[first]) ++first;
      while (now[last - 1] == was[last - 1]) --last;
      x0 = std::min(x0, first);
      x1 = std::max(x1, last);
      y0 = std::min(y0, y);
      y1 = y + 1;
    }
    if (y1 == 0) return;
  }
  if (whole_) {
    SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
    changed_.assign(1, SDL_Rect{0, 0, out->w, out->h});
  }
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) {
    whole_ = true;
    return;
  }
  draw(out, x0, y0, x1, y1);
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  shown_.swap(picture_);
  whole_ = false;
}

// Scales the picture's rectangle [x0, x1) x [y0, y1) into the output: each
// output row of it once, rows that show the same picture row copied again.
void Window::draw(SDL_Surface* out, int x0, int y0, int x1, int y1) {
  auto [dx0, dx1] = outputs(source_col_, x0, x1);
  auto [dy0, dy1] = outputs(source_row_, y0, y1);
  if (dx0 >= dx1 || dy0 >= dy1) return;
  const Uint32 format = out->format->format;
  const bool direct = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
  const int n = dx1 - dx0;
  int expanded = -1;
  for (int dy = dy0; dy < dy1; ++dy) {
    int sy = source_row_[size_t(dy)];
    if (sy != expanded) {
      const uint32_t* src = picture_.data() + size_t(sy) * size_t(width_);
      for (int dx = dx0; dx < dx1; ++dx) row_[size_t(dx)] = src[source_col_[size_t(dx)]];
      expanded = sy;
    }
    auto* dst = static_cast<uint8_t*>(out->pixels) + ptrdiff_t(area_.y + dy) * out->pitch +
                ptrdiff_t(area_.x + dx0) * out->format->BytesPerPixel;
    if (direct) std::memcpy(dst, row_.data() + dx0, size_t(n) * 4);
    else SDL_ConvertPixels(n, 1, SDL_PIXELFORMAT_ARGB8888, row_.data() + dx0, n * 4, format, dst, out->pitch);
  }
  if (!whole_) changed_.push_back(SDL_Rect{area_.x + dx0, area_.y + dy0, n, dy1 - dy0});
}

void Window::show() {
  if (changed_.empty()) return;
  SDL_UpdateWindowSurfaceRects(window_, changed_.data(), int(changed_.size()));
  changed_.clear();
}

void Window::toggle_fullscreen() {
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  whole_ = true;
}

DriverPoint Window::driver_point(int window_x, int window_y) const {
  // On high-density displays the output has more pixels than the window has units.
  int win_w = 1, win_h = 1;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  int out_w = out_w_ > 0 ? out_w_ : win_w, out_h = out_h_ > 0 ? out_h_ : win_h;
  int x = int(int64_t(window_x) * out_w / std::max(win_w, 1));
  int y = int(int64_t(window_y) * out_h / std::max(win_h, 1));
  return to_driver(picture_area(out_w, out_h), x, y);
}

}  // namespace platform::sdl
