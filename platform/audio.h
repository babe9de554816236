// The mixer: every sound source of the PC (the FM chip, later the sound
// card's DSP) at its own rate, resampled to the output rate and summed.
//
// Two ways to turn emulated time into samples:
// - render_span (the SDL sound callback): a span of emulated time becomes a
//   buffer of samples, cut into slices that end at each timed-device event,
//   which is delivered right there, so a song's ticks land sample-exact;
// - a capture (headless recording): sources call sync_to before they change,
//   and the mix is rendered up to that moment of the virtual clock.
// Everything here runs under the emulator lock.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::audio {

constexpr int default_output_rate_hz = 48000;

class Source {
 public:
  virtual ~Source() = default;
  virtual int native_rate_hz() = 0;
  // n mono samples at the native rate, continuing where the last call ended.
  virtual void generate(int16_t* out, size_t n) = 0;
};

void add_source(Source* source);
void remove_source(Source* source);

void set_output_rate(int hz);
int output_rate();

// The next frames output samples of all sources; nothing is delivered.
void mix(int16_t* out, size_t frames);

// Emulated time [t_begin, t_end) as frames output samples, delivering each
// timed-device event due in it at its own sample.
void render_span(int16_t* out, size_t frames, uint64_t t_begin, uint64_t t_end);

// Sample index of emulated time t in a span of frames samples (rounded up,
// so every sample before it lies before t).
size_t sample_at(uint64_t t, uint64_t t_begin, uint64_t t_end, size_t frames);

// Recording on the machine's clock, from now on.
void start_capture();
bool capturing();
// A source is about to change at t: the mix up to t is rendered first.
void sync_to(uint64_t t_ns);
// Renders up to now and hands over what was recorded.
std::vector<int16_t> finish_capture();

// Maps the sound device's buffers to spans of emulated time. A buffer
// covers the time that has just passed, so no event is delivered before the
// main thread could have caused it; small drift between the sound device's
// clock and the machine's is taken out gently, a large gap (a stall) at once.
class SpanClock {
 public:
  struct Span {
    uint64_t begin, end;
  };
  Span next(uint64_t now_ns, size_t frames, int rate_hz);

  static constexpr uint64_t resync_ns = 100000000;

 private:
  bool started_ = false;
  uint64_t next_begin_ = 0;
};

// For tests: no sources, default rate, no capture.
void reset_for_tests();

}  // namespace platform::audio
