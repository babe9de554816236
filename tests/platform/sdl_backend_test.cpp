#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdl_input.h"
#include "platform/backend/sdl/sdl_window.h"
#include "platform/backend/sdl/shown_picture.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/render.h"
#include "platform/vga.h"

namespace platform {
namespace {

// --- Translation of keys, text and positions --------------------------------

TEST(SdlInput, TypedTextBecomesCodePage437) {
  struct Case {
    const char* utf8;
    std::string cp437;
  };
  const Case cases[] = {
      {"a", "a"},
      {"zy", "zy"},
      {"\xC3\x84\xC3\x96\xC3\x9C", "\x8E\x99\x9A"},  // Ä Ö Ü
      {"\xC3\xA4\xC3\xB6\xC3\xBC", "\x84\x94\x81"},  // ä ö ü
      {"\xC3\x9F", "\xE1"},                          // ß
      {"\xC3\xA9", "\x82"},                          // é
      {"a\xE2\x82\xAC" "b", "ab"},                   // the euro sign is not in the code page
      {"\x7F\x01", ""},                              // control characters are no text
      {"\xC3", ""},                                  // a cut-off sequence
  };
  for (const Case& c : cases) EXPECT_EQ(sdl::text_to_cp437(c.utf8), c.cp437) << c.utf8;
}

TEST(SdlInput, KeysThatAreNoTextGiveBiosKeys) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    uint16_t mods;
    int ch, scan;  // -1: no key
  };
  const Case cases[] = {
      {SDL_SCANCODE_UP, SDLK_UP, 0, 0, 72},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, 0, 0, 75},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, 0, 77},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, 0, 0, 80},
      {SDL_SCANCODE_HOME, SDLK_HOME, 0, 0, 71},
      {SDL_SCANCODE_END, SDLK_END, 0, 0, 79},
      {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, 0, 73},
      {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, 0, 81},
      {SDL_SCANCODE_INSERT, SDLK_INSERT, 0, 0, 82},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, 0, 0, 83},
      {SDL_SCANCODE_F1, SDLK_F1, 0, 0, 59},
      {SDL_SCANCODE_F10, SDLK_F10, 0, 0, 68},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 13, 28},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, 13, 28},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 27, 1},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, 8, 14},
      {SDL_SCANCODE_TAB, SDLK_TAB, 0, 9, 15},
      // The keypad moves the cursor with Num Lock off and types digits (as text) with it on.
      {SDL_SCANCODE_KP_8, SDLK_KP_8, 0, 0, 72},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, 0, 83},
      {SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, -1, -1},
      // Ctrl+letter by the layout's letter: Ctrl+C is code 3, and does not abort.
      {SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, 3, 46},
      {SDL_SCANCODE_Y, SDLK_z, KMOD_RCTRL, 26, 44},
      // AltGr (Ctrl and Alt together) types its characters as text.
      {SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_RALT, -1, -1},
      // Letters and digits come as text.
      {SDL_SCANCODE_A, SDLK_a, 0, -1, -1},
      {SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT, -1, -1},
  };
  for (const Case& c : cases) {
    auto key = sdl::key_for_press(c.scancode, c.sym, c.mods);
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    if (c.ch < 0) {
      EXPECT_FALSE(key.has_value());
      continue;
    }
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->ch, c.ch);
    EXPECT_EQ(key->scan, c.scan);
  }
}

