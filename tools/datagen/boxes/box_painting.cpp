#include "tools/datagen/boxes/box_painting.h"

namespace datagen {

void paint_text(Canvas& c, const std::vector<uint8_t>& font, const std::string& text, int x, int y,
                uint8_t colour) {
  for (unsigned char ch : text) {
    if (ch == ' ') {
      x += 3;
      continue;
    }
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 5; ++col)
        if ((font[size_t(ch) * 8 + size_t(row)] >> col) & 1) c.set(x + col, y + row, colour);
    x += 6;
  }
}

int text_width(const std::string& text) {
  int w = 0;
  for (char ch : text) w += ch == ' ' ? 3 : 6;
  return w;
}

}  // namespace datagen
