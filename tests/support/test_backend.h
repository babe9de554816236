// A backend for unit tests: a virtual clock that moves only when told to or
// charged, nothing scripted, and counters of what the emulated PC reported.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/machine.h"

namespace test_support {

class TestBackend : public platform::Backend {
 public:
  uint64_t clock_ns = 0;
  int services = 0;
  int frames = 0;
  int mode_changes = 0;
  int last_mode = -1;
  int ending_status = -1;

  // Set, the clock is a wall clock whose waits end this late (a sleep's
  // slack, another thread's turn).
  uint64_t pass_late_ns = 0;
  bool wall_clock() override { return pass_late_ns != 0; }

  uint64_t now_ns() override { return clock_ns; }
  void pass_time_to(uint64_t t_ns) override {
    if (t_ns > clock_ns) clock_ns = t_ns + pass_late_ns;
  }
  void charge(uint64_t ns) override { clock_ns += ns; }
  uint64_t next_due_ns() override { return UINT64_MAX; }
  // A test that waits on input nobody gives fails here instead of hanging.
  uint64_t budget_ns = 24ull * 3600ull * 1000000000ull;
  // Called at every poll: a test hands input over here, as a player would.
  std::function<void(platform::PollKind)> on_service;
  void service(platform::PollKind kind) override {
    ++services;
    if (clock_ns > budget_ns) platform::machine::stop(platform::StopReason::budget_exhausted);
    if (on_service) on_service(kind);
  }
  // Called at every whole screen copied onto the screen, after the copy.
  std::function<void()> on_frame;
  void frame_shown() override {
    ++frames;
    if (on_frame) on_frame();
  }
  void mode_changed(int mode) override {
    ++mode_changes;
    last_mode = mode;
  }
  void program_ending(int status) override { ending_status = status; }
};

// A freshly powered-on PC: zeroed memory, a new TestBackend (owned by the
// machine), the devices, and the video layer initialised.
TestBackend& power_on_test_machine();
void power_off_test_machine();

// The same with a backend of the test's own, and no key, click or console
// text left from an earlier test.
void power_on_machine_with(std::unique_ptr<platform::Backend> backend);

// The headless backend running the input script `script`, written to
// script_path first; shots go to shots_dir. Runs are bounded by budget_ms.
std::unique_ptr<platform::Backend> scripted_backend(const std::string& script, const std::string& script_path,
                                                    const std::string& shots_dir, uint64_t budget_ms = 120000);

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override { backend = &power_on_test_machine(); }
  void TearDown() override { power_off_test_machine(); }
  TestBackend* backend = nullptr;
};

}  // namespace test_support
