#include "mutation/formats.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "mutation/harness.h"
#include "platform/dos.h"

namespace mutation {

const std::vector<Format>& formats() {
  static const std::vector<Format> all = [] {
    std::vector<Format> out;
    add_picture_formats(out);
    add_text_formats(out);
    add_world_formats(out);
    add_sound_formats(out);
    add_record_formats(out);
    return out;
  }();
  return all;
}

const Format* find_format(const std::string& name) {
  for (const Format& f : formats())
    if (f.name == name) return &f;
  return nullptr;
}

void finding(const std::string& what) { throw Finding(what); }

std::vector<Bytes> corpus_of(const Format& f) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(harness::data_set_folder(), ec)) {
    const std::string name = entry.path().filename().string();
    for (const std::string& mask : f.masks)
      if (platform::dos::mask_matches(mask, name)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<Bytes> corpus;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (f.made_seeds)
    for (Bytes& b : f.made_seeds()) corpus.push_back(std::move(b));
  return corpus;
}

}  // namespace mutation
