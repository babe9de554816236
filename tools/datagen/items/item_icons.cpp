// The three icon sheets NGEG1..3.PIC: 320 x 50 raw pictures, 32 icons each,
// 18 x 18 at (20 c + 1, 1 or 21). Colour 0 is transparent around an icon.
#include <array>
#include <functional>
#include <string>

#include "tools/datagen/canvas.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/text_source.h"

namespace datagen {
namespace {

namespace pal = palette;
constexpr int side = 18;
// Three sheets of 32 give icons 0 to 95, which is why the item source accepts no icon above 95.
constexpr int sheet_count = 3, icons_per_sheet = 32, sheet_height = 50;

// Outlines every painted pixel with a dark edge, so icons stand out on any
// background.
void outline(Canvas& c) {
  // All tests read this unchanged copy, so an edge pixel just set is never taken for paint. Only
  // the four direct neighbours count, and paint that touches the canvas border gets no edge on
  // that side.
  Canvas copy = c;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      if (copy.at(x, y) != 0) continue;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        if (copy.contains(x + dx, y + dy) && copy.at(x + dx, y + dy) != 0 && copy.at(x + dx, y + dy) != 16)
          c.set(x, y, 16);
    }
}

// Compares squared distances, so no root is needed. The disc is 2 r + 1 pixels across: centre 9
// and radius 6 cover columns 3 to 15.
void disc(Canvas& c, int cx, int cy, int r, uint8_t colour) {
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x)
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) c.set(x, y, colour);
}

void ring_shape(Canvas& c, int cx, int cy, int r, int thick, uint8_t colour) {
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x) {
      int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      // Both limits are included: r 6 and thick 1 accept 25 to 36, so on the axes the pixels at
      // distance 5 and 6 are both painted. Keep thick at most r, or the squared inner limit grows
      // again.
      if (d <= r * r && d >= (r - thick) * (r - thick)) c.set(x, y, colour);
    }
}

void blade(Canvas& c, int length, uint8_t metal) {
  // Runs from the tip at the upper right, one column left for each row down. Length 10 starts at
  // row 2 and has its last step at columns 5 and 6 of row 11.
  for (int i = 0; i < length; ++i) {
    c.set(14 - i, 2 + i, pal::grey.at(14));
    c.set(15 - i, 2 + i, metal);
    c.set(14 - i, 3 + i, pal::grey.at(9));
  }
}

void sword(Canvas& c) {
  blade(c, 10, pal::grey.at(12));
  draw_line(c, 2, 10, 7, 15, pal::gold.at(12));  // cross guard
  draw_line(c, 3, 14, 1, 16, pal::wood.at(6));
  draw_line(c, 4, 14, 2, 16, pal::wood.at(8));
}

void dagger(Canvas& c) {
  blade(c, 6, pal::grey.at(13));
  draw_line(c, 6, 10, 9, 13, pal::gold.at(11));
  draw_line(c, 6, 13, 3, 16, pal::wood.at(7));
}

void axe(Canvas& c) {
  draw_line(c, 4, 16, 13, 3, pal::wood.at(8));
  draw_line(c, 5, 16, 14, 3, pal::wood.at(6));
  fill_rect(c, {10, 1, 6, 7}, pal::grey.at(11));
  draw_line(c, 16, 1, 16, 8, pal::grey.at(15));
}

void bow(Canvas& c) {
  for (int y = 1; y < 17; ++y) {
    // The integer square bends the wood towards the string: row 9 gives 0 and column 4, row 1
    // gives 64 / 9 = 7 and column 11, still short of the string in column 13.
    int dx = (y - 9) * (y - 9) / 9;
    c.set(4 + dx, y, pal::wood.at(10));
    c.set(5 + dx, y, pal::wood.at(7));
  }
  draw_line(c, 13, 1, 13, 16, pal::grey.at(14));  // string
  draw_line(c, 2, 9, 15, 9, pal::wood.at(12));    // arrow
  c.set(16, 9, pal::grey.at(15));
}

// A flask with its neck; fill from 0 (empty) to 4 quarters.
void flask(Canvas& c, int quarters, pal::Ramp liquid) {
  fill_rect(c, {7, 1, 4, 2}, pal::wood.at(6));  // cork
  fill_rect(c, {7, 3, 4, 3}, pal::blue.at(13));
  disc(c, 9, 11, 6, pal::blue.at(14));
  ring_shape(c, 9, 11, 6, 1, pal::grey.at(15));
  // Each quarter is three rows: 4 starts at row 5, the top of the disc, 1 starts at row 14, and 0
  // gives 17, so the loop does not run.
  int top = 17 - quarters * 3;
  // Recolours only pixels that still have the disc's own colour, so the disc and the ring must be
  // drawn first and the rim stays as it is. The sum of x and y picks shades 8 to 10 in diagonal
  // stripes.
  for (int y = top; y < 17; ++y)
    for (int x = 4; x <= 14; ++x)
      if (c.at(x, y) == pal::blue.at(14)) c.set(x, y, liquid.at(8 + (x + y) % 3));
  if (quarters == 0) c.set(7, 8, pal::white);
}

