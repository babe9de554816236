#include "support/test_backend.h"

#include <fstream>
#include <memory>

#include "lib/video.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/program.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/mouse.h"
#include "platform/pic.h"

namespace test_support {

namespace {

void power_on(std::unique_ptr<platform::Backend> backend) {
  platform::machine::reset_for_tests();
  platform::mem::reset();
  platform::machine::install_backend(std::move(backend));
  // A request left in service by an earlier test would block the timer.
  platform::pic::reset();
  platform::power_on_devices(0);
  lib::init_video();
}

}  // namespace

TestBackend& power_on_test_machine() {
  auto backend = std::make_unique<TestBackend>();
  TestBackend& ref = *backend;
  power_on(std::move(backend));
  return ref;
}

void power_on_machine_with(std::unique_ptr<platform::Backend> backend) {
  platform::keyboard::clear();
  platform::mouse::clear();
  platform::console::reset();
  power_on(std::move(backend));
}

std::unique_ptr<platform::Backend> scripted_backend(const std::string& script, const std::string& script_path,
                                                    const std::string& shots_dir, uint64_t budget_ms) {
  std::ofstream(script_path, std::ios::binary) << script;
  platform::Settings s;
  s.backend = platform::BackendKind::headless;
  s.script_path = script_path;
  s.shots_dir = shots_dir;
  s.budget_ms = budget_ms;
  return platform::make_headless_backend(s);
}

void power_off_test_machine() {
  platform::power_off_devices();
  platform::machine::remove_backend();
}

}  // namespace test_support
