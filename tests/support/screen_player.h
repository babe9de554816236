// A player for the screens that wait, on the test backend: it clicks at the
// places of its list, then at its own place again and again (a press when
// the buttons are up and nothing is queued, the release a few mouse reads
// later, as a hand would), and gives its keys one at a time as the program
// polls the keyboard.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "support/test_backend.h"

namespace test_support {

struct ScreenPlayer {
  struct Click {
    int x, y;
    int button = 0;  // 0 left, 1 right
  };
  int x = 160, y = 100;  // screen pixels
  int button = 0;        // 0 left, 1 right
  // The first presses go here, one each, in order; then x, y and button.
  std::vector<Click> clicks;
  std::vector<platform::keyboard::Key> keys;
  size_t keys_given = 0;
  int presses = 0;
  int presses_before_first_key = -1;
  // Runs once, just before the first press or key: what the screen shows
  // while it waits can be looked at here.
  std::function<void()> before_first_input;

  // The keys of an answer, then Enter.
  void type(const std::string& text) {
    for (char c : text) keys.push_back({uint8_t(c), 0});
    keys.push_back({13, 28});
  }

  void on_poll(platform::PollKind kind) {
    if (kind == platform::PollKind::keyboard && keys_given < keys.size()) {
      first_input();
      if (keys_given == 0) presses_before_first_key = presses;
      platform::keyboard::push(keys[keys_given++]);
      return;
    }
    if (kind != platform::PollKind::mouse || platform::mouse::has_queued_changes()) return;
    if (platform::mouse::current().buttons == 0) {
      // The pointer goes to its place one poll before the press, so that a
      // program reads the place of the press whenever it reads the pointer.
      const Click want = size_t(presses) < clicks.size() ? clicks[size_t(presses)] : Click{x, y, button};
      if (!placed_ || want.x != at_.x || want.y != at_.y) {
        platform::mouse::move_to(2 * want.x, want.y);
        at_ = want;
        placed_ = true;
        return;
      }
      placed_ = false;
      first_input();
      platform::mouse::button(want.button, true);
      ++presses;
      reads_held_ = 0;
    } else if (++reads_held_ == reads_before_release) {
      // Whatever is held, also a button of the player's last place.
      for (int b : {0, 1})
        if (platform::mouse::current().buttons & (1 << b)) platform::mouse::button(b, false);
    }
  }

 private:
  static constexpr int reads_before_release = 4;
  int reads_held_ = 0;
  bool placed_ = false;
  Click at_{0, 0};
  bool started_ = false;

  void first_input() {
    if (started_) return;
    started_ = true;
    if (before_first_input) before_first_input();
  }
};

// The player answers every poll of the backend from now on.
inline std::shared_ptr<ScreenPlayer> play_screens(TestBackend& backend) {
  auto player = std::make_shared<ScreenPlayer>();
  backend.on_service = [player](platform::PollKind kind) { player->on_poll(kind); };
  return player;
}

}  // namespace test_support