void bottle(Canvas& c, pal::Ramp liquid) {
  fill_rect(c, {7, 1, 4, 2}, pal::wood.at(5));
  fill_rect(c, {7, 3, 4, 3}, liquid.at(9));
  fill_rect(c, {4, 6, 10, 11}, liquid.at(8));
  fill_rect(c, {5, 7, 2, 8}, liquid.at(13));
  draw_line(c, 4, 16, 13, 16, liquid.at(4));
}

void bread(Canvas& c) {
  for (int y = 6; y <= 14; ++y)
    for (int x = 1; x <= 16; ++x) {
      // Halving the column distance stretches the circle into a loaf. The middle row 10 fills
      // columns 1 to 16, while row 6, with dy -4, leaves room only for dx -1 to 1, columns 5 to
      // 11.
      int dy = y - 10, dx = (x - 8) / 2;
      if (dx * dx + dy * dy <= 18) c.set(x, y, pal::sand.at(y < 9 ? 11 : 8));
    }
  for (int x = 4; x <= 13; x += 3) draw_line(c, x, 7, x + 1, 9, pal::wood.at(6));
}

void ham(Canvas& c) {
  disc(c, 10, 9, 6, pal::red.at(9));
  disc(c, 10, 9, 3, pal::red.at(12));
  draw_line(c, 5, 13, 1, 17, pal::bone.at(14));
  draw_line(c, 5, 14, 2, 17, pal::bone.at(11));
}

void helmet(Canvas& c) {
  // The centre at 8.5 lies between two columns, so both halves match. The dome begins at row 5;
  // the crest drawn last starts at row 2 and stands above it.
  for (int y = 3; y <= 11; ++y)
    for (int x = 2; x <= 15; ++x)
      if ((x - 8.5) * (x - 8.5) + (y - 11) * (y - 11) <= 48) c.set(x, y, pal::wood.at(9));
  fill_rect(c, {2, 11, 14, 3}, pal::wood.at(6));
  fill_rect(c, {8, 2, 2, 9}, pal::wood.at(12));
}

void chain_mail(Canvas& c) {
  fill_rect(c, {4, 2, 10, 14}, pal::grey.at(10));
  fill_rect(c, {1, 2, 3, 7}, pal::grey.at(9));
  fill_rect(c, {14, 2, 3, 7}, pal::grey.at(9));
  // Colour 0 cuts the opening back to transparent, so this must follow the body; outline() then
  // gives the opening its edge.
  fill_rect(c, {7, 1, 4, 2}, 0);  // the neck
  // The start column alternates, 6 for row 3 and 5 for row 5, so the links of neighbouring rows
  // are staggered.
  for (int y = 3; y < 16; y += 2)
    for (int x = 5 + y % 4 / 2; x < 14; x += 2) c.set(x, y, pal::grey.at(14));
}

void greaves(Canvas& c) {
  fill_rect(c, {3, 1, 4, 15}, pal::grey.at(11));
  fill_rect(c, {11, 1, 4, 15}, pal::grey.at(11));
  draw_line(c, 4, 1, 4, 15, pal::grey.at(14));
  draw_line(c, 12, 1, 12, 15, pal::grey.at(14));
  fill_rect(c, {2, 7, 6, 2}, pal::grey.at(7));
  fill_rect(c, {10, 7, 6, 2}, pal::grey.at(7));
}

void boots(Canvas& c) {
  // The left boot reaches column 8 and the right one starts at column 10, which leaves column 9
  // for the dark edge between them.
  for (int x0 : {1, 9}) {
    fill_rect(c, {x0 + 1, 2, 4, 11}, pal::wood.at(6));
    fill_rect(c, {x0 + 1, 12, 7, 4}, pal::wood.at(5));
    draw_line(c, x0 + 1, 15, x0 + 7, 15, pal::wood.at(2));
    draw_line(c, x0 + 2, 2, x0 + 2, 12, pal::wood.at(9));
  }
}

void kite_shield(Canvas& c, pal::Ramp face, pal::Ramp rim) {
  for (int y = 1; y <= 16; ++y) {
    // Full width, columns 2 to 15, down to row 9, then one pixel less on each side per row. At row
    // 16 half is 0 and the face loop is empty, but the two rim pixels at columns 9 and 8 still
    // form the point.
    int half = y < 9 ? 7 : 7 - (y - 9);
    for (int x = 9 - half; x <= 8 + half; ++x) c.set(x, y, face.at(y < 9 ? 9 : 7));
    c.set(9 - half, y, rim.at(12));
    c.set(8 + half, y, rim.at(12));
  }
  draw_line(c, 2, 1, 15, 1, rim.at(12));
  draw_line(c, 8, 2, 8, 14, rim.at(10));
  draw_line(c, 3, 6, 14, 6, rim.at(10));
}

