/*
 * Both recorders attach in their constructor and give the chip's hook or the timer's ports back in
 * their destructor, so a log covers one object's lifetime.
 */
#include "support/fm_recorder.h"

#include "platform/pit.h"

namespace test_support {

FmRecorder::FmRecorder() {
  // The hook keeps this, so it must be cleared before writes is destroyed.
  platform::fm_chip::set_write_hook([this](const platform::fm_chip::RegisterWrite& w) { writes.push_back(w); });
}

FmRecorder::~FmRecorder() { platform::fm_chip::set_write_hook({}); }

bool FmRecorder::any_keyed() const {
  for (int c = 0; c < 9; ++c)
    if (keyed(c)) return true;
  return false;
}

std::vector<std::pair<uint8_t, uint8_t>> FmRecorder::pairs() const {
  std::vector<std::pair<uint8_t, uint8_t>> out;
  for (const auto& w : writes) out.emplace_back(w.reg, w.value);
  return out;
}

TimerPortSpy::TimerPortSpy() {
  platform::pit::uninstall();
  platform::cpu::attach_ports(0x40, 0x43, this);
}

TimerPortSpy::~TimerPortSpy() {
  platform::cpu::detach_ports(this);
  platform::pit::install();
}

}  // namespace test_support
