/*
 * Turns the emulated screen into pixels in an SDL window. capture_screen gathers pointers to the
 * screen memory and the DAC, not copies, so a ScreenState shows what they hold when it is
 * rendered. Window::render picks the texture for the mode, fills it and copies it to the renderer;
 * show then brings the result to the display. Drawing and driver_point both use picture_area, so
 * mouse positions match the picture on view.
 */
#include "platform/backend/sdl/sdl_window.h"

#include <algorithm>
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
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             base_width * scale, base_height * scale, flags);
  if (!window_) fail("cannot open a window");
  SDL_SetWindowMinimumSize(window_, base_width, base_height);
  // No vsync: presenting must never hold up the emulated PC's clock.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    fail("cannot draw into the window");
  }
  // SDL reads this hint when a texture is created, so it must be set before set_mode makes the
  // first one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_ShowCursor(SDL_DISABLE);
  set_mode(vga::mode_text);
}

// The texture goes first: destroying the renderer also frees its textures, which would leave
// texture_ dangling.
Window::~Window() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void Window::set_mode(int mode) {
  // A mode other than 13h is treated as text.
  mode = mode == vga::mode_13h ? vga::mode_13h : vga::mode_text;
  // render calls this for each frame, so the texture is remade only when the mode changes.
  if (mode == mode_ && texture_) return;
  if (texture_) SDL_DestroyTexture(texture_);
  bool graphics = mode == vga::mode_13h;
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               graphics ? render::graphics_width : render::text_width,
                               graphics ? render::graphics_height : render::text_height);
  if (!texture_) fail("cannot make the screen texture");
  // Stored only after success; after a failure the null texture_ makes the next call try again.
  mode_ = mode;
}

void Window::render(const ScreenState& screen) {
  set_mode(screen.mode);
  void* locked = nullptr;
  int pitch_bytes = 0;
  // If the lock fails, the texture is still copied below, just without new pixels.
  if (SDL_LockTexture(texture_, nullptr, &locked, &pitch_bytes) == 0) {
    auto* pixels = static_cast<uint32_t*>(locked);
    // SDL gives the row length in bytes, while the drawing code steps in 4-byte pixels.
    int pitch = pitch_bytes / 4;
    if (mode_ == vga::mode_13h) {
      render::graphics_to_argb(screen.vga, *screen.dac, pixels, pitch);
      if (screen.pointer_visible) draw_arrow(pixels, pitch, screen.pointer_x, screen.pointer_y);
    } else {
      render::text_to_argb(screen.text, screen.cursor_col, screen.cursor_row, screen.cursor_on,
                           pixels, pitch);
    }
    SDL_UnlockTexture(texture_);
  }
  // Black fills the bars that the picture leaves free.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  Rect r = picture_rect();
  SDL_Rect dst{r.x, r.y, r.w, r.h};
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
}

void Window::show() { SDL_RenderPresent(renderer_); }

void Window::toggle_fullscreen() {
  // Asked of SDL each time rather than remembered, so a window that began in fullscreen toggles
  // correctly too.
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Rect Window::picture_rect() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
  return picture_area(w, h);
}

DriverPoint Window::driver_point(int window_x, int window_y) const {
  // On high-density displays the output has more pixels than the window has units.
  int win_w = 1, win_h = 1, out_w = 1, out_h = 1;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  if (SDL_GetRendererOutputSize(renderer_, &out_w, &out_h) != 0) {
    out_w = win_w;
    out_h = win_h;
  }
  // In a window 800 units wide with 1600 output pixels, x 100 becomes 200.
  int x = int(int64_t(window_x) * out_w / std::max(win_w, 1));
  int y = int(int64_t(window_y) * out_h / std::max(win_h, 1));
  return to_driver(picture_area(out_w, out_h), x, y);
}

}  // namespace platform::sdl
