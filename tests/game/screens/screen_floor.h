// The small event floor for the screens that wait for clicks and keys: a
// player who clicks every 300 ms (holding the button 30 ms), keys typed
// ahead into the keyboard buffer, and a time budget that ends a test which
// waits for input nobody gives.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "tests/game/events/event_test_floor.h"

namespace screen_test {

class ScreenFloor : public event_test::EventFloor {
 protected:
  void SetUp() override {
    EventFloor::SetUp();
    backend->budget_ns = 600ull * 1000000000ull;
    backend->on_service = [this](platform::PollKind) {
      if (backend->clock_ns < next_click_ns) return;
      held = !held;
      platform::mouse::button(0, held);
      next_click_ns = backend->clock_ns + (held ? 30 : 270) * 1000000ull;
    };
    forget_trace();
  }
  void TearDown() override {
    backend->on_service = nullptr;
    platform::keyboard::clear();
    EventFloor::TearDown();
  }

  // The text's keys, then Enter.
  static void type_line(const std::string& text) {
    for (char c : text) platform::keyboard::push({uint8_t(c), 0});
    platform::keyboard::push({13, 28});
  }

  struct Line {
    uint64_t ms;
    std::string text;
  };
  std::vector<Line> timed_trace() const {
    std::ifstream in(folder->path() / "trace.txt");
    std::vector<Line> out;
    for (std::string line; std::getline(in, line);)
      out.push_back({std::stoull(line.substr(0, line.find(' '))), line.substr(line.find(' ') + 1)});
    return out;
  }
  // The time of the first line that starts with text.
  uint64_t ms_of(const std::string& text) const {
    for (const Line& l : timed_trace())
      if (l.text.rfind(text, 0) == 0) return l.ms;
    ADD_FAILURE() << "no trace line " << text;
    return 0;
  }
  bool traced_line(const std::string& text) const {
    for (const auto& l : trace())
      if (l == text) return true;
    return false;
  }

  uint64_t next_click_ns = 0;
  bool held = false;
};

}  // namespace screen_test
