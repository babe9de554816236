// The narration's source, data/sounds/narration.txt: one voice file a line
// with the espeak-ng voice that speaks it and its words. The voices are
// spoken from it, and the start program's captions show the same words.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace datagen::sounds {

struct NarrationLine {
  std::string file;   // "NV8.VOC"
  std::string voice;  // an espeak-ng voice: letters, digits, + and -
  std::string text;   // UTF-8
};

// Throws SourceError naming the line that is not FILE VOICE TEXT.
std::vector<NarrationLine> read_narration(const std::filesystem::path& path);

}  // namespace datagen::sounds
