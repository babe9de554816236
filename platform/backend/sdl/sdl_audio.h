// The sound device: a short buffer (about 20 ms) filled from SDL's audio
// thread by the mixer, which on the way delivers the timer ticks and other
// device events at their samples. While it runs, the FM chip synthesises
// and the main thread's waits leave delivery to it.
#pragma once
#include <SDL.h>

#include <atomic>
#include <memory>

#include "platform/audio.h"

namespace platform::sdl {

class AudioOutput {
 public:
  // Nothing when the system has no sound device: the PC then runs silent,
  // with its devices delivered by the main thread as before.
  static std::unique_ptr<AudioOutput> open();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

 private:
  AudioOutput() = default;
  static void callback(void* self, Uint8* stream, int len);
  void fill(int16_t* out, size_t frames);

  SDL_AudioDeviceID device_ = 0;
  int rate_ = audio::default_output_rate_hz;
  std::atomic<bool> closing_{false};
  audio::SpanClock clock_;  // used on the audio thread only
};

}  // namespace platform::sdl
