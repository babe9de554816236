// Recording what the PC sounds like on the virtual clock: the FM chip (and
// any other source of the mixer) synthesised while the program or a script
// runs, written as a 16-bit mono WAV file. A tool for tests and for
// listening to songs, not part of a program's run.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::recording {

// Turns synthesis on and captures from now on; on destruction synthesis is
// switched back as it was. The machine must be powered on.
class Recorder {
 public:
  explicit Recorder(int rate_hz);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Everything up to the machine's current time.
  std::vector<int16_t> finish();
  int rate_hz() const { return rate_; }

 private:
  int rate_;
  int old_rate_;
  bool was_synthesizing_;
  bool finished_ = false;
};

// A register script, one command a line ('#' starts a comment):
//   reg RR VV   write chip register RR (hex) := VV (hex) through the ports
//   wait MS     let MS milliseconds of virtual time pass
// Returns an empty string, or what is wrong and on which line.
std::string run_register_script(std::string_view text);

struct Level {
  int peak = 0;      // largest magnitude
  double rms = 0;    // root mean square, in sample units
  size_t clipped = 0;  // samples at full scale
};
Level measure(const std::vector<int16_t>& samples);

bool write_wav(const std::string& path, int rate_hz, const std::vector<int16_t>& samples);

}  // namespace platform::recording