void round_shield(Canvas& c) {
  // Covers 0 to 16 both ways, so it touches the left and top of the canvas, where outline() has no
  // room for an edge.
  disc(c, 8, 8, 8, pal::wood.at(8));
  ring_shape(c, 8, 8, 8, 2, pal::grey.at(12));
  disc(c, 8, 8, 2, pal::gold.at(13));
}

void scroll(Canvas& c) {
  fill_rect(c, {3, 3, 12, 12}, pal::sand.at(13));
  fill_rect(c, {2, 2, 14, 2}, pal::sand.at(9));
  fill_rect(c, {2, 14, 14, 2}, pal::sand.at(9));
  // The remainder varies the line ends, 12, 10, 11 and 12 for rows 6, 8, 10 and 12, so they look
  // like writing.
  for (int y = 6; y <= 12; y += 2) draw_line(c, 5, y, 12 - y % 3, y, pal::red.at(6));
}

void picture(Canvas& c) {
  fill_rect(c, {1, 1, 16, 16}, pal::gold.at(10));
  fill_rect(c, {3, 3, 12, 12}, pal::blue.at(5));
  disc(c, 9, 8, 3, pal::skin.at(10));
  fill_rect(c, {5, 12, 8, 3}, pal::red.at(8));
}

void stone(Canvas& c, pal::Ramp ramp) {
  disc(c, 9, 10, 6, ramp.at(7));
  disc(c, 8, 8, 3, ramp.at(11));
  c.set(7, 7, pal::white);
}

void lockpick(Canvas& c) {
  draw_line(c, 2, 15, 12, 5, pal::grey.at(13));
  draw_line(c, 3, 15, 13, 5, pal::grey.at(9));
  draw_line(c, 12, 5, 15, 5, pal::grey.at(13));
  draw_line(c, 15, 5, 15, 2, pal::grey.at(13));
  ring_shape(c, 3, 14, 3, 1, pal::gold.at(11));
}

void bomb(Canvas& c) {
  disc(c, 8, 10, 6, pal::grey.at(4));
  disc(c, 6, 8, 2, pal::grey.at(9));
  fill_rect(c, {8, 2, 3, 3}, pal::grey.at(7));
  draw_line(c, 10, 2, 13, 0, pal::wood.at(10));
  c.set(14, 0, pal::fire.at(14));
  c.set(13, 1, pal::fire.at(10));
}

void key(Canvas& c, pal::Ramp metal) {
  ring_shape(c, 5, 5, 4, 2, metal.at(11));
  draw_line(c, 8, 8, 16, 16, metal.at(11));
  draw_line(c, 8, 9, 15, 16, metal.at(7));
  draw_line(c, 12, 14, 14, 12, metal.at(11));
  draw_line(c, 14, 16, 16, 14, metal.at(11));
}

void finger_ring(Canvas& c, pal::Ramp metal, pal::Ramp gem) {
  ring_shape(c, 9, 11, 5, 2, metal.at(12));
  // Drawn after the band, so the stone covers the top of it.
  disc(c, 9, 5, 3, gem.at(10));
  c.set(8, 4, pal::white);
}

void gem(Canvas& c, pal::Ramp ramp) {
  for (int y = 3; y <= 15; ++y) {
    // Widens from 3 at row 3 to 6 at row 6, jumps to 8 at row 7 and narrows to 0 at row 15. Row 7
    // spans columns 1 to 17, the last column of the canvas, so a larger half would not fit.
    int half = y < 7 ? (y - 3) + 3 : 15 - y;
    for (int x = 9 - half; x <= 9 + half; ++x) c.set(x, y, ramp.at(y < 7 ? 13 : 9 - (x + y) % 3));
  }
}

// The old king's key: a long bow of gold with a red stone, a toothed bit.
void crown_key(Canvas& c) {
  ring_shape(c, 5, 5, 5, 2, pal::gold.at(12));
  disc(c, 5, 5, 1, pal::red.at(11));
  for (int i = 0; i < 3; ++i) c.set(2 + 3 * i, 0, pal::gold.at(14));  // the crown on its bow
  draw_line(c, 9, 9, 16, 16, pal::gold.at(12));
  draw_line(c, 9, 10, 15, 16, pal::gold.at(8));
  draw_line(c, 11, 13, 13, 11, pal::gold.at(12));
  draw_line(c, 13, 15, 15, 13, pal::gold.at(12));
  draw_line(c, 14, 16, 16, 14, pal::gold.at(12));
}

