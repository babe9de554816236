// Sound files as the programs read them: a 26-byte voice-file header (which
// the programs skip unread), unsigned 8-bit mono samples, and two bytes at
// the end that are not played. The samples follow the header directly, with
// no block header between, since the programs would play one as noise.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace datagen::sounds {

constexpr size_t clip_header_bytes = 26;
constexpr size_t clip_tail_bytes = 2;
// The programs count only a file's first 16000 (effects) or 32000 (the
// game's narration) bytes; the start program's limit is higher.
constexpr size_t effect_sample_limit = 16000 - clip_header_bytes - clip_tail_bytes;
constexpr size_t voice_sample_limit = 32000 - clip_header_bytes - clip_tail_bytes;

std::vector<uint8_t> clip_file(const std::vector<uint8_t>& samples);

// -1..1 to unsigned 8-bit (80h silence), rounded and clamped.
std::vector<uint8_t> to_unsigned8(const std::vector<float>& samples);

// Scales so that the largest magnitude becomes peak (silence stays silent).
void normalise(std::vector<float>& samples, float peak);

}  // namespace datagen::sounds