TEST(SdlInput, AltEnterTogglesFullscreenAndPlainEnterDoesNot) {
  EXPECT_TRUE(sdl::is_fullscreen_toggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(sdl::is_fullscreen_toggle(SDLK_KP_ENTER, KMOD_RALT));
  EXPECT_FALSE(sdl::is_fullscreen_toggle(SDLK_RETURN, 0));
  EXPECT_FALSE(sdl::is_fullscreen_toggle(SDLK_a, KMOD_LALT));
}

TEST(SdlInput, PictureKeepsFourToThreeWithBarsOnTheLongSide) {
  struct Case {
    int w, h;
    sdl::Rect area;
  };
  const Case cases[] = {
      {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {240, 0, 1440, 1080}},  // bars left and right
      {800, 800, {0, 100, 800, 600}},      // bars above and below
  };
  for (const Case& c : cases) {
    sdl::Rect r = sdl::picture_area(c.w, c.h);
    EXPECT_EQ(r.x, c.area.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.area.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.area.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.area.h) << c.w << "x" << c.h;
  }
}

TEST(SdlInput, PositionsMapToDriverCoordinatesClampedToThePicture) {
  const sdl::Rect picture{240, 0, 1440, 1080};
  struct Case {
    int x, y, dx, dy;
  };
  const Case cases[] = {
      {240, 0, 0, 0},          {240 + 1439, 1079, 639, 199}, {240 + 720, 540, 320, 100},
      {100, 500, 0, 92},       // on the left bar
      {1900, -5, 639, 0},      // beyond the right bar, above the window
      {240 + 1440, 1080, 639, 199},
  };
  for (const Case& c : cases) {
    sdl::DriverPoint p = sdl::to_driver(picture, c.x, c.y);
    EXPECT_EQ(p.x, c.dx) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.dy) << c.x << "," << c.y;
  }
}

// --- Skipping presents that would show the same -----------------------------

// A screen of either mode, with its memory of its own.
struct Screen {
  std::vector<uint8_t> vga = std::vector<uint8_t>(64000, 7);
  std::vector<uint8_t> text = std::vector<uint8_t>(80 * 25 * 2, 0x20);
  std::array<uint8_t, 768> dac{};
  sdl::ScreenState state(int mode) {
    sdl::ScreenState s;
    s.mode = mode;
    s.vga = vga.data();
    s.text = text.data();
    s.dac = &dac;
    s.pointer_x = 10;
    s.pointer_y = 20;
    return s;
  }
};

TEST(ShownPicture, TheSameScreenShownAgainIsSkipped) {
  for (int mode : {vga::mode_13h, vga::mode_text}) {
    Screen screen;
    sdl::ShownPicture shown;
    EXPECT_TRUE(shown.differs(screen.state(mode))) << "nothing shown yet";
    shown.remember(screen.state(mode));
    EXPECT_FALSE(shown.differs(screen.state(mode))) << "mode " << mode;
    // The same bytes drawn again, and a colour table loaded with the same values.
    screen.vga.assign(64000, 7);
    screen.dac = std::array<uint8_t, 768>{};
    EXPECT_FALSE(shown.differs(screen.state(mode))) << "mode " << mode;
    shown.forget();
    EXPECT_TRUE(shown.differs(screen.state(mode))) << "a window that lost its picture shows it again";
  }
}

TEST(ShownPicture, EveryChangeAPlayerWouldSeeIsShown) {
  struct Case {
    const char* label;
    int mode;
    void (*change)(Screen&, sdl::ScreenState&);
  };
  const Case cases[] = {
      {"last screen byte", vga::mode_13h, [](Screen& sc, sdl::ScreenState&) { sc.vga[63999] = 8; }},
      {"first screen byte", vga::mode_13h, [](Screen& sc, sdl::ScreenState&) { sc.vga[0] = 0; }},
      {"a colour", vga::mode_13h, [](Screen& sc, sdl::ScreenState&) { sc.dac[767] = 1; }},
      {"pointer shown", vga::mode_13h, [](Screen&, sdl::ScreenState& s) { s.pointer_visible = true; }},
      {"mode", vga::mode_13h, [](Screen&, sdl::ScreenState& s) { s.mode = vga::mode_text; }},
      {"a character", vga::mode_text, [](Screen& sc, sdl::ScreenState&) { sc.text[3998] = 'A'; }},
      {"an attribute", vga::mode_text, [](Screen& sc, sdl::ScreenState&) { sc.text[3999] = 0x1F; }},
      {"cursor blink", vga::mode_text, [](Screen&, sdl::ScreenState& s) { s.cursor_on = true; }},
      {"cursor row", vga::mode_text, [](Screen&, sdl::ScreenState& s) { s.cursor_row = 3; }},
  };
  for (const Case& c : cases) {
    Screen screen;
    sdl::ShownPicture shown;
    shown.remember(screen.state(c.mode));
    sdl::ScreenState s = screen.state(c.mode);
    c.change(screen, s);
    EXPECT_TRUE(shown.differs(s)) << c.label;
  }
}

