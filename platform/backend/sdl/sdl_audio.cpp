#include "platform/backend/sdl/sdl_audio.h"

#include <algorithm>

#include "platform/emulator_lock.h"
#include "platform/fm_chip.h"
#include "platform/machine.h"

namespace platform::sdl {
namespace {

constexpr Uint16 buffer_frames = 1024;  // 21 ms at 48 kHz

void silence(int16_t* out, size_t frames) { std::fill(out, out + frames, int16_t(0)); }

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  std::unique_ptr<AudioOutput> out(new AudioOutput());
  SDL_AudioSpec want{}, have{};
  want.freq = audio::default_output_rate_hz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = buffer_frames;
  want.callback = &AudioOutput::callback;
  want.userdata = out.get();
  // SDL converts format and channels for us; rate and buffer follow the device.
  out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (out->device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  out->rate_ = have.freq;
  {
    emulator_lock::Hold hold;
    audio::set_output_rate(have.freq);
    fm_chip::set_synthesis(true);
    machine::set_sound_delivers(true);
  }
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

AudioOutput::~AudioOutput() {
  closing_ = true;
  {
    emulator_lock::Hold hold;
    machine::set_sound_delivers(false);
    fm_chip::set_synthesis(false);
  }
  // SDL waits for a running callback, which may be waiting for the lock.
  emulator_lock::Released released;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::callback(void* self, Uint8* stream, int len) {
  auto* out = reinterpret_cast<int16_t*>(stream);
  size_t frames = size_t(len) / sizeof(int16_t);
  static_cast<AudioOutput*>(self)->fill(out, frames);
}

void AudioOutput::fill(int16_t* out, size_t frames) {
  if (closing_) return silence(out, frames);
  emulator_lock::Hold hold;  // the program is at a poll or a wait now
  if (closing_ || !machine::has_backend()) return silence(out, frames);
  machine::SoundSide side;
  audio::SpanClock::Span span = clock_.next(machine::now_ns(), frames, rate_);
  audio::render_span(out, frames, span.begin, span.end);
}

}  // namespace platform::sdl
