#include "platform/audio.h"

#include <algorithm>
#include <cstring>

#include "platform/machine.h"

namespace platform::audio {
namespace {

constexpr uint64_t ns_per_s = 1000000000;
constexpr uint64_t one = uint64_t(1) << 32;  // a whole input sample in phase units
constexpr size_t mix_chunk = 4096;           // keeps the scratch buffers small

// Linear interpolation from a source's rate to the output rate. The phase
// is the position between the two input samples held, in 1/2^32.
struct Resampler {
  explicit Resampler(Source* s) : source(s) {}
  Source* source;
  uint64_t phase = 0;
  int16_t before = 0, after = 0;
  std::vector<int16_t> input;

  void add_into(int32_t* acc, size_t frames, int out_rate) {
    uint64_t step = (uint64_t(source->native_rate_hz()) << 32) / uint64_t(out_rate);
    size_t needed = size_t((phase + step * frames) >> 32);
    input.resize(needed);
    if (needed > 0) source->generate(input.data(), needed);
    size_t used = 0;
    for (size_t i = 0; i < frames; ++i) {
      int32_t frac = int32_t(phase >> 16);  // 16 bits
      acc[i] += before + int32_t((int64_t(after) - before) * frac >> 16);
      phase += step;
      while (phase >= one) {
        phase -= one;
        before = after;
        after = input[used++];
      }
    }
  }
};

std::vector<Resampler> g_sources;
int g_rate = default_output_rate_hz;
std::vector<int32_t> g_acc;

bool g_capturing = false;
uint64_t g_capture_start = 0;
std::vector<int16_t> g_captured;

int16_t clamp16(int32_t v) { return int16_t(std::clamp(v, -32768, 32767)); }

}  // namespace

void add_source(Source* source) {
  for (auto& r : g_sources)
    if (r.source == source) return;
  g_sources.emplace_back(source);
}

void remove_source(Source* source) {
  std::erase_if(g_sources, [&](const Resampler& r) { return r.source == source; });
}

void set_output_rate(int hz) { g_rate = hz > 0 ? hz : default_output_rate_hz; }
int output_rate() { return g_rate; }

void mix(int16_t* out, size_t frames) {
  while (frames > 0) {
    size_t n = std::min(frames, mix_chunk);
    g_acc.assign(n, 0);
    for (auto& r : g_sources) r.add_into(g_acc.data(), n, g_rate);
    for (size_t i = 0; i < n; ++i) out[i] = clamp16(g_acc[i]);
    out += n;
    frames -= n;
  }
}

size_t sample_at(uint64_t t, uint64_t t_begin, uint64_t t_end, size_t frames) {
  if (t <= t_begin || t_end <= t_begin) return 0;
  if (t >= t_end) return frames;
  // The span is a buffer long (milliseconds), so the product stays small.
  uint64_t span = t_end - t_begin;
  return size_t(((t - t_begin) * frames + span - 1) / span);
}

void render_span(int16_t* out, size_t frames, uint64_t t_begin, uint64_t t_end) {
  size_t done = 0;
  for (;;) {
    uint64_t event = machine::next_event_ns();
    if (t_end <= t_begin || event >= t_end) break;
    size_t at = sample_at(event, t_begin, t_end, frames);
    mix(out + done, at - done);
    done = at;
    // The handler's chip writes take effect from this sample on.
    machine::deliver_until(event);
  }
  mix(out + done, frames - done);
}

void start_capture() {
  g_capturing = true;
  g_capture_start = machine::now_ns();
  g_captured.clear();
}

bool capturing() { return g_capturing; }

void sync_to(uint64_t t_ns) {
  if (!g_capturing || t_ns <= g_capture_start) return;
  uint64_t elapsed = t_ns - g_capture_start;
  uint64_t target = elapsed / ns_per_s * uint64_t(g_rate) + elapsed % ns_per_s * uint64_t(g_rate) / ns_per_s;
  if (target <= g_captured.size()) return;
  size_t have = g_captured.size();
  g_captured.resize(size_t(target));
  mix(g_captured.data() + have, size_t(target) - have);
}

std::vector<int16_t> finish_capture() {
  sync_to(machine::now_ns());
  g_capturing = false;
  return std::move(g_captured);
}

SpanClock::Span SpanClock::next(uint64_t now_ns, size_t frames, int rate_hz) {
  uint64_t d = uint64_t(frames) * ns_per_s / uint64_t(rate_hz > 0 ? rate_hz : default_output_rate_hz);
  // A first buffer, or the device stalled: start again from the time just passed.
  if (!started_ || now_ns > next_begin_ + d + resync_ns) {
    started_ = true;
    next_begin_ = std::max(next_begin_, now_ns > d ? now_ns - d : 0);
  }
  int64_t ahead = int64_t(next_begin_ + d) - int64_t(now_ns);
  uint64_t length = 0;
  if (ahead <= int64_t(resync_ns)) {
    // Drift out over a second or so, never more than 1 % a buffer.
    int64_t limit = int64_t(d / 100);
    length = uint64_t(int64_t(d) + std::clamp(-ahead / 64, -limit, limit));
  }
  Span s{next_begin_, next_begin_ + length};
  next_begin_ += length;
  return s;
}

void reset_for_tests() {
  g_sources.clear();
  g_rate = default_output_rate_hz;
  g_capturing = false;
  g_captured.clear();
}

}  // namespace platform::audio