TEST(ShownPicture, ThePointerCountsOnlyWhereItIsDrawn) {
  Screen screen;
  sdl::ShownPicture shown;
  sdl::ScreenState s = screen.state(vga::mode_13h);
  s.pointer_visible = true;
  shown.remember(s);
  s.pointer_x = 11;
  EXPECT_TRUE(shown.differs(s)) << "a visible pointer moved";
  s = screen.state(vga::mode_13h);
  shown.remember(s);
  s.pointer_x = 200;
  EXPECT_FALSE(shown.differs(s)) << "a hidden pointer moved";
  s = screen.state(vga::mode_text);
  shown.remember(s);
  screen.dac[0] = 5;
  s.pointer_visible = true;
  EXPECT_FALSE(shown.differs(s)) << "text mode draws neither the colour table nor the pointer";
}

// --- The window, on SDL's invisible video driver --------------------------

// Runs SDL on its dummy driver, so the tests need no display.
class DummyVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    if (old) saved_ = old;
    had_ = old != nullptr;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  void TearDown() override {
    if (had_) setenv("SDL_VIDEODRIVER", saved_.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
  }
  std::string saved_;
  bool had_ = false;
};

class SdlWindow : public DummyVideo {
 protected:
  void SetUp() override {
    DummyVideo::SetUp();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no dummy video: " << SDL_GetError();
    up_ = true;
  }
  void TearDown() override {
    window.reset();
    if (up_) SDL_Quit();
    DummyVideo::TearDown();
  }
  // What the window's output holds after render (w x h ARGB pixels).
  std::vector<uint32_t> read_output(int w, int h) {
    std::vector<uint32_t> px(size_t(w * h));
    SDL_Surface* out = SDL_GetWindowSurface(window->handle());
    EXPECT_NE(out, nullptr) << SDL_GetError();
    if (!out || out->w != w || out->h != h) return px;
    EXPECT_EQ(SDL_ConvertPixels(w, h, out->format->format, out->pixels, out->pitch, SDL_PIXELFORMAT_ARGB8888,
                                px.data(), w * 4),
              0)
        << SDL_GetError();
    return px;
  }
  std::unique_ptr<sdl::Window> window;
  bool up_ = false;
};

// Output row in the middle of screen row sy, at 1.2 output rows a screen row.
int out_row(int sy, int scale) { return (sy * 12 + 6) * scale / 10; }

TEST_F(SdlWindow, ModeThirteenFillsTheWindowAtFourToThreeWithThePointerOnTop) {
  window = std::make_unique<sdl::Window>(sdl::WindowOptions{"test", 1, false, true});
  std::array<uint8_t, 768> dac{};
  dac[3 * 1] = 63;      // 1: red
  dac[3 * 2 + 1] = 63;  // 2: green
  std::vector<uint8_t> vga(64000, 1);
  vga[0] = 2;
  vga[199 * 320 + 319] = 2;
  std::vector<uint8_t> vga_before = vga;
  sdl::ScreenState s;
  s.mode = vga::mode_13h;
  s.vga = vga.data();
  s.dac = &dac;
  s.pointer_visible = true;
  s.pointer_x = 100;
  s.pointer_y = 50;
  window->render(s);
  std::vector<uint32_t> out = read_output(320, 240);
  auto at = [&](int x, int y) { return out[size_t(y * 320 + x)] | 0xFF000000u; };
  EXPECT_EQ(at(0, 0), 0xFF00FF00u);
  EXPECT_EQ(at(319, 239), 0xFF00FF00u);
  EXPECT_EQ(at(200, 120), 0xFFFF0000u);
  EXPECT_EQ(at(100, out_row(50, 1)), 0xFF000000u);  // the arrow's tip, its outline
  EXPECT_EQ(at(101, out_row(52, 1)), 0xFFFFFFFFu);  // inside the arrow
  EXPECT_EQ(at(99, out_row(52, 1)), 0xFFFF0000u);   // left of the hot spot: the screen
  EXPECT_EQ(vga, vga_before) << "the pointer must not be drawn into the screen memory";

  s.pointer_visible = false;
  window->render(s);
  out = read_output(320, 240);
  EXPECT_EQ(at(101, out_row(52, 1)), 0xFFFF0000u);
}

