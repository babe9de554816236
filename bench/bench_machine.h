// A powered-on emulated PC for benchmarks: a virtual clock with nothing
// scripted, so input polls never end the run.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>

#include "lib/video.h"
#include "platform/backend/program.h"
#include "platform/machine.h"
#include "platform/memory.h"

namespace bench {

class QuietBackend : public platform::Backend {
 public:
  uint64_t clock = 0;
  uint64_t now_ns() override { return clock; }
  void pass_time_to(uint64_t t) override { clock = std::max(clock, t); }
  void charge(uint64_t ns) override { clock += ns; }
  uint64_t next_due_ns() override { return UINT64_MAX; }
  void service(platform::PollKind) override {}
  void frame_shown() override {}
  void mode_changed(int) override {}
  void program_ending(int) override {}
};

inline void power_on() {
  platform::mem::reset();
  platform::machine::install_backend(std::make_unique<QuietBackend>());
  platform::power_on_devices(0);
  lib::init_video();
}

inline void power_off() {
  platform::power_off_devices();
  platform::machine::remove_backend();
}

}  // namespace bench
