/*
 * Records the mixer's output on the virtual clock, drives the FM chip from a small text script,
 * and measures or saves the samples. A Recorder must exist before the script runs: its constructor
 * starts the capture, the script's waits let time pass, and finish hands over the samples for
 * measure and write_wav.
 */
#include "platform/backend/headless/wav_recorder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/audio.h"
#include "platform/cpu.h"
#include "platform/fm_chip.h"
#include "platform/machine.h"

namespace platform::recording {

Recorder::Recorder(int rate_hz)
    : rate_(rate_hz), old_rate_(audio::output_rate()), was_synthesizing_(fm_chip::synthesizing()) {
  // The old rate and synthesis state were saved in the initialisers, before these calls change
  // them. The rate is set before the capture starts.
  fm_chip::set_synthesis(true);
  audio::set_output_rate(rate_hz);
  audio::start_capture();
}

Recorder::~Recorder() {
  // An unfinished capture is ended while the recording rate still holds; only then are the old
  // settings put back.
  if (!finished_) finish();
  fm_chip::set_synthesis(was_synthesizing_);
  audio::set_output_rate(old_rate_);
}

std::vector<int16_t> Recorder::finish() {
  finished_ = true;
  return audio::finish_capture();
}

namespace {

bool parse_hex_byte(const std::string& word, uint8_t* out) {
  if (word.empty() || word.size() > 2) return false;
  char* end = nullptr;
  unsigned long v = std::strtoul(word.c_str(), &end, 16);
  if (*end != '\0') return false;
  *out = uint8_t(v);
  return true;
}

bool parse_ms(const std::string& word, uint32_t* out) {
  // Nine digits at most, so the largest value, 999999999, fits 32 bits and stoul cannot throw.
  if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos)
    return false;
  *out = uint32_t(std::stoul(word));
  return true;
}

// One line's command; false when it cannot be understood.
bool run_line(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::string op, a, b, extra;
  in >> op >> a >> b >> extra;
  if (op.empty()) return true;
  // A fourth word is read only to refuse lines with too much on them.
  if (!extra.empty()) return false;
  if (op == "reg") {
    uint8_t reg = 0, value = 0;
    if (!parse_hex_byte(a, &reg) || !parse_hex_byte(b, &value)) return false;
    // The address port selects the register that the data port then writes, so the order matters.
    cpu::outp(fm_chip::address_port, reg);
    cpu::outp(fm_chip::data_port, value);
    return true;
  }
  if (op == "wait" && b.empty()) {
    uint32_t ms = 0;
    if (!parse_ms(a, &ms)) return false;
    machine::wait_ms(ms);
    return true;
  }
  return false;
}

void put_le(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string run_register_script(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line;
  // Lines run as they are read: those before a bad one have already taken effect.
  for (int number = 1; std::getline(in, line); ++number)
    if (!run_line(line)) return "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
  return {};
}

Level measure(const std::vector<int16_t>& samples) {
  Level l;
  double sum = 0;
  for (int16_t s : samples) {
    // Widened to int first, as the magnitude of -32768 doesn't fit 16 bits.
    int m = std::abs(int(s));
    l.peak = std::max(l.peak, m);
    if (m >= 32767) ++l.clipped;
    sum += double(s) * s;
  }
  if (!samples.empty()) l.rms = std::sqrt(sum / double(samples.size()));
  return l;
}

bool write_wav(const std::string& path, int rate_hz, const std::vector<int16_t>& samples) {
  uint32_t data_bytes = uint32_t(samples.size() * 2);
  std::string h = "RIFF";
  // The size after the first 8 bytes: 4 for WAVE, 24 for the format chunk, 8 for the data chunk's
  // head.
  put_le(h, 36 + data_bytes, 4);
  h += "WAVEfmt ";
  put_le(h, 16, 4);
  put_le(h, 1, 2);  // PCM
  put_le(h, 1, 2);  // mono
  put_le(h, uint32_t(rate_hz), 4);
  put_le(h, uint32_t(rate_hz) * 2, 4);
  put_le(h, 2, 2);
  put_le(h, 16, 2);
  h += "data";
  put_le(h, data_bytes, 4);
  std::string body;
  body.reserve(data_bytes);
  for (int16_t s : samples) put_le(body, uint16_t(s), 2);

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(h.data(), 1, h.size(), f) == h.size() &&
            std::fwrite(body.data(), 1, body.size(), f) == body.size();
  // fclose comes first so that the file is closed even after a failed write; it also reports
  // errors from the last flush.
  return std::fclose(f) == 0 && ok;
}

}  // namespace platform::recording