// The window sends only what changed, so it must redraw all of it once its
// pixels are lost, and the parts it keeps must still be right.
TEST_F(SdlWindow, OnlyTheChangedPartIsDrawnUntilThePictureIsLost) {
  window = std::make_unique<sdl::Window>(sdl::WindowOptions{"test", 1, false, true});
  std::array<uint8_t, 768> dac{};
  dac[3 * 1] = 63;      // 1: red
  dac[3 * 2 + 2] = 63;  // 2: blue
  std::vector<uint8_t> vga(64000, 1);
  sdl::ScreenState s;
  s.mode = vga::mode_13h;
  s.vga = vga.data();
  s.dac = &dac;
  window->render(s);
  window->show();
  SDL_Surface* out = SDL_GetWindowSurface(window->handle());
  ASSERT_NE(out, nullptr);
  // Lost pixels: what the display would show after the window was covered.
  SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 255, 0));
  vga[100 * 320 + 200] = 2;
  window->render(s);
  std::vector<uint32_t> px = read_output(320, 240);
  auto at = [&](int x, int y) { return px[size_t(y * 320 + x)] | 0xFF000000u; };
  EXPECT_EQ(at(200, out_row(100, 1)), 0xFF0000FFu) << "the changed pixel";
  EXPECT_EQ(at(10, 10), 0xFF00FF00u) << "the rest is not drawn again";

  window->forget_picture();
  window->render(s);
  px = read_output(320, 240);
  EXPECT_EQ(at(10, 10), 0xFFFF0000u);
  EXPECT_EQ(at(200, out_row(100, 1)), 0xFF0000FFu);
  EXPECT_EQ(at(319, 239), 0xFFFF0000u);

  // A colour change reaches every pixel of that colour.
  dac[3 * 1 + 1] = 63;  // 1: yellow
  window->render(s);
  px = read_output(320, 240);
  EXPECT_EQ(at(0, 0), 0xFFFFFF00u);
  EXPECT_EQ(at(319, 239), 0xFFFFFF00u);
  EXPECT_EQ(at(200, out_row(100, 1)), 0xFF0000FFu);
}

TEST_F(SdlWindow, PointerNearTheEdgeIsClipped) {
  window = std::make_unique<sdl::Window>(sdl::WindowOptions{"test", 1, false, true});
  std::array<uint8_t, 768> dac{};
  std::vector<uint8_t> vga(64000, 0);
  sdl::ScreenState s;
  s.mode = vga::mode_13h;
  s.vga = vga.data();
  s.dac = &dac;
  s.pointer_visible = true;
  s.pointer_x = 319;
  s.pointer_y = 199;
  window->render(s);  // must stay inside the texture (the sanitizers watch)
  std::vector<uint32_t> out = read_output(320, 240);
  EXPECT_EQ(out[size_t(out_row(199, 1) * 320 + 319)] | 0xFF000000u, 0xFF000000u);
}

