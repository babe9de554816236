#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/backend/sdl/sdl_audio.h"
#include "platform/backend/sdl/sdl_input.h"
#include "platform/backend/sdl/sdl_recorder.h"
#include "platform/backend/sdl/sdl_window.h"
#include "platform/backend/sdl/shown_picture.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/vga.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint64_t ms = 1000000;
// At most about 70 pictures a second, like the screen the programs were made for.
constexpr uint64_t present_interval_ns = vga::refresh_ns;
// A present may come this much early, so that the presents keep step with
// the program's frames instead of waking the program between them.
constexpr uint64_t present_slack_ns = present_interval_ns / 4;
// Waits shorter than this (a frame's) sleep without watching for events.
constexpr uint64_t sleep_only_ns = 20 * ms;
// Events are fetched at most this often: polls come far faster than a person types.
constexpr uint64_t pump_interval_ns = 1 * ms;
// Waits end early for the window's events; below a millisecond they sleep.
constexpr uint64_t ms_ns = 1 * ms;
constexpr uint64_t cursor_blink_ns = 267 * ms;

class SdlBackend final : public Backend {
 public:
  SdlBackend(const Settings& s, const char* title) : start_(Clock::now()) {
    // SIGINT and SIGTERM stay SDL's: they arrive as a quit, which ends the run cleanly.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      throw std::runtime_error(std::string("cannot open the display: ") + SDL_GetError());
    sdl_up_ = true;
    try {
      window_ = std::make_unique<sdl::Window>(sdl::WindowOptions{title, s.scale, s.fullscreen, false});
    } catch (...) {
      shut_down();
      throw;
    }
    window_->set_mode(vga::mode());
    if (!s.record_path.empty()) {
      try {
        recorder_ = sdl::open_recording(s.record_path, title);
      } catch (...) {
        shut_down();
        throw;
      }
    }
    SDL_StartTextInput();
    audio_ = sdl::AudioOutput::open();  // none: the PC runs silent
  }
  ~SdlBackend() override { shut_down(); }

  uint64_t now_ns() override {
    return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_).count());
  }

  void pass_time_to(uint64_t t_ns) override {
    for (;;) {
      uint64_t now = now_ns();
      if (now >= t_ns || quit_) return;
      // A frame's wait sleeps: what comes meanwhile is fetched when it ends,
      // before the program looks. A longer wait fetches the events itself as
      // they come.
      bool sleeps = t_ns - now < sleep_only_ns;
      tend_window(now, sleeps);
      if (quit_) return;
      // Up to the target, or to the next present (a cursor blinks meanwhile)
      // unless the target comes soon after it: the picture cannot change
      // during the wait, and a frame that ends then is shown at once.
      uint64_t wake = t_ns > next_present_ + present_slack_ns ? next_present_ : t_ns;
      uint64_t ns = wake > now ? wake - now : 0;
      if (sleeps) std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
      else wait_for_event(ns);
    }
  }

  void charge(uint64_t) override {}
  uint64_t next_due_ns() override { return UINT64_MAX; }

  void service(PollKind) override {
    tend_window(now_ns());
    if (quit_) machine::stop(StopReason::window_closed);
  }

  // Whether the picture changed is the comparison's to say: a program may
  // show the same buffer again, frame after frame.
  void frame_shown() override {}

  void mode_changed(int mode) override {
    if (!window_) return;
    window_->set_mode(mode);
    shown_.forget();
  }

  void program_ending(int) override { shut_down(); }

  bool shows_stages() override { return window_ != nullptr; }
  bool wall_clock() override { return true; }

 private:
  void tend_window(uint64_t now, bool pump = true) {
    if (!window_) return;
    if (pump && now >= next_pump_) {
      next_pump_ = now + pump_interval_ns;
      SDL_Event e;
      while (SDL_PollEvent(&e)) handle(e);
    }
    if (now + present_slack_ns >= next_present_) {
      next_present_ = now + present_interval_ns;
      present_if_changed(now);
    }
  }

  // Sleeps for up to ns, handling the first event that comes meanwhile, so
  // that waiting costs one wake-up instead of one a slice.
  void wait_for_event(uint64_t ns) {
    if (ns < ms_ns) {
      std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
      return;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, int(ns / ms_ns))) handle(e);
  }

  void present_if_changed(uint64_t now) {
    bool cursor_on = (now / cursor_blink_ns) % 2 == 0;
    sdl::ScreenState s = sdl::capture_screen(cursor_on);
    if (!shown_.differs(s)) return;
    window_->present(s);
    shown_.remember(s);
  }

  void forget_picture() {
    shown_.forget();
    window_->forget_picture();
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        if (recorder_) recorder_->quit(now_ns());
        break;
      case SDL_WINDOWEVENT:
        // Shown again, resized or uncovered: the old picture is gone.
        forget_picture();
        break;
      case SDL_KEYDOWN: key_down(e.key.keysym, e.key.repeat != 0); break;
      case SDL_TEXTINPUT:
        for (char c : sdl::text_to_cp437(e.text.text)) push_key(keys::for_char(uint8_t(c)));
        break;
      case SDL_MOUSEMOTION: move_mouse(e.motion.x, e.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        move_mouse(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT) press(0, e.type == SDL_MOUSEBUTTONDOWN);
        if (e.button.button == SDL_BUTTON_RIGHT) press(1, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      default: break;
    }
  }

  // SDL's key repeat stands in for the keyboard's own.
  void key_down(const SDL_Keysym& k, bool repeat) {
    if (sdl::is_fullscreen_toggle(k.sym, k.mod)) {
      if (!repeat) window_->toggle_fullscreen();
      forget_picture();
      return;
    }
    if (auto key = sdl::key_for_press(k.scancode, k.sym, k.mod)) push_key(*key);
  }

  void push_key(keyboard::Key key) {
    keyboard::push(key);
    if (recorder_) recorder_->key(now_ns(), key);
  }

  void press(int button, bool down) {
    mouse::button(button, down);
    if (recorder_) recorder_->button(now_ns(), button, down);
  }

  void move_mouse(int x, int y) {
    sdl::DriverPoint p = window_->driver_point(x, y);
    mouse::move_to(p.x, p.y);
    if (recorder_) recorder_->move(now_ns(), p.x, p.y);
  }

  void shut_down() {
    audio_.reset();
    window_.reset();
    if (sdl_up_) SDL_Quit();
    sdl_up_ = false;
  }

  Clock::time_point start_;
  bool sdl_up_ = false;
  std::unique_ptr<sdl::Window> window_;
  std::unique_ptr<sdl::AudioOutput> audio_;
  std::unique_ptr<sdl::InputRecorder> recorder_;  // KAVOST_RECORD
  bool quit_ = false;
  uint64_t next_pump_ = 0, next_present_ = 0;
  sdl::ShownPicture shown_;
};

}  // namespace

std::unique_ptr<Backend> make_sdl_backend(const Settings& s, const char* title) {
  return std::make_unique<SdlBackend>(s, title);
}

}  // namespace platform
