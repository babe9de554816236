// Mouse input handed to the program as it polls: each poll of the mouse
// that finds no change waiting takes the next step of the script, so a
// screen's loop sees one step per query whatever its frames cost. A click
// holds its button over two more polls, so a loop that reads the place
// and then the buttons still sees it down. A script that runs out stops
// the run, so a screen that keeps waiting fails the test instead of
// hanging it (after a few polls of grace, for the screen's last reads).
#pragma once
#include <deque>
#include <vector>

#include "platform/machine.h"
#include "platform/mouse.h"
#include "support/test_backend.h"

namespace test_support {

class MouseScript {
 public:
  explicit MouseScript(TestBackend& backend) : backend_(backend) {
    backend_.on_service = [this](platform::PollKind kind) {
      if (kind == platform::PollKind::mouse) step();
    };
  }
  ~MouseScript() { backend_.on_service = nullptr; }
  MouseScript(const MouseScript&) = delete;
  MouseScript& operator=(const MouseScript&) = delete;

  // At screen pixel (x, y); button 0 left, 1 right.
  MouseScript& click(int x, int y, int button = 0) { return move(x, y).press(button).idle(2).release(button); }
  MouseScript& press(int button) {
    steps_.push_back({Kind::press, 0, 0, button});
    return *this;
  }
  MouseScript& release(int button) {
    steps_.push_back({Kind::release, 0, 0, button});
    return *this;
  }
  MouseScript& move(int x, int y) {
    steps_.push_back({Kind::move, x, y, 0});
    return *this;
  }
  // Polls that change nothing.
  MouseScript& idle(int polls) {
    for (int i = 0; i < polls; ++i) steps_.push_back({Kind::idle, 0, 0, 0});
    return *this;
  }
  // Every press given: what is left are releases, moves and idle polls.
  bool pressed_all() const {
    for (const Step& s : steps_)
      if (s.kind == Kind::press) return false;
    return true;
  }
  // Whether the driver's pointer was shown at each press.
  const std::vector<bool>& pointer_at_presses() const { return shown_; }

 private:
  enum class Kind { move, press, release, idle };
  struct Step {
    Kind kind;
    int x, y, button;
  };

  static constexpr int grace_polls = 100;

  void step() {
    if (steps_.empty()) {
      if (++overrun_ > grace_polls) platform::machine::stop(platform::StopReason::script_exhausted);
      return;
    }
    const Step s = steps_.front();
    steps_.pop_front();
    switch (s.kind) {
      case Kind::move: platform::mouse::move_to(2 * s.x, s.y); break;
      case Kind::press:
        shown_.push_back(platform::mouse::pointer_visible());
        platform::mouse::button(s.button, true);
        break;
      case Kind::release: platform::mouse::button(s.button, false); break;
      case Kind::idle: break;
    }
  }

  TestBackend& backend_;
  std::deque<Step> steps_;
  int overrun_ = 0;
  std::vector<bool> shown_;
};

}  // namespace test_support
