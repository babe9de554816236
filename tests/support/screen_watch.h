// A unit-test backend that keeps what the screen showed on the way: after
// each whole buffer copied onto it (a frame), and at each wait when it has
// changed since the last picture kept (a stage of an effect drawn straight
// onto the screen). It can ask for the stages of transitions that have no
// pause of their own, as a window does.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/machine.h"
#include "platform/memory.h"
#include "support/test_backend.h"

namespace test_support {

using ScreenPicture = std::vector<uint8_t>;

inline uint8_t pixel_of(const ScreenPicture& p, int x, int y) { return p[size_t(y * 320 + x)]; }

inline ScreenPicture screen_now() {
  const uint8_t* s = platform::mem::at(platform::mem::vga_segment, 0);
  return ScreenPicture(s, s + 64000);
}

class ScreenWatch : public TestBackend {
 public:
  std::vector<ScreenPicture> frames;
  std::vector<ScreenPicture> stages;
  bool wants_stages = false;

  ScreenWatch() : last_(screen_now()) {}

  void frame_shown() override {
    TestBackend::frame_shown();
    frames.push_back(screen_now());
  }
  void service(platform::PollKind kind) override {
    TestBackend::service(kind);
    if (kind != platform::PollKind::wait) return;
    ScreenPicture now = screen_now();
    if (now == last_) return;
    stages.push_back(now);
    last_ = std::move(now);
  }
  bool shows_stages() override { return wants_stages; }

 private:
  ScreenPicture last_;
};

// Replaces the machine's backend by a fresh watch, its clock at start_ns.
inline ScreenWatch& watch_screen(uint64_t start_ns = 0) {
  auto watch = std::make_unique<ScreenWatch>();
  ScreenWatch& ref = *watch;
  ref.clock_ns = start_ns;
  platform::machine::install_backend(std::move(watch));
  return ref;
}

}  // namespace test_support
