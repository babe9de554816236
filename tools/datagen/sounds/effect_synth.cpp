/*
 * Reads sound recipes from text and renders them as float samples. read_recipes collects the
 * layers of each sound, with read_layer and set_field checking the settings so that the synthesis
 * can divide by lengths and pitches. synthesize then makes a silent buffer and lets add_layer mix
 * each repetition of each layer into it. One noise generator runs through the whole sound, so the
 * order of the layers affects the result. The sum is not limited here; write_effects scales it
 * afterwards.
 */
#include "tools/datagen/sounds/effect_synth.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>

#include "tools/datagen/text_source.h"

namespace datagen::sounds {
namespace {

constexpr double two_pi = 6.283185307179586;

std::string where(const std::string& file, const SourceLine& line) {
  return file + ":" + std::to_string(line.number) + ": ";
}

// The number must fill the whole word, so "12ms" is refused rather than read as 12.
float number_of(const std::string& text, const std::string& at) {
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) throw SourceError(at + "not a number: " + text);
  return v;
}

Wave wave_of(const std::string& name, const std::string& at) {
  static const std::map<std::string, Wave> waves = {
      {"sine", Wave::sine}, {"square", Wave::square}, {"saw", Wave::saw}, {"triangle", Wave::triangle}};
  auto it = waves.find(name);
  if (it == waves.end()) throw SourceError(at + "unknown wave " + name);
  return it->second;
}

void set_field(Layer& l, const std::string& key, const std::string& value, const std::string& at) {
  if (key == "wave") {
    l.wave = wave_of(value, at);
    return;
  }
  float v = number_of(value, at);
  static const std::map<std::string, float Layer::*> fields = {
      {"at", &Layer::at_ms},         {"for", &Layer::for_ms},         {"from", &Layer::from_hz},
      {"to", &Layer::to_hz},         {"level", &Layer::level},        {"attack", &Layer::attack_ms},
      {"decay", &Layer::decay_ms},   {"release", &Layer::release_ms}, {"cutoff", &Layer::cutoff_hz},
      {"highpass", &Layer::highpass_hz}, {"f1", &Layer::f1_hz},       {"f2", &Layer::f2_hz},
      {"tremolo", &Layer::tremolo_hz}, {"depth", &Layer::tremolo_depth}, {"every", &Layer::every_ms}};
  if (key == "repeat") {
    if (v < 1 || v > 64) throw SourceError(at + "repeat is 1 to 64");
    l.repeat = int(v);
    return;
  }
  auto it = fields.find(key);
  if (it == fields.end()) throw SourceError(at + "unknown setting " + key);
  if (v < 0) throw SourceError(at + key + " must not be negative");
  l.*(it->second) = v;
}

Layer read_layer(const SourceLine& line, const std::string& at) {
  static const std::map<std::string, LayerKind> kinds = {
      {"tone", LayerKind::tone}, {"noise", LayerKind::noise}, {"voice", LayerKind::voice}};
  auto kind = kinds.find(line.words[0]);
  if (kind == kinds.end()) throw SourceError(at + "unknown layer " + line.words[0]);
  Layer l;
  l.kind = kind->second;
  for (size_t i = 1; i < line.words.size(); ++i) {
    const std::string& w = line.words[i];
    size_t eq = w.find('=');
    if (eq == std::string::npos) throw SourceError(at + "expected key=value, not " + w);
    set_field(l, w.substr(0, eq), w.substr(eq + 1), at);
  }
  // add_layer divides by from_hz and raises to_hz / from_hz to a power, so neither may be zero.
  // Noise layers pass through the defaults of 440.
  if (l.for_ms <= 0 || l.from_hz <= 0 || l.to_hz <= 0) throw SourceError(at + "a layer needs a length and pitches");
  return l;
}

uint32_t seed_of(const std::string& text) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

struct Noise {
  uint32_t state;
  float next() {
    // The state wraps at 32 bits. Its low 8 bits are dropped, as the low bits of such a generator
    // repeat soonest; the other 24 map to -1 up to just below 1, so state 80000000h gives 0.
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 23) - 1.0f;
  }
};

// A one-pole low-pass; the high-pass is what the low-pass leaves.
struct OnePole {
  // With no corner the coefficient stays 1 and low() returns its input unchanged. A corner of 1000
  // Hz at 11000 Hz gives about 0.435, the share of the remaining distance covered per sample.
  float coefficient = 1, y = 0;
  OnePole(float corner_hz, int rate) {
    if (corner_hz > 0) coefficient = float(1.0 - std::exp(-two_pi * corner_hz / rate));
  }
  float low(float x) { return y += coefficient * (x - y); }
};

// A band-pass resonator with unit gain at its centre.
struct Resonator {
  // The previous two inputs and outputs are the filter's memory. There is no b1, since that term
  // is zero in this band-pass. A higher q narrows the band: 500 Hz with q 6 passes a band roughly
  // 83 Hz wide.
  double b0, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  Resonator(double centre_hz, double q, int rate) {
    double w = two_pi * centre_hz / rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2 * std::cos(w) / a0;
    a2 = (1 - alpha) / a0;
  }
  float run(float x) {
    double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value moves first; the other way round, both would hold the newest sample.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return float(y);
  }
};

