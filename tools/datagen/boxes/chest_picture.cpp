// The open chest, painted by rows and columns: a cellar wall and floor, the
// chest with its lid thrown back and coins glinting inside, and a wooden
// bar with the buttons to take what lies inside or to leave it.
#include "tools/datagen/boxes/chest_picture.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "tools/datagen/boxes/box_painting.h"
#include "tools/datagen/font_source.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/palette.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/text_source.h"

namespace datagen {
namespace {

namespace pal = palette;

constexpr int floor_top = 70, bar_top = 96;
constexpr int front_left = 40, front_right = 136, front_top = 52, front_bottom = 88;
constexpr int lid_top = 20;

void cellar(Canvas& c, NoiseGenerator& rng) {
  fill_noise(c, {0, 0, c.width, floor_top}, pal::stone.at(2), pal::stone.at(4), rng);
  for (int y = 0; y < floor_top; y += 14) {
    fill_rect(c, {0, y, c.width, 1}, pal::stone.at(0));
    for (int x = (y / 14) % 2 == 0 ? 0 : 16; x < c.width; x += 32) fill_rect(c, {x, y, 1, 14}, pal::stone.at(0));
  }
  for (int y = floor_top; y < bar_top; ++y) fill_rect(c, {0, y, c.width, 1}, pal::stone.at(1 + (y - floor_top) / 9));
  jitter(c, {0, floor_top, c.width, bar_top - floor_top}, 1, pal::stone.at(0), pal::stone.at(5), rng);
  // The chest's shadow on the floor.
  for (int y = front_bottom - 2; y < front_bottom + 5; ++y)
    for (int x = front_left - 6; x <= front_right + 10; ++x)
      if (std::hypot((x - 90) / 56.0, (y - front_bottom - 1) / 4.0) < 1) c.set(x, y, pal::stone.at(0));
}

// The lid stands open behind the chest, leaning back: its inside faces us.
void lid(Canvas& c) {
  for (int y = lid_top; y < front_top - 6; ++y) {
    const double t = double(y - lid_top) / (front_top - 6 - lid_top);
    const int inset = int(10 * (1 - t));
    const int left = front_left + inset, right = front_right - inset;
    for (int x = left; x <= right; ++x) {
      const bool band = std::abs(x - (left + 14)) < 3 || std::abs(x - (right - 14)) < 3;
      const bool rim = x < left + 2 || x > right - 2 || y < lid_top + 2;
      c.set(x, y, band || rim ? pal::grey.at(5 + int(3 * t)) : pal::wood.at(3 + int(3 * t)));
    }
  }
}

// Inside the open chest: coins and a goblet, lit from above.
void contents(Canvas& c, NoiseGenerator& rng) {
  fill_rect(c, {front_left + 3, front_top - 6, front_right - front_left - 5, 7}, pal::wood.at(1));
  for (int i = 0; i < 70; ++i) {
    const int x = front_left + 6 + rng.below(front_right - front_left - 12), y = front_top - 6 + rng.below(6);
    c.set(x, y, pal::gold.at(9 + rng.below(6)));
    c.set(x + 1, y, pal::gold.at(7));
  }
  fill_rect(c, {100, front_top - 14, 9, 5}, pal::gold.at(12));  // the goblet's cup
  fill_rect(c, {101, front_top - 10, 7, 1}, pal::gold.at(8));
  fill_rect(c, {103, front_top - 9, 3, 4}, pal::gold.at(10));
  c.set(102, front_top - 13, pal::white);
}

void front(Canvas& c) {
  for (int y = front_top; y <= front_bottom; ++y)
    for (int x = front_left; x <= front_right; ++x) {
      const double v = double(y - front_top) / (front_bottom - front_top);
      uint8_t colour = pal::wood.at(int(10 - 4 * v));
      if ((y - front_top) % 12 == 0) colour = pal::wood.at(3);  // the planks
      if (std::abs(x - (front_left + 16)) < 4 || std::abs(x - (front_right - 16)) < 4 || y < front_top + 3 ||
          y > front_bottom - 3)
        colour = pal::grey.at(int(9 - 3 * v));
      if ((x == front_left + 16 || x == front_right - 16) && (y - front_top) % 8 == 4) colour = pal::grey.at(13);
      c.set(x, y, colour);
    }
  // The lock, sprung open.
  fill_rect(c, {82, front_top + 4, 16, 16}, pal::gold.at(10));
  bevel(c, {82, front_top + 4, 16, 16}, pal::gold.at(10), pal::gold.at(13), pal::gold.at(5));
  fill_rect(c, {89, front_top + 9, 2, 6}, pal::grey.at(1));
}

void button(Canvas& c, const std::vector<uint8_t>& font, Rect r, const std::string& label) {
  bevel(c, r, pal::stone.at(6), pal::stone.at(11), pal::stone.at(2));
  paint_text(c, font, label, r.x + (r.w - text_width(label)) / 2 + 1, r.y + 1, pal::white);
}

}  // namespace

Canvas chest_picture(const std::vector<uint8_t>& font) {
  Canvas c(chest_picture_width, chest_picture_height, pal::stone.at(2));
  NoiseGenerator rng(901);
  cellar(c, rng);
  lid(c);
  contents(c, rng);
  front(c);
  fill_rect(c, {0, bar_top, c.width, c.height - bar_top}, pal::wood.at(4));
  bevel(c, {0, bar_top, c.width, c.height - bar_top}, pal::wood.at(4), pal::wood.at(8), pal::wood.at(1));
  button(c, font, chest_take_button, "NEHMEN");
  button(c, font, chest_leave_button, "LIEGEN LASSEN");
  return c;
}

namespace {

void generate_chest_picture(const std::filesystem::path& source, const std::filesystem::path& out) {
  write_bytes(out / "NBOX9.MCB", mcb_picture_file(chest_picture(read_font_source(source / "fonts" / "z66.txt"))));
}

const RegisterGenerator chest_picture_generator("chest picture", 60, &generate_chest_picture);

}  // namespace
}  // namespace datagen
