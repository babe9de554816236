// What the tests of the data set's pictures share: the game's font from its
// source, and how bright a colour of the game palette is.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/datagen/font_source.h"
#include "tools/datagen/palette.h"

namespace datagen_test {

inline const std::vector<uint8_t>& game_font() {
  static const std::vector<uint8_t> font = datagen::read_font_source(
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "fonts" / "z66.txt");
  return font;
}

// Sum of the three six-bit components.
inline int brightness(uint8_t index) {
  const auto& p = datagen::palette::game_palette();
  return p[size_t(index) * 3] + p[size_t(index) * 3 + 1] + p[size_t(index) * 3 + 2];
}

}  // namespace datagen_test
