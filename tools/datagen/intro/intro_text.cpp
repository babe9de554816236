#include "tools/datagen/intro/intro_text.h"

#include <algorithm>
#include <sstream>

#include "tools/datagen/boxes/box_painting.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/text_source.h"

namespace datagen::intro {

namespace {

namespace pal = palette;

bool glyph_pixel(const std::vector<uint8_t>& font, unsigned char ch, int row, int col) {
  return (font[size_t(ch) * 8 + size_t(row)] >> col) & 1;
}

}  // namespace

std::vector<std::string> wrap_words(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string line;
  for (std::string word; words >> word;) {
    if (text_width(word) > width) throw SourceError("\"" + word + "\" is wider than a caption line");
    std::string longer = line.empty() ? word : line + " " + word;
    if (text_width(longer) > width) {
      lines.push_back(line);
      longer = word;
    }
    line = longer;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void caption_panel(Canvas& c, Rect r, const std::vector<uint8_t>& font, const std::string& text,
                   const std::string& what) {
  bevel(c, r, pal::stone.at(2), pal::stone.at(8), pal::stone.at(0));
  const std::vector<std::string> lines = wrap_words(text, r.w - 2 * caption_padding_x);
  const int room = (r.h - 2 * caption_padding_y + 1) / caption_line_pitch;
  if (int(lines.size()) > room)
    throw SourceError(what + ": the words need " + std::to_string(lines.size()) + " lines, the caption holds " +
                      std::to_string(room));
  // The lines in the middle of the panel, top to bottom.
  int y = r.y + (r.h - int(lines.size()) * caption_line_pitch + 1) / 2;
  for (const std::string& line : lines) {
    paint_text(c, font, line, r.x + caption_padding_x + 1, y + 1, pal::grey.at(0));
    paint_text(c, font, line, r.x + caption_padding_x, y, pal::bone.at(15));
    y += caption_line_pitch;
  }
}

int big_text_width(const std::string& text, const BigText& style) { return text_width(text) * style.sx; }

void big_text(Canvas& c, const std::vector<uint8_t>& font, const std::string& text, int x, int y,
              const BigText& style) {
  const int h = 8 * style.sy;
  auto each_pixel = [&](auto paint) {
    int gx = x;
    for (unsigned char ch : text) {
      if (ch == ' ') {
        gx += 3 * style.sx;
        continue;
      }
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 5; ++col)
          if (glyph_pixel(font, ch, row, col))
            for (int py = 0; py < style.sy; ++py)
              for (int px = 0; px < style.sx; ++px) paint(gx + col * style.sx + px, y + row * style.sy + py);
      gx += 6 * style.sx;
    }
  };
  each_pixel([&](int px, int py) {
    for (int oy = -1; oy <= 1; ++oy)
      for (int ox = -1; ox <= 1; ++ox) c.set(px + ox, py + oy, style.outline);
  });
  each_pixel([&](int px, int py) {
    // Light at the top, three quarters of the ramp down to the bottom.
    const int shade = style.count - 1 - (py - y) * style.count * 3 / (4 * h);
    c.set(px, py, uint8_t(style.first + std::clamp(shade, 0, style.count - 1)));
  });
}

}  // namespace datagen::intro
