// Renders what the FM chip plays to a WAV file, on the virtual clock of a
// headless PC: a register script, or a song through the library's player.
//
//   fm_record OUT.wav script FILE             (see wav_recorder.h)
//   fm_record OUT.wav song FILE.CMF SECONDS   (stops earlier at the song's end)
//
// Prints the level (peak, rms, clipped samples) and exits 0 when written.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/cmf_player.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/headless/wav_recorder.h"
#include "platform/backend/program.h"
#include "platform/emulator_lock.h"
#include "platform/machine.h"
#include "platform/settings.h"

namespace {

constexpr int rate_hz = 48000;

std::vector<uint8_t> read_bytes(const char* path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  *ok = bool(in);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int usage() {
  std::fprintf(stderr, "usage: fm_record OUT.wav script FILE | fm_record OUT.wav song FILE.CMF SECONDS\n");
  return 2;
}

// Plays until the song ends or the time is up; false when it cannot start.
bool play_song(const std::vector<uint8_t>& image, unsigned seconds) {
  // The player wants the sound card's variable, as a PC with a card has it.
  setenv("BLASTER", "A220 I5 D1 T3", 0);
  int result = lib::music_start_image(image);
  if (result != lib::MUSIC_OK) {
    std::fprintf(stderr, "fm_record: the song does not start (%d)\n", result);
    return false;
  }
  uint64_t end = platform::machine::now_ns() + uint64_t(seconds) * 1000000000ull;
  while (platform::machine::now_ns() < end && lib::music_is_active()) platform::machine::wait_ms(10);
  lib::music_stop_now();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return usage();
  std::string mode = argv[2];
  if (!(mode == "script" && argc == 4) && !(mode == "song" && argc == 5)) return usage();
  bool ok = false;
  std::vector<uint8_t> input = read_bytes(argv[3], &ok);
  if (!ok) {
    std::fprintf(stderr, "fm_record: cannot read \"%s\"\n", argv[3]);
    return 1;
  }

  platform::Settings s;
  s.backend = platform::BackendKind::headless;
  platform::set_settings(s);
  platform::emulator_lock::Hold running;
  platform::machine::install_backend(platform::make_headless_backend(s));
  platform::power_on_devices(0);

  std::vector<int16_t> samples;
  {
    platform::recording::Recorder recorder(rate_hz);
    if (mode == "script") {
      std::string error = platform::recording::run_register_script(std::string(input.begin(), input.end()));
      if (!error.empty()) {
        std::fprintf(stderr, "fm_record: %s\n", error.c_str());
        return 1;
      }
    } else if (!play_song(input, unsigned(std::strtoul(argv[4], nullptr, 10)))) {
      return 1;
    }
    samples = recorder.finish();
  }
  platform::power_off_devices();
  platform::machine::remove_backend();

  if (!platform::recording::write_wav(argv[1], rate_hz, samples)) {
    std::fprintf(stderr, "fm_record: cannot write \"%s\"\n", argv[1]);
    return 1;
  }
  platform::recording::Level l = platform::recording::measure(samples);
  std::printf("%zu samples, peak %d, rms %.1f, clipped %zu\n", samples.size(), l.peak, l.rms, l.clipped);
  return 0;
}