float wave_value(Wave w, double phase) {
  // Phase counts cycles, so its fraction is the place within one wave. The triangle climbs from -1
  // at 0 to 1 at 0.5 and falls back.
  double p = phase - std::floor(phase);
  switch (w) {
    case Wave::sine: return float(std::sin(two_pi * p));
    case Wave::square: return p < 0.5 ? 1.0f : -1.0f;
    case Wave::saw: return float(2 * p - 1);
    case Wave::triangle: return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
  }
  return 0;
}

// Attack, decay, release and tremolo are factors that multiply, so they may overlap in a short
// layer. With an attack of 2 ms the level is 0.5 at 1 ms; one decay_ms after the attack, the decay
// factor is about 0.37.
float envelope(const Layer& l, float t_ms) {
  float e = l.attack_ms > 0 ? std::min(1.0f, t_ms / l.attack_ms) : 1.0f;
  if (l.decay_ms > 0 && t_ms > l.attack_ms) e *= std::exp(-(t_ms - l.attack_ms) / l.decay_ms);
  float left = l.for_ms - t_ms;
  if (l.release_ms > 0 && left < l.release_ms) e *= std::max(0.0f, left / l.release_ms);
  // The tremolo starts at full level and swings down to 1 - depth: a depth of 0.4 moves between 1
  // and 0.6.
  if (l.tremolo_hz > 0)
    e *= 1.0f - l.tremolo_depth * float(0.5 - 0.5 * std::cos(two_pi * l.tremolo_hz * t_ms / 1000.0));
  return e;
}

// One sounding of a layer, added into out from sample start.
void add_layer(const Layer& l, size_t start, int rate, Noise& noise, std::vector<float>& out) {
  size_t n = size_t(l.for_ms * float(rate) / 1000.0f);
  // Filters and phase start afresh at each sounding, so repeated tones are alike; the noise
  // generator is passed in and runs on.
  OnePole low(l.cutoff_hz, rate), high(l.highpass_hz, rate);
  Resonator first(l.f1_hz, 6, rate), second(l.f2_hz, 8, rate);
  double phase = 0;
  // The second condition cuts off whatever would sound past the end of the effect.
  for (size_t i = 0; i < n && start + i < out.size(); ++i) {
    double progress = double(i) / double(n);
    // The glide is even in musical pitch, not in Hz: from 440 to 880 the halfway point is about
    // 622 Hz. Adding up hz / rate per sample keeps the wave continuous while the pitch changes.
    double hz = l.from_hz * std::pow(double(l.to_hz) / l.from_hz, progress);
    phase += hz / rate;
    float v = 0;
    switch (l.kind) {
      case LayerKind::tone: v = wave_value(l.wave, phase); break;
      case LayerKind::noise: {
        float x = noise.next();
        if (l.cutoff_hz > 0) x = low.low(x);
        // This works on the already low-passed x, so with both corners set a band between them
        // remains.
        if (l.highpass_hz > 0) x -= high.low(x);
        v = x;
        break;
      }
      case LayerKind::voice: {
        float buzz = wave_value(Wave::saw, phase);
        v = first.run(buzz) + 0.5f * second.run(buzz);
        break;
      }
    }
    // The envelope's time counts from the start of this sounding, not of the effect.
    out[start + i] += l.level * envelope(l, float(i) * 1000.0f / float(rate)) * v;
  }
}

}  // namespace

int playback_rate_for(const std::string& file) {
  if (file == "NPG4.REV") return 14000;
  if (file == "NPG7.REV" || file == "NPG8.REV") return 8000;
  return 11000;
}

std::vector<Recipe> read_recipes(const std::filesystem::path& path) {
  const std::string file = path.filename().string();
  std::vector<Recipe> recipes;
  // While open is true, recipes has a last element, the sound being filled; the tests of open
  // therefore come before the uses of back().
  bool open = false;
  for (const auto& line : read_source(path)) {
    std::string at = where(file, line);
    if (line.words[0] == "sound") {
      if (open || line.words.size() < 3) throw SourceError(at + "\"sound FILE LENGTH_MS\" after an end");
      Recipe r;
      r.file = line.words[1];
      r.length_ms = number_of(line.words[2], at);
      for (size_t i = 3; i < line.words.size(); ++i) {
        if (line.words[i].rfind("peak=", 0) != 0) throw SourceError(at + "unknown setting " + line.words[i]);
        r.peak = number_of(line.words[i].substr(5), at);
      }
      recipes.push_back(r);
      open = true;
    } else if (line.words[0] == "end") {
      if (!open || recipes.back().layers.empty()) throw SourceError(at + "end of a sound without layers");
      open = false;
    } else {
      if (!open) throw SourceError(at + "a layer outside a sound");
      recipes.back().layers.push_back(read_layer(line, at));
    }
  }
  if (open) throw SourceError(file + ": the last sound has no end");
  return recipes;
}

std::vector<float> synthesize(const Recipe& recipe, int rate_hz) {
  std::vector<float> out(size_t(recipe.length_ms * float(rate_hz) / 1000.0f), 0.0f);
  Noise noise{seed_of(recipe.file)};
  // Repetition k starts k * every_ms after at_ms: at=50 every=100 repeat=3 starts at 50, 150 and
  // 250 ms, which is samples 550, 1650 and 2750 at 11000 Hz.
  for (const Layer& l : recipe.layers)
    for (int k = 0; k < l.repeat; ++k)
      add_layer(l, size_t((l.at_ms + float(k) * l.every_ms) * float(rate_hz) / 1000.0f), rate_hz, noise, out);
  return out;
}

}  // namespace datagen::sounds
