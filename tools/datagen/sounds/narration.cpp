// The narration voices of the data set, from data/sounds/narration.txt,
// spoken in German by espeak-ng at build time. The voice, rate and pitch are
// fixed, so the same text and the same espeak-ng give the same file. A line
// that does not fit the programs' limit is spoken faster; one that still
// does not fit stops the build, naming the line.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/datagen/generator.h"
#include "tools/datagen/sounds/narration.h"
#include "tools/datagen/sounds/clip_writer.h"
#include "tools/datagen/text_source.h"

namespace datagen::sounds {
namespace {

namespace fs = std::filesystem;

constexpr int speech_rate_hz = 22050;  // what espeak-ng writes
constexpr int words_per_minute = 150;
constexpr int faster_step = 25;
constexpr int faster_tries = 3;
constexpr int pitch = 45;
constexpr int silence_threshold = 300;  // of 32767
constexpr size_t fade_samples = 40;     // about 4 ms at 11025 Hz

void require_espeak() {
  if (std::system("command -v espeak-ng >/dev/null 2>&1") != 0)
    throw SourceError(
        "espeak-ng is not installed: the narration voices are spoken by it when the data set is built "
        "(install the package espeak-ng)");
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
  return v;
}

// The 16-bit mono samples of a WAV file as espeak-ng writes it.
std::vector<int16_t> read_wav(const fs::path& path, const std::string& name) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF")
    throw SourceError(name + ": espeak-ng wrote no WAV file");
  bool mono16 = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
    size_t size = le(b, at + 4, 4);
    size_t body = at + 8;
    if (id == "fmt " && body + 16 <= b.size())
      mono16 = le(b, body, 2) == 1 && le(b, body + 2, 2) == 1 && le(b, body + 4, 4) == speech_rate_hz &&
               le(b, body + 14, 2) == 16;
    if (id == "data") {
      if (!mono16) throw SourceError(name + ": espeak-ng wrote an unexpected WAV format");
      size_t end = std::min(b.size(), body + size);
      std::vector<int16_t> s;
      for (size_t i = body; i + 1 < end; i += 2) s.push_back(int16_t(uint16_t(le(b, i, 2))));
      return s;
    }
    at = body + size + (size & 1);
  }
  throw SourceError(name + ": the WAV file has no samples");
}

std::vector<int16_t> speak(const std::string& name, const std::string& voice, const std::string& text, int wpm) {
  fs::path dir = fs::temp_directory_path();
  std::string stem = "kavost-voice-" + std::to_string(getpid()) + "-" + name;
  fs::path text_file = dir / (stem + ".txt"), wav_file = dir / (stem + ".wav");
  std::ofstream(text_file) << text << "\n";
  std::string command = "espeak-ng -v " + voice + " -s " + std::to_string(wpm) + " -p " + std::to_string(pitch) +
                        " -f " + quoted(text_file) + " -w " + quoted(wav_file);
  int status = std::system(command.c_str());
  std::vector<int16_t> samples;
  if (status == 0) samples = read_wav(wav_file, name);
  fs::remove(text_file);
  fs::remove(wav_file);
  if (status != 0) throw SourceError(name + ": espeak-ng failed (" + command + ")");
  return samples;
}

// Leading and trailing silence goes; 22050 Hz becomes 11025 Hz through a
// small low-pass; the ends are faded so they do not click.
std::vector<float> to_voice_rate(const std::vector<int16_t>& s) {
  auto loud = [](int16_t v) { return std::abs(int(v)) > silence_threshold; };
  auto first = std::find_if(s.begin(), s.end(), loud);
  auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
  std::vector<float> out;
  if (first >= last) return out;
  size_t begin = size_t(first - s.begin()), end = size_t(last - s.begin());
  for (size_t i = begin; i + 2 < end; i += 2)
    out.push_back(float(s[i] + 2 * s[i + 1] + s[i + 2]) / (4.0f * 32768.0f));
  for (size_t i = 0; i < fade_samples && i < out.size(); ++i) {
    float f = float(i) / float(fade_samples);
    out[i] *= f;
    out[out.size() - 1 - i] *= f;
  }
  return out;
}

}  // namespace

std::vector<NarrationLine> read_narration(const fs::path& path) {
  std::vector<NarrationLine> lines;
  for (const auto& l : read_source(path)) {
    if (l.words.size() < 3)
      throw SourceError("narration.txt:" + std::to_string(l.number) + ": FILE VOICE TEXT");
    NarrationLine line{l.words[0], l.words[1], l.words[2]};
    // The voice goes onto espeak-ng's command line.
    auto plain = [](char c) { return std::isalnum(uint8_t(c)) || c == '+' || c == '-'; };
    if (!std::all_of(line.voice.begin(), line.voice.end(), plain))
      throw SourceError("narration.txt:" + std::to_string(l.number) + ": a voice such as de or de+m3");
    for (size_t i = 3; i < l.words.size(); ++i) line.text += " " + l.words[i];
    lines.push_back(line);
  }
  return lines;
}

namespace {

std::vector<float> fitting_voice(const NarrationLine& line) {
  for (int t = 0; t <= faster_tries; ++t) {
    std::vector<float> v = to_voice_rate(speak(line.file, line.voice, line.text, words_per_minute + t * faster_step));
    if (v.empty()) throw SourceError("narration.txt: " + line.file + " is silent");
    if (v.size() <= voice_sample_limit) return v;
  }
  throw SourceError("narration.txt: " + line.file + " takes longer than the 2.9 s the game plays, even spoken "
                    "fast: shorten \"" + line.text + "\"");
}

void write_narration(const fs::path& source, const fs::path& out) {
  std::vector<NarrationLine> lines = read_narration(source / "sounds" / "narration.txt");
  require_espeak();
  for (const NarrationLine& line : lines) {
    std::vector<float> v = fitting_voice(line);
    normalise(v, 0.9f);
    write_bytes(out / line.file, clip_file(to_unsigned8(v)));
  }
}

const RegisterGenerator narration_generator("narration", 61, &write_narration);

}  // namespace
}  // namespace datagen::sounds
