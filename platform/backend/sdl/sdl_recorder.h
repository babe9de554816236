// Records what the player does in the window as a headless input script
// (docs/running.md): the keys, the mouse's moves, presses and releases,
// each after the wait that brings it to its time since the program
// started, and the window's closing as "quit". The headless backend replays
// such a script with the same input at the same virtual times.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace platform::sdl {

class InputRecorder {
 public:
  using Sink = std::function<void(std::string_view lines)>;
  explicit InputRecorder(Sink sink) : sink_(std::move(sink)) {}

  void key(uint64_t t_ns, keyboard::Key k);
  // Mouse driver coordinates (x 0-639); the script names screen pixels.
  void move(uint64_t t_ns, int driver_x, int driver_y);
  void button(uint64_t t_ns, int button, bool down);
  void quit(uint64_t t_ns);

  // Moves closer together than this are written as the last of them.
  static constexpr uint64_t move_gap_ms = 20;

 private:
  void line(uint64_t t_ms, const std::string& command);
  void flush_move();

  Sink sink_;
  uint64_t written_ms_ = 0;  // the time the script has reached
  bool move_pending_ = false;
  uint64_t pending_ms_ = 0;
  int pending_x_ = 0, pending_y_ = 0;
  int shown_x_ = -1, shown_y_ = -1;  // the last position written
  uint64_t shown_ms_ = 0;
  bool warned_ = false;
};

// The script line of a key ("key up", "key \"a\""), or an empty string
// for a key the script cannot name.
std::string key_command(keyboard::Key k);

// The recording file: started afresh, unless its last line announces this
// program ("program NAME", as the launcher writes it before each program),
// when the recording goes on below it. Throws SettingsError when the file
// cannot be written.
std::unique_ptr<InputRecorder> open_recording(const std::string& path, std::string_view program);

}  // namespace platform::sdl