TEST_F(SdlWindow, TextModeShowsTheTextScreenAtFourToThree) {
  window = std::make_unique<sdl::Window>(sdl::WindowOptions{"test", 2, false, true});
  std::vector<uint8_t> text(80 * 25 * 2, 0);
  for (size_t i = 0; i < text.size(); i += 2) text[i + 1] = 0x1F;  // white on blue
  text[0] = 'H';
  sdl::ScreenState s;
  s.mode = vga::mode_text;
  s.text = text.data();
  window->render(s);
  std::vector<uint32_t> out = read_output(640, 480);
  auto at = [&](int x, int y) { return out[size_t(y * 640 + x)] | 0xFF000000u; };
  EXPECT_EQ(at(0, 2), 0xFFFFFFFFu);  // the H's left stroke
  EXPECT_EQ(at(3, 2), 0xFF0000AAu);  // between its strokes
  EXPECT_EQ(at(639, 479), 0xFF0000AAu);
}

// --- The backend ----------------------------------------------------------

class SdlBackendTest : public DummyVideo {
 protected:
  void SetUp() override {
    DummyVideo::SetUp();
    keyboard::clear();
    mouse::clear();
    machine::reset_for_tests();
    Settings s;
    s.scale = 1;
    try {
      backend = make_sdl_backend(s, "test");
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
  }
  void TearDown() override {
    if (backend) backend->program_ending(0);
    backend.reset();
    machine::reset_for_tests();
    keyboard::clear();
    mouse::clear();
    DummyVideo::TearDown();
  }
  // Lets a few milliseconds pass, long enough for the events to be fetched.
  void settle() { backend->pass_time_to(backend->now_ns() + 3000000); }
  std::unique_ptr<Backend> backend;
};

TEST_F(SdlBackendTest, ClockFollowsTheWallAndSleepsUntilTheTarget) {
  uint64_t t0 = backend->now_ns();
  backend->charge(1000000000);
  EXPECT_LT(backend->now_ns() - t0, 500000000u) << "charge must not move the wall clock";
  backend->pass_time_to(t0 + 20000000);
  EXPECT_GE(backend->now_ns(), t0 + 20000000);
  EXPECT_EQ(backend->next_due_ns(), UINT64_MAX);
}

TEST_F(SdlBackendTest, TextAndKeysReachTheKeyboardBuffer) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, "\xC3\xA4z");
  SDL_PushEvent(&e);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.scancode = SDL_SCANCODE_UP;
  k.key.keysym.sym = SDLK_UP;
  SDL_PushEvent(&k);
  settle();
  backend->service(PollKind::keyboard);
  ASSERT_TRUE(keyboard::key_available());
  EXPECT_EQ(keyboard::read_key().ch, 0x84);
  keyboard::Key z = keyboard::read_key();
  EXPECT_EQ(z.ch, 'z');
  EXPECT_EQ(z.scan, 44);
  keyboard::Key up = keyboard::read_key();
  EXPECT_EQ(up.ch, 0);
  EXPECT_EQ(up.scan, 72);
}

TEST_F(SdlBackendTest, MouseMovesAndClicksInDriverCoordinates) {
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.button = SDL_BUTTON_RIGHT;
  m.button.state = SDL_PRESSED;
  m.button.x = 160;  // the middle of a 320 x 240 window
  m.button.y = 120;
  SDL_PushEvent(&m);
  settle();
  EXPECT_EQ(mouse::current().x, 320);
  EXPECT_EQ(mouse::current().y, 100);
  EXPECT_EQ(mouse::press_info(1).count, 1);
}

TEST_F(SdlBackendTest, ClosingTheWindowStopsTheRun) {
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  settle();  // returns early: the run must end, not sleep on
  try {
    backend->service(PollKind::wait);
    FAIL() << "service did not stop the run";
  } catch (const Stop& s) {
    EXPECT_EQ(s.reason, StopReason::window_closed);
  }
  EXPECT_TRUE(machine::stopping());
}

}  // namespace
}  // namespace platform
