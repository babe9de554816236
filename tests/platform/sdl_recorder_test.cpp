// The recording of the window's input as an input script: its lines and
// waits, every key the window can give written so that the script gives it
// back, the recording file's parts under the launcher, and a game of input
// given to the window on SDL's dummy driver that its recording replays,
// headless, to the same input at the same times.
#include "platform/backend/sdl/sdl_recorder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/headless/input_script.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/settings.h"
#include "support/scratch_folder.h"

namespace platform {
namespace {

constexpr uint64_t ms = 1000000;

std::string recorded(const std::function<void(sdl::InputRecorder&)>& play) {
  std::string text;
  sdl::InputRecorder r([&](std::string_view lines) { text += lines; });
  play(r);
  return text;
}

TEST(InputRecorder, WritesEachInputAfterTheWaitThatBringsItToItsTime) {
  std::string text = recorded([](sdl::InputRecorder& r) {
    r.key(120 * ms + 400000, {0, 72});
    r.key(120 * ms + 900000, keys::for_char('a'));  // the same millisecond: no wait
    r.move(300 * ms, 320, 100);
    r.move(305 * ms, 330, 104);  // closer than the gap: only the last one is written
    r.move(310 * ms, 340, 108);
    r.button(400 * ms, 0, true);
    r.button(430 * ms, 0, false);
    r.move(500 * ms, 340, 108);  // back where it was written last: nothing
    r.button(520 * ms, 1, true);
    r.key(600 * ms, keys::for_char('"'));
    r.quit(1000 * ms);
  });
  EXPECT_EQ(text,
            "wait 120\nkey up\nkey \"a\"\n"
            "wait 180\nmove 160 100\n"
            "wait 10\nmove 170 108\n"
            "wait 90\npress left\n"
            "wait 30\nrelease left\n"
            "wait 90\npress right\n"
            "wait 80\nkey \"\\\"\"\n"
            "wait 400\nquit\n");
}

TEST(InputRecorder, EveryKeyTheWindowGivesComesBackFromTheScript) {
  std::vector<keyboard::Key> keys_given;
  for (const char* name : {"up", "down", "left", "right", "home", "end", "pgup", "pgdn", "ins", "del", "enter", "esc",
                           "backspace", "tab", "space", "f1", "f5", "f10"})
    keys_given.push_back(*keys::named(name));
  for (int c = 0x20; c <= 0xFF; ++c)
    if (c != 0x7F) keys_given.push_back(keys::for_char(uint8_t(c)));
  for (keyboard::Key k : keys_given) {
    std::string line = sdl::key_command(k);
    SCOPED_TRACE(std::to_string(k.ch) + "/" + std::to_string(k.scan) + ": " + line);
    ASSERT_FALSE(line.empty());
    auto commands = script::parse(line);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].op, script::Op::key);
    EXPECT_EQ(commands[0].key.ch, k.ch);
    EXPECT_EQ(commands[0].key.scan, k.scan);
  }
  // Ctrl with a letter has no name in the script: it is left out, and said so.
  EXPECT_EQ(sdl::key_command(keys::for_char(3)), "");
  std::string text = recorded([](sdl::InputRecorder& r) { r.key(5 * ms, keys::for_char(3)); });
  EXPECT_EQ(text, "wait 5\n# left out: a key of code 3, scan 46\n");
  EXPECT_TRUE(script::parse(text).size() == 1u) << "the comment gives no input";
}

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(InputRecorder, TheFileStartsAfreshUnlessTheLauncherAnnouncedTheProgram) {
  test_support::ScratchFolder folder("recording", test_support::not_current);
  const std::string path = (folder.path() / "play.script").string();
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"", "# dungeon, recorded in the window\nwait 7\nquit\n"},
      {"key up\n", "# dungeon, recorded in the window\nwait 7\nquit\n"},
      {"program intro\nwait 5\nquit\n", "# dungeon, recorded in the window\nwait 7\nquit\n"},
      {"program intro\nwait 5\nprogram dungeon\n", "program intro\nwait 5\nprogram dungeon\n# dungeon, recorded in the window\nwait 7\nquit\n"},
      {"program dungeon", "program dungeon\n# dungeon, recorded in the window\nwait 7\nquit\n"},
  };
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::binary) << c.before;
    sdl::open_recording(path, "dungeon")->quit(7 * ms);
    EXPECT_EQ(slurp(path), c.after) << c.before;
  }
  EXPECT_THROW(sdl::open_recording((folder.path() / "no-such-folder" / "x").string(), "dungeon"), SettingsError);
}

// --- A game given to the window, and its replay ---------------------------

// What a program reads of the keyboard and the mouse, poll by poll, with
// the time it read it.
struct Seen {
  uint64_t ms;
  std::string what;
};

