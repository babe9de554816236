// The start program draws no text: its captions and titles are part of its
// pictures. Captions are panels with the narrators' words in the programs'
// font; titles are the same glyphs drawn large.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/canvas.h"

namespace datagen::intro {

constexpr int caption_padding_x = 5, caption_padding_y = 4;  // from the panel's edges to its text
constexpr int caption_line_pitch = 9;

// The words (code page 437) in lines of at most width pixels of the font;
// throws SourceError naming the word when one is wider than a line.
std::vector<std::string> wrap_words(const std::string& text, int width);

// A panel filling r, its text wrapped inside; throws SourceError starting
// with `what` when the text needs more lines than the panel holds.
void caption_panel(Canvas& c, Rect r, const std::vector<uint8_t>& font, const std::string& text,
                   const std::string& what);

// The font's glyphs sx by sy times their size, an advance of 6 sx (a space
// 3 sx), each glyph row in the ramp's colour for its height and a dark
// outline; only the letters and their outline are drawn.
struct BigText {
  int sx, sy;
  uint8_t first, count;  // the ramp, dark to light from the bottom up
  uint8_t outline;
};
int big_text_width(const std::string& text, const BigText& style);
void big_text(Canvas& c, const std::vector<uint8_t>& font, const std::string& text, int x, int y,
              const BigText& style);

}  // namespace datagen::intro
