// The game in a real window on a virtual display, with a sound device open
// through SDL's dummy driver: the first picture reaches the window at once,
// and it is the picture the headless run of the same start shows.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/reference_pictures.h"
#include "e2e/run_program.h"
#include "e2e/virtual_display.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int frames_compared = 140;  // two seconds of frames: more than the window may take

// The headless run's first frames, as shown one after the other.
std::set<std::vector<uint8_t>> headless_frames(const std::map<std::string, std::string>& env) {
  fs::path shots = e2e::fresh_dir("window-start-headless");
  std::string script;
  for (int i = 0; i < frames_compared; ++i) script += "frames 1\nshot f" + std::to_string(i) + "\n";
  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}, script + "quit\n"};
  req.env = env;
  req.env["KAVOST_SHOTS"] = shots.string();
  auto r = e2e::run(req);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  std::set<std::vector<uint8_t>> frames;
  for (int i = 0; i < frames_compared; ++i)
    if (auto p = e2e::read_png(shots / ("f" + std::to_string(i) + ".png"))) frames.insert(p->rgb);
  return frames;
}

// The 320 x 200 screen out of a window at scale 1 (320 x 240, each screen row
// 1.2 window rows): the window row in the middle of each screen row.
std::vector<uint8_t> screen_of(const e2e::Picture& window) {
  std::vector<uint8_t> rgb;
  if (window.width != 320 || window.height != 240) return rgb;
  for (int y = 0; y < 200; ++y) {
    int wy = (y * 12 + 6) / 10;
    auto row = window.rgb.begin() + ptrdiff_t(wy * 320 * 3);
    rgb.insert(rgb.end(), row, row + 320 * 3);
  }
  return rgb;
}

bool all_black(const std::vector<uint8_t>& rgb) {
  for (uint8_t v : rgb)
    if (v != 0) return false;
  return true;
}

// The window's own framebuffer (shared memory under X11), and SDL's framebuffer
// on an OpenGL texture, which SDL_FRAMEBUFFER_ACCELERATION chooses.
class WindowStart : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowStart, TheFirstPictureReachesTheWindowAtOnceWithASoundDeviceOpen) {
  e2e::VirtualDisplay display;
  if (!display.ready()) GTEST_SKIP() << "no virtual display: " << display.why_not();
  const std::map<std::string, std::string> common = {{"KAVOST_SEED", "1"}};
  auto expected = headless_frames(common);
  ASSERT_FALSE(expected.empty());

  e2e::RunRequest req{"dungeon", {KAVOST_LAUNCH_TOKEN}};
  req.with_script = false;
  req.env = common;
  req.env.insert({{"KAVOST_BACKEND", "sdl"}, {"KAVOST_SCALE", "1"}, {"DISPLAY", display.name()},
                  {"SDL_AUDIODRIVER", "dummy"}});
  if (*GetParam()) req.env["SDL_FRAMEBUFFER_ACCELERATION"] = GetParam();
  // The display's libraries (the bus, the GL driver) leave blocks behind at
  // exit, which a sanitizer build would report as the program's.
  req.env["ASAN_OPTIONS"] = "detect_leaks=0";
  e2e::StartedRun run = e2e::start(req);
  ASSERT_GE(run.pid, 0);

  // The trace's floor line comes right before the first frame.
  auto deadline = Clock::now() + std::chrono::seconds(30);
  while (e2e::find_line(e2e::trace_so_far(run), "floor ") < 0 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  auto first_frame = Clock::now();
  bool started = first_frame < deadline;

  std::vector<uint8_t> shown;
  bool matched = false;
  while (started && !matched && Clock::now() < first_frame + std::chrono::seconds(1)) {
    auto window = display.capture("dungeon");
    if (!window) continue;
    shown = screen_of(*window);
    matched = expected.count(shown) > 0;
  }
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - first_frame);
  auto r = e2e::finish(run, 1);
  ASSERT_TRUE(started) << "the game never reached its first frame: " << r.stderr_text;
  EXPECT_TRUE(matched) << "one second after the first frame the window showed "
                       << (shown.empty() ? "nothing of the right size"
                           : all_black(shown) ? "only black"
                                              : "a picture of none of the first frames");
  if (matched) RecordProperty("first_picture_ms", int(waited.count()));
  EXPECT_EQ(r.status, 0) << r.stderr_text;
}

INSTANTIATE_TEST_SUITE_P(Framebuffers, WindowStart, ::testing::Values("", "opengl"),
                         [](const ::testing::TestParamInfo<const char*>& framebuffer) {
                           return std::string(*framebuffer.param ? framebuffer.param : "own");
                         });

}  // namespace
