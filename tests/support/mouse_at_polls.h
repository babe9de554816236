// A unit-test backend that moves the mouse and presses or releases its
// buttons at given mouse polls of the program, so that a test knows exactly
// which query sees each change.
#pragma once
#include <memory>
#include <vector>

#include "platform/machine.h"
#include "platform/mouse.h"
#include "support/test_backend.h"

namespace test_support {

class MouseAtPolls : public TestBackend {
 public:
  struct Change {
    int poll;
    int button;  // 0 left, 1 right, -1 a move to x, y (driver coordinates)
    bool down;
    int x = 0, y = 0;
  };
  std::vector<Change> changes;
  int mouse_polls = 0;

  void service(platform::PollKind kind) override {
    TestBackend::service(kind);
    if (kind != platform::PollKind::mouse) return;
    ++mouse_polls;
    for (const Change& c : changes) {
      if (c.poll != mouse_polls) continue;
      if (c.button < 0) platform::mouse::move_to(c.x, c.y);
      else platform::mouse::button(c.button, c.down);
    }
  }
};

// Replaces the machine's backend by one that makes these changes.
inline MouseAtPolls& mouse_at_polls(std::vector<MouseAtPolls::Change> changes) {
  auto b = std::make_unique<MouseAtPolls>();
  MouseAtPolls& ref = *b;
  ref.changes = std::move(changes);
  platform::machine::install_backend(std::move(b));
  return ref;
}

}  // namespace test_support