// A staff of a wizard's: a wooden shaft, a head of the colour it shoots.
void staff(Canvas& c, pal::Ramp head) {
  draw_line(c, 2, 16, 12, 6, pal::wood.at(7));
  draw_line(c, 3, 16, 13, 6, pal::wood.at(10));
  disc(c, 14, 4, 3, head.at(9));
  disc(c, 13, 3, 1, head.at(13));
  c.set(12, 2, pal::white);
}

using Painter = std::function<void(Canvas&)>;

// The icon numbers the item file and the game's rules use; the rest are gems
// in turn, so any icon an event names still shows something.
Painter painter_of(int icon) {
  const std::array<pal::Ramp, 6> gems = {pal::red, pal::blue, pal::moss, pal::purple, pal::gold, pal::teal};
  switch (icon) {
    case 1: return sword;
    case 2: return dagger;
    case 3: return axe;
    case 4: return [](Canvas& c) { blade(c, 12, pal::ice.at(12)); };
    case 5: return bow;
    case 7: case 8: case 9: case 10: return [icon](Canvas& c) { flask(c, 11 - icon, pal::blue); };
    case 11: return [](Canvas& c) { flask(c, 0, pal::blue); };
    case 12: return [](Canvas& c) { bottle(c, pal::moss); };
    case 13: return [](Canvas& c) { bottle(c, pal::blue); };
    case 14: return [](Canvas& c) { bottle(c, pal::red); };
    case 15: return [](Canvas& c) { bottle(c, pal::gold); };
    case 16: return bread;
    case 17: return ham;
    case 20: return helmet;
    case 21: return chain_mail;
    case 22: return greaves;
    case 23: return boots;
    case 24: return [](Canvas& c) { kite_shield(c, pal::wood, pal::grey); };
    case 25: return round_shield;
    case 26: return scroll;
    case 27: return picture;
    case 28: return [](Canvas& c) { stone(c, pal::blue); };
    case 29: return lockpick;
    case 30: return bomb;
    case 32: return [](Canvas& c) { key(c, pal::grey); };
    case 33: return [](Canvas& c) { key(c, pal::gold); };
    case 34: return [](Canvas& c) { key(c, pal::ice); };
    case 35: return [](Canvas& c) { finger_ring(c, pal::gold, pal::moss); };
    case 36: return [](Canvas& c) { finger_ring(c, pal::grey, pal::red); };
    case 37: return [](Canvas& c) { gem(c, pal::moss); };
    case 38: return crown_key;
    case 39: return [](Canvas& c) { flask(c, 4, pal::gold); };
    case 40: return [](Canvas& c) { staff(c, pal::grass); };
    case 41: return [](Canvas& c) { staff(c, pal::ice); };
    case 42: return [](Canvas& c) { staff(c, pal::fire); };
    case 43: return [](Canvas& c) { staff(c, pal::crimson); };
    case 44: return [](Canvas& c) { staff(c, pal::gold); };
    case 45: return [](Canvas& c) { staff(c, pal::purple); };
    default: return [gems, icon](Canvas& c) { gem(c, gems[size_t(icon) % gems.size()]); };
  }
}

// Sheet n (0 to 2) with icons 32 n to 32 n + 31; icon 0 stays empty.
Canvas paint_icon_sheet(int sheet) {
  Canvas out(320, sheet_height, 0);
  for (int i = 0; i < icons_per_sheet; ++i) {
    int icon = sheet * icons_per_sheet + i;
    // Without this, icon 0 would fall to the default case and show a red gem.
    if (icon == 0) continue;
    // A fresh canvas for each icon lets painters and outline() work in 0 to 17, whatever the
    // icon's place on the sheet.
    Canvas c(side, side, 0);
    painter_of(icon)(c);
    outline(c);
    // Sixteen icons to a row, 20 pixels apart: icon 15 of a sheet starts at x 301 and ends at 318,
    // and icon 16 starts the second row at x 1, y 21.
    paste(out, c, (i % 16) * 20 + 1, i < 16 ? 1 : 21);
  }
  return out;
}

// Needs no source folder, since the icons are drawn by code. File numbers start at 1, so sheet 0
// becomes NGEG1.PIC.
void generate_icon_sheets(const std::filesystem::path&, const std::filesystem::path& out) {
  for (int s = 0; s < sheet_count; ++s)
    write_bytes(out / ("NGEG" + std::to_string(s + 1) + ".PIC"), raw_picture_file(paint_icon_sheet(s)));
}

// The items generator has order 50 too; neither reads what the other writes, so their turn does
// not matter.
const RegisterGenerator icon_generator("item icons", 50, &generate_icon_sheets);

}  // namespace
}  // namespace datagen
