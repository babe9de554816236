// The window that shows the emulated screen: a streaming texture the size of
// the current mode, letterboxed at 4:3, with the mouse driver's pointer drawn
// over the picture (never into the screen memory).
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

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

  // Mode 13h gets a 320 x 200 texture, text mode 640 x 400.
  void set_mode(int mode);

  // Everything one frame costs: the screen expanded straight into the locked
  // texture, the pointer over it, the copy into the letterboxed area.
  void render(const ScreenState& screen);
  void show();
  void present(const ScreenState& screen) {
    render(screen);
    show();
  }

  void toggle_fullscreen();

  // A position in window coordinates as mouse driver coordinates.
  DriverPoint driver_point(int window_x, int window_y) const;

  SDL_Window* handle() { return window_; }
  SDL_Renderer* renderer() { return renderer_; }

 private:
  Rect picture_rect() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int mode_ = -1;
};

}  // namespace platform::sdl
