#include "support/test_backend.h"

#include <memory>

#include "lib/video.h"
#include "platform/backend/program.h"
#include "platform/memory.h"
#include "platform/pic.h"

namespace test_support {

TestBackend& power_on_test_machine() {
  platform::machine::reset_for_tests();
  platform::mem::reset();
  auto backend = std::make_unique<TestBackend>();
  TestBackend& ref = *backend;
  platform::machine::install_backend(std::move(backend));
  // A request left in service by an earlier test would block the timer.
  platform::pic::reset();
  platform::power_on_devices(0);
  lib::init_video();
  return ref;
}

void power_off_test_machine() {
  platform::power_off_devices();
  platform::machine::remove_backend();
}

}  // namespace test_support