std::vector<Seen> watch(Backend& backend, uint64_t until_ns, const std::function<void(uint64_t)>& give = nullptr) {
  std::vector<Seen> seen;
  mouse::State last = mouse::current();  // as the devices were cleared
  try {
    for (uint64_t now = backend.now_ns(); now < until_ns; now = backend.now_ns()) {
      if (give) give(now);
      backend.service(PollKind::keyboard);
      while (keyboard::key_available()) {
        keyboard::Key k = keyboard::read_key();
        seen.push_back({now / ms, "key " + std::to_string(k.ch) + " " + std::to_string(k.scan)});
      }
      mouse::State m = mouse::state();
      if (m.x != last.x || m.y != last.y || m.buttons != last.buttons)
        seen.push_back({now / ms, "mouse " + std::to_string(m.x) + " " + std::to_string(m.y) + " " + std::to_string(m.buttons)});
      last = m;
      backend.pass_time_to(now + ms);
    }
  } catch (const Stop& s) {
    seen.push_back({backend.now_ns() / ms, s.reason == StopReason::window_closed ? "closed" : "ended"});
  }
  return seen;
}

void push_key(SDL_Scancode scancode, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  SDL_PushEvent(&e);
}

void push_text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, utf8);
  SDL_PushEvent(&e);
}

void push_mouse(Uint32 type, int x, int y, Uint8 button = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

class RecordedWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    had_ = old != nullptr;
    if (old) saved_ = old;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    reset_devices();
  }
  void TearDown() override {
    reset_devices();
    if (had_) setenv("SDL_VIDEODRIVER", saved_.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
  }
  static void reset_devices() {
    machine::reset_for_tests();
    keyboard::clear();
    mouse::clear();
  }
  std::string saved_;
  bool had_ = false;
};

TEST_F(RecordedWindow, ItsRecordingReplaysHeadlessToTheSameInputAtTheSameTimes) {
  test_support::ScratchFolder folder("recorded_window", test_support::not_current);
  Settings s;
  s.scale = 1;  // a window of 320 x 240
  s.record_path = (folder.path() / "play.script").string();
  std::unique_ptr<Backend> window;
  try {
    window = make_sdl_backend(s, "dungeon");
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no dummy video: " << e.what();
  }
  // The player's input, each at its moment after the start.
  struct Given {
    uint64_t at_ms;
    std::function<void()> give;
  };
  std::vector<Given> input = {
      {40, [] { push_key(SDL_SCANCODE_UP, SDLK_UP); }},
      {75, [] { push_text("q\xC3\xA4"); }},
      {110, [] { push_mouse(SDL_MOUSEMOTION, 100, 60); }},
      {150, [] { push_mouse(SDL_MOUSEBUTTONDOWN, 100, 60, SDL_BUTTON_LEFT); }},
      {190, [] { push_mouse(SDL_MOUSEBUTTONUP, 100, 60, SDL_BUTTON_LEFT); }},
      {230, [] { push_mouse(SDL_MOUSEMOTION, 300, 230); }},
      {260, [] { push_mouse(SDL_MOUSEBUTTONDOWN, 300, 230, SDL_BUTTON_RIGHT); }},
      {300, [] { push_key(SDL_SCANCODE_F3, SDLK_F3); }},
      {340, [] {
         SDL_Event q{};
         q.type = SDL_QUIT;
         SDL_PushEvent(&q);
       }},
  };
  size_t next = 0;
  std::vector<Seen> played = watch(*window, 2000 * ms, [&](uint64_t now) {
    while (next < input.size() && now >= input[next].at_ms * ms) input[next++].give();
  });
  window->program_ending(0);
  window.reset();
  reset_devices();
  ASSERT_FALSE(played.empty());
  ASSERT_EQ(played.back().what, "closed");

  Settings h;
  h.backend = BackendKind::headless;
  h.script_path = s.record_path;
  std::unique_ptr<Backend> replay = make_headless_backend(h);
  std::vector<Seen> replayed = watch(*replay, 2000 * ms);

  const std::string script = slurp(s.record_path);
  auto listed = [](const std::vector<Seen>& seen) {
    std::string out;
    for (const auto& x : seen) out += std::to_string(x.ms) + " " + x.what + "\n";
    return out;
  };
  ASSERT_EQ(replayed.size(), played.size()) << script << "played:\n" << listed(played) << "replayed:\n" << listed(replayed);
  for (size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE("input " + std::to_string(i) + "\n" + script);
    EXPECT_EQ(replayed[i].what, played[i].what);
    // The recording keeps the millisecond the window handed the input over;
    // the window's own poll may come a little later than the replay's.
    EXPECT_LE(replayed[i].ms, played[i].ms + 1);
    EXPECT_GE(replayed[i].ms + 50, played[i].ms);
  }
}

}  // namespace
}  // namespace platform
