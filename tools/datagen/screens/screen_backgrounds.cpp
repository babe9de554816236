// The backgrounds of the message screens. Lines are typed over them in
// white with a black shadow, so the fields under the text are of middle
// darkness and calm.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tools/datagen/boxes/box_painting.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/screens/screen_pictures.h"

namespace datagen::screens {
namespace {

namespace pal = palette;

// Blocks of dark stone with darker joints, each row of blocks offset by half.
void stone_wall(Canvas& c, NoiseGenerator& rng, int block_w = 40, int block_h = 20) {
  fill_noise(c, {0, 0, c.width, c.height}, pal::stone.at(1), pal::stone.at(3), rng);
  for (int y = 0; y < c.height; y += block_h) {
    fill_rect(c, {0, y, c.width, 1}, pal::stone.at(0));
    const int offset = (y / block_h) % 2 == 0 ? 0 : block_w / 2;
    for (int x = offset; x < c.width; x += block_w) fill_rect(c, {x, y, 1, block_h}, pal::stone.at(0));
  }
}

// A roll of the scroll: a wooden rod, lit from above, with brass knobs.
void scroll_rod(Canvas& c, int top, int height) {
  for (int row = 0; row < height; ++row) {
    const double t = std::abs(row - height * 0.35) / height;
    fill_rect(c, {14, top + row, 292, 1}, pal::wood.at(int(9 - t * 14)));
  }
  for (int side : {4, 306}) {
    fill_rect(c, {side, top + 1, 10, height - 2}, pal::gold.at(6));
    fill_rect(c, {side + 2, top + 2, 4, height / 3}, pal::gold.at(12));
  }
}

}  // namespace

Canvas scroll_background() {
  Canvas c(320, 200);
  NoiseGenerator rng(101);
  stone_wall(c, rng);
  // The sheet: dark old parchment, darker toward its edges, with stains.
  const Rect sheet{14, 16, 292, 106};
  for (int y = sheet.y; y < sheet.y + sheet.h; ++y)
    for (int x = sheet.x; x < sheet.x + sheet.w; ++x) {
      const double edge = std::min({x - sheet.x, sheet.x + sheet.w - 1 - x, (y - sheet.y) * 2, (sheet.y + sheet.h - 1 - y) * 2});
      int level = edge < 6 ? 3 : edge < 14 ? 4 : 5;
      if (rng.below(9) == 0) --level;
      c.set(x, y, pal::sand.at(level));
    }
  for (auto [sx, sy, r] : {std::array<int, 3>{60, 90, 11}, {230, 40, 8}, {275, 100, 6}})
    for (int y = sy - r; y <= sy + r; ++y)
      for (int x = sx - r * 2; x <= sx + r * 2; ++x)
        if (std::hypot((x - sx) / 2.0, y - sy) < r && rng.below(3) != 0) c.set(x, y, pal::sand.at(3));
  scroll_rod(c, 7, 11);
  scroll_rod(c, 120, 11);
  // A ribbon with its seal hangs from the lower rod.
  fill_rect(c, {268, 131, 7, 26}, pal::red.at(6));
  fill_rect(c, {270, 131, 2, 26}, pal::red.at(9));
  for (int y = 150; y < 172; ++y)
    for (int x = 260; x < 284; ++x) {
      const double d = std::hypot(x - 271.5, y - 160.5);
      if (d < 11) c.set(x, y, pal::red.at(d > 9 ? 4 : d < 4 ? 10 : 7));
    }
  return c;
}

Canvas dialog_panel() {
  Canvas c(320, panel_rows);
  NoiseGenerator rng(102);
  bevel(c, {0, 0, 320, panel_rows}, pal::wood.at(6), pal::wood.at(11), pal::wood.at(2));
  fill_rect(c, {3, 2, 314, 54}, pal::wood.at(3));
  fill_noise(c, {5, 4, 310, 50}, pal::stone.at(2), pal::stone.at(3), rng);
  fill_rect(c, {5, 4, 310, 1}, pal::stone.at(0));
  fill_rect(c, {5, 4, 1, 50}, pal::stone.at(0));
  for (auto [x, y] : {std::array<int, 2>{1, 1}, {316, 1}, {1, 54}, {316, 54}}) fill_rect(c, {x, y, 3, 3}, pal::gold.at(12));
  return c;
}

Canvas yes_no_panel(const std::vector<uint8_t>& font) {
  Canvas c = crop(dialog_panel(), {0, 0, 320, yes_no_rows});
  const std::string ask = "WAS SAGT IHR?";
  paint_text(c, font, ask, (320 - text_width(ask)) / 2, 4, pal::gold.at(13));
  struct Field {
    Rect area;
    const char* label;
    const pal::Ramp& ramp;
  };
  for (const Field& f : {Field{yes_field, "JA", pal::moss}, Field{no_field, "NEIN", pal::red}}) {
    // The whole row answers, so the field runs from frame to frame.
    bevel(c, {8, f.area.y, 304, f.area.h}, f.ramp.at(f.ramp.count / 2 - 1), f.ramp.at(f.ramp.count - 1), f.ramp.at(0));
    paint_text(c, font, f.label, (320 - text_width(f.label)) / 2 + 1, f.area.y + 3, pal::black);
    paint_text(c, font, f.label, (320 - text_width(f.label)) / 2, f.area.y + 2, pal::white);
  }
  return c;
}

Canvas riddle_tablet(const std::vector<uint8_t>& font) {
  Canvas c(320, 200);
  NoiseGenerator rng(103);
  stone_wall(c, rng, 32, 16);
  // The tablet, its lines typed between x 16 and 198 from y 10 down.
  const Rect tablet{8, 4, 198, 118};
  bevel(c, tablet, pal::stone.at(7), pal::stone.at(12), pal::stone.at(2));
  jitter(c, {tablet.x + 2, tablet.y + 2, tablet.w - 4, tablet.h - 4}, 1, pal::stone.at(6), pal::stone.at(8), rng);
  const Rect groove{tablet.x + 4, tablet.y + 3, tablet.w - 8, tablet.h - 6};
  for (int x = groove.x; x < groove.x + groove.w; ++x) c.set(x, groove.y, pal::stone.at(4)), c.set(x, groove.y + groove.h - 1, pal::stone.at(10));
  for (int y = groove.y; y < groove.y + groove.h; ++y) c.set(groove.x, y, pal::stone.at(4)), c.set(groove.x + groove.w - 1, y, pal::stone.at(10));
  // The answer is typed to end at x 180 on row 128, the blinking mark after it.
  paint_text(c, font, "ANTWORT", 76, 128, pal::gold.at(12));
  bevel(c, {126, 124, 72, 16}, pal::stone.at(6), pal::stone.at(2), pal::stone.at(11));
  // A pillar with a carved eye watches from the right.
  for (int x = 224; x < 304; ++x) {
    const double t = std::abs(x - 250.0) / 54.0;
    fill_rect(c, {x, 14, 1, 186}, pal::stone.at(int(11 - t * 9)));
  }
  fill_rect(c, {216, 4, 96, 10}, pal::stone.at(9));
  fill_rect(c, {216, 13, 96, 1}, pal::stone.at(3));
  for (int y = 44; y < 80; ++y)
    for (int x = 230; x < 298; ++x) {
      const double u = (x - 264) / 32.0, v = (y - 62) / 15.0;
      const double lid = 1.0 - u * u;
      if (std::abs(v) > lid) continue;
      const double iris = std::hypot(x - 264, (y - 62) * 1.1);
      uint8_t colour = pal::bone.at(11);
      if (iris < 12) colour = pal::blue.at(int(10 - iris / 2));
      if (iris < 5) colour = pal::black;
      if (std::abs(v) > lid - 0.12) colour = pal::gold.at(8);
      c.set(x, y, colour);
    }
  c.set(268, 58, pal::white);
  c.set(269, 58, pal::white);
  return c;
}

}  // namespace datagen::screens
