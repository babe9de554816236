// The sound effects, synthesised from recipes (data/sounds/effects.txt): each
// effect is a sum of layers (tones that glide, filtered noise, a buzz through
// two vowel formants), each with its own envelope, optional tremolo and
// repetition. Deterministic: the noise comes from a generator seeded by the
// file name.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace datagen::sounds {

enum class LayerKind { tone, noise, voice };
enum class Wave { sine, square, saw, triangle };

struct Layer {
  LayerKind kind = LayerKind::tone;
  float at_ms = 0, for_ms = 100;
  float from_hz = 440, to_hz = 440;  // tone and voice pitch, gliding from one to the other
  float level = 1;
  Wave wave = Wave::sine;
  float attack_ms = 2;
  float decay_ms = 0;  // time constant of the fall after the attack; 0 holds
  float release_ms = 5;  // fade at the layer's end
  float cutoff_hz = 0, highpass_hz = 0;  // noise: low-pass and high-pass corners (0: none)
  float f1_hz = 500, f2_hz = 1000;       // voice: the two formants
  float tremolo_hz = 0, tremolo_depth = 0;
  int repeat = 1;
  float every_ms = 0;
};

struct Recipe {
  std::string file;
  float length_ms = 0;
  float peak = 0.9f;  // the loudest sample after normalising
  std::vector<Layer> layers;
};

// The rate the game plays a sound file at: fixed by its number, 11000 Hz
// for every other file.
int playback_rate_for(const std::string& file);

// Blocks of "sound FILE LENGTH_MS [peak=P]", layer lines of key=value words,
// "end". Throws SourceError naming the line.
std::vector<Recipe> read_recipes(const std::filesystem::path& path);

// The effect at its file's rate, -1..1.
std::vector<float> synthesize(const Recipe& recipe, int rate_hz);

}  // namespace datagen::sounds
