// The sound effects of the data set, from data/sounds/effects.txt.
#include <string>

#include "tools/datagen/generator.h"
#include "tools/datagen/sounds/clip_writer.h"
#include "tools/datagen/sounds/effect_synth.h"
#include "tools/datagen/text_source.h"

namespace datagen::sounds {
namespace {

void write_effects(const std::filesystem::path& source, const std::filesystem::path& out) {
  for (const Recipe& r : read_recipes(source / "sounds" / "effects.txt")) {
    int rate = playback_rate_for(r.file);
    std::vector<float> samples = synthesize(r, rate);
    // The limit is 16000 - 26 - 2 = 15972 samples, about 1.45 s at 11000 Hz but 1.14 s at 14000
    // Hz, so the length that fits depends on the file's rate.
    if (samples.empty() || samples.size() > effect_sample_limit)
      throw SourceError("effects.txt: " + r.file + " has " + std::to_string(samples.size()) +
                        " samples at " + std::to_string(rate) + " Hz; 1 to " +
                        std::to_string(effect_sample_limit) + " are played");
    // Scaling comes before the conversion to bytes, because overlapping layers can add up to more
    // than 1 and to_unsigned8 would clip them.
    normalise(samples, r.peak);
    write_bytes(out / r.file, clip_file(to_unsigned8(samples)));
  }
}

const RegisterGenerator effects_generator("sound effects", 60, &write_effects);

}  // namespace
}  // namespace datagen::sounds
