// The window that shows the emulated screen letterboxed at 4:3, with the mouse
// driver's pointer drawn over the picture (never into the screen memory). It
// scales the picture itself straight into the window's own pixels and sends
// the display only the part that changed since the last picture: with a
// software-rendered display, drawing a whole scaled picture for each change
// would cost far more than the game.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdl_input.h"

namespace platform::sdl {

// What one frame shows.
struct ScreenState {
  int mode = 0;
  const uint8_t* vga = nullptr;   // 64000 bytes of mode 13h
  const uint8_t* text = nullptr;  // 80 x 25 cells of mode 3
  const std::array<uint8_t, 768>* dac = nullptr;
  int cursor_col = 0, cursor_row = 0;
  bool cursor_on = false;
  bool pointer_visible = false;
  int pointer_x = 0, pointer_y = 0;  // screen pixels
};

// The emulated PC's screen as it stands; cursor_on is the blink phase.
ScreenState capture_screen(bool cursor_on);

struct WindowOptions {
  std::string title;
  int scale = 0;  // 0: the largest integer scale that fits the display
  bool fullscreen = false;
  bool hidden = false;  // for benchmarks and tests
};

class Window {
 public:
  // SDL's video must be up. Throws std::runtime_error with SDL's message.
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Mode 13h is a picture of 320 x 200, text mode 640 x 400.
  void set_mode(int mode);

  // Everything one frame costs: the screen expanded into the picture, the
  // pointer over it, the part that differs from the last picture scaled into
  // the window's pixels.
  void render(const ScreenState& screen);
  // Sends what render drew to the display.
  void show();
  void present(const ScreenState& screen) {
    render(screen);
    show();
  }

  void toggle_fullscreen();
  // The window lost its picture (shown again, exposed, resized): the next
  // render draws all of it.
  void forget_picture() { whole_ = true; }

  // A position in window coordinates as mouse driver coordinates.
  DriverPoint driver_point(int window_x, int window_y) const;

  SDL_Window* handle() { return window_; }

 private:
  // The window's pixels, and the picture's place in them, as they are now.
  SDL_Surface* output();
  void draw(SDL_Surface* out, int x0, int y0, int x1, int y1);

  SDL_Window* window_ = nullptr;
  int mode_ = -1;
  int width_ = 0, height_ = 0;      // of the picture
  std::vector<uint32_t> picture_;   // what the screen shows now, 0xFFRRGGBB
  std::vector<uint32_t> shown_;     // what the window shows
  bool whole_ = true;               // the window shows nothing of shown_
  SDL_Surface* out_ = nullptr;      // the window's pixels when shown_ was drawn
  int out_w_ = 0, out_h_ = 0;
  Rect area_{0, 0, 1, 1};           // the picture in the output
  std::vector<int> source_col_, source_row_;  // output column / row -> picture's
  std::vector<uint32_t> row_;       // one output row of the picture
  std::vector<SDL_Rect> changed_;   // output rectangles drawn since the last show
};

}  // namespace platform::sdl
