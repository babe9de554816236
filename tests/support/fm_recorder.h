// Test helpers for the music tests: a log of every register write the
// emulated FM chip receives, with its time, and a stand-in for the timer's
// ports that records what the player writes to them (ticks are then raised
// by the test itself).
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/cpu.h"
#include "platform/fm_chip.h"

namespace test_support {

class FmRecorder {
 public:
  std::vector<platform::fm_chip::RegisterWrite> writes;

  FmRecorder();
  ~FmRecorder();
  FmRecorder(const FmRecorder&) = delete;
  FmRecorder& operator=(const FmRecorder&) = delete;

  uint8_t reg(int r) const { return platform::fm_chip::register_value(uint8_t(r)); }
  // True when channel 0 to 8 has its key-on bit set.
  bool keyed(int channel) const { return (reg(0xB0 + channel) & 0x20) != 0; }
  bool any_keyed() const;
  // The writes since the last clear, as (register, value) pairs.
  std::vector<std::pair<uint8_t, uint8_t>> pairs() const;
};

struct PortWrite {
  uint16_t port;
  uint8_t value;
};

// Takes over 40h-43h from the timer for the life of the object.
class TimerPortSpy : public platform::PortDevice {
 public:
  std::vector<PortWrite> writes;

  TimerPortSpy();
  ~TimerPortSpy() override;

  uint8_t in(uint16_t) override { return 0; }
  void out(uint16_t port, uint8_t value) override { writes.push_back({port, value}); }
};

}  // namespace test_support
