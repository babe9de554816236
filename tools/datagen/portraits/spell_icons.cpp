// The sixteen spell icons: a sunk stone plate, and on it a picture of what
// the spell does: six balls and streaks for the missiles, crosses for the
// healing, an ankh, rings, flasks, a door, an eye and a loaf.
#include <algorithm>
#include <cmath>
#include <utility>
#include <stdexcept>

#include "tools/datagen/portraits/colour_image.h"
#include "tools/datagen/portraits/portraits.h"

namespace datagen::portraits {
namespace {

const Rgb plate{12, 12, 16};
const Rgb white{60, 60, 58};

class IconPainter {
 public:
  explicit IconPainter(int spell) : spell_(spell), image_(icon_width, icon_height, plate) {}

  Canvas paint() {
    sunk_plate();
    picture();
    return to_palette(image_);
  }

 private:
  void put(int x, int y, Rgb c) { image_.set(x, y, c); }

  void sunk_plate() {
    for (int y = 0; y < icon_height; ++y)
      for (int x = 0; x < icon_width; ++x) {
        Rgb c = scaled(plate, 1.0 + 0.25 * std::sin(x * 0.9 + y * 1.3) * 0.3);
        if (x == 0 || y == 0) c = scaled(plate, 0.45);
        else if (x == icon_width - 1 || y == icon_height - 1) c = scaled(plate, 2.0);
        put(x, y, c);
      }
  }

  // A lit ball: colour at its middle, lighter toward the upper left.
  void ball(double bx, double by, double r, Rgb c) {
    for (int y = 0; y < icon_height; ++y)
      for (int x = 0; x < icon_width; ++x) {
        double dx = (x - bx) / r, dy = (y - by) / r, d2 = dx * dx + dy * dy;
        if (d2 > 1.0) continue;
        double nz = std::sqrt(1.0 - d2);
        double l = std::clamp(0.45 - 0.4 * dx - 0.4 * dy + 0.5 * nz, 0.3, 1.4);
        put(x, y, l > 1.15 ? mix(c, white, (l - 1.15) * 2.5) : scaled(c, l));
      }
  }

  // A soft halo of colour c around (gx, gy), fading out at radius r.
  void glow(double gx, double gy, double r, Rgb c) {
    for (int y = 0; y < icon_height; ++y)
      for (int x = 0; x < icon_width; ++x) {
        double d = std::hypot(x - gx, y - gy) / r;
        if (d < 1.0) put(x, y, mix(image_.at(x, y), c, 0.55 * (1.0 - d)));
      }
  }

  void rect(int x0, int y0, int w, int h, Rgb c) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) put(x, y, c);
  }

  void cross(int mx, int my, int arm, int thick, Rgb c) {
    rect(mx - arm, my - thick / 2, 2 * arm + 1, thick, c);
    rect(mx - thick / 2, my - arm, thick, 2 * arm + 1, c);
  }

  void flask(Rgb liquid) {
    const Rgb glass{36, 44, 50};
    rect(9, 2, 3, 1, {30, 18, 8});  // the cork
    rect(9, 3, 3, 3, glass);
    for (int y = 6; y < 15; ++y)
      for (int x = 4; x < 17; ++x) {
        double d = std::hypot((x - 10.0) / 5.6, (y - 10.0) / 4.6);
        if (d > 1.0) continue;
        Rgb c = y >= 9 ? scaled(liquid, 1.1 - 0.4 * d) : glass;
        if (d > 0.85) c = scaled(glass, 0.8);
        put(x, y, c);
      }
    put(7, 9, white);
    put(7, 10, mix(white, liquid, 0.5));
  }

  void picture() {
    switch (spell_) {
      case 0:  // no spell: an empty ring
        for (int a = 0; a < 360; a += 10) {
          double t = a * M_PI / 180;
          put(int(std::lround(10 + 5 * std::cos(t))), int(std::lround(8 + 5 * std::sin(t))), {22, 22, 26});
        }
        break;
      case 1:  // poison ball, dripping
        glow(10, 7, 8, {10, 30, 6});
        ball(10, 7, 4.6, {18, 46, 10});
        put(8, 12, {14, 40, 8}), put(8, 13, {10, 30, 6}), put(12, 12, {14, 40, 8}), put(12, 13, {14, 40, 8});
        put(12, 14, {10, 30, 6});
        break;
      case 2:  // frost ball with a glint
        glow(10, 8, 8, {20, 36, 50});
        ball(10, 8, 4.6, {34, 50, 62});
        put(4, 8, white), put(16, 8, white), put(10, 2, white), put(10, 14, white);
        put(4, 2, white), put(16, 13, white), put(16, 2, white);
        break;
      case 3:  // fire ball
        glow(10, 8, 9, {50, 16, 0});
        for (int k = 0; k < 8; ++k) {
          double t = k * M_PI / 4;
          put(int(std::lround(10 + 6 * std::cos(t))), int(std::lround(8 + 6 * std::sin(t))), {62, 36, 4});
        }
        ball(10, 8, 4.6, {62, 34, 4});
        put(9, 7, {63, 60, 30});
        break;
      case 4:  // fire trail: a ball dragging its flames
        for (int x = 1; x < 13; ++x) {
          double t = x / 13.0;
          int half = int(std::lround(t * 3));
          for (int y = 8 - half; y <= 8 + half; ++y) put(x, y, mix({24, 4, 0}, {62, 30, 2}, t));
        }
        ball(14, 8, 3.8, {63, 42, 8});
        break;
      case 5:  // a swarm of lights
        static constexpr std::pair<int, int> lights[] = {{4, 4}, {9, 3}, {15, 5}, {6, 9}, {12, 8}, {16, 11}, {9, 12}, {3, 12}};
        for (auto [x, y] : lights) {
          glow(x, y, 3, {50, 48, 14});
          put(x, y, white);
        }
        break;
      case 6:  // hammer ball: heavy iron with its swing behind it
        for (int k = 0; k < 3; ++k) rect(2 + k, 5 + 2 * k, 4, 1, {26, 26, 30});
        ball(12, 8, 5.2, {30, 30, 34});
        put(10, 5, white);
        break;
      case 7:  // heal wounds: a red cross
        glow(10, 8, 6, {40, 30, 28});
        cross(10, 8, 4, 3, {54, 6, 6});
        break;
      case 8:  // heal injuries: a larger cross in a golden glow
        glow(10, 8, 9, {56, 44, 10});
        cross(10, 8, 6, 3, {58, 8, 8});
        put(9, 7, {63, 36, 30});
        break;
      case 9:  // bring back: an ankh
        for (int a = 0; a < 360; a += 15) {
          double t = a * M_PI / 180;
          put(int(std::lround(10 + 2.4 * std::cos(t))), int(std::lround(4.4 + 2.6 * std::sin(t))), {60, 46, 10});
        }
        rect(6, 7, 9, 2, {60, 46, 10});
        rect(9, 7, 3, 8, {54, 40, 8});
        break;
      case 10:  // teleport: rings around a bright core
        for (int y = 0; y < icon_height; ++y)
          for (int x = 0; x < icon_width; ++x) {
            double d = std::hypot((x - 10) / 1.2, y - 8);
            if (d < 7.5 && int(d) % 3 == 0) put(x, y, mix({24, 8, 36}, {54, 36, 63}, 1.0 - d / 8));
          }
        put(10, 8, white);
        break;
      case 11:  // cure illness: a green draught
        flask({16, 48, 14});
        break;
      case 12:  // move gate: a door and an arrow
        rect(3, 2, 8, 13, {30, 17, 6});
        for (int y = 2; y < 15; y += 4) rect(3, y, 8, 1, {20, 20, 24});
        put(9, 9, {50, 40, 10});
        rect(12, 8, 5, 1, white);
        put(16, 7, white), put(15, 6, white), put(16, 9, white), put(15, 10, white);
        break;
      case 13:  // magic sight: an eye
        for (int y = 3; y < 14; ++y)
          for (int x = 1; x < 19; ++x) {
            double half = 4.6 * (1.0 - std::pow((x - 9.5) / 8.5, 2));
            if (std::abs(y - 8.0) <= half) put(x, y, {52, 52, 50});
          }
        ball(10, 8, 3.2, {12, 28, 56});
        put(10, 8, {2, 2, 6});
        put(9, 7, white);
        break;
      case 14:  // remove poison: a blue draught
        flask({14, 28, 60});
        put(13, 11, white);
        break;
      case 15:  // food: a loaf
        for (int y = 4; y < 14; ++y)
          for (int x = 2; x < 18; ++x) {
            double d = std::hypot((x - 10) / 7.8, (y - 9.5) / 4.6);
            if (d > 1.0 || (y > 11 && d > 0.7)) continue;
            put(x, y, scaled({50, 30, 10}, 1.15 - 0.45 * d - 0.02 * y));
          }
        for (int k = 0; k < 3; ++k) put(6 + 4 * k, 7, {60, 50, 30}), put(7 + 4 * k, 6, {60, 50, 30});
        break;
      default:
        throw std::invalid_argument("no such spell");
    }
  }

  int spell_;
  ColourImage image_;
};

}  // namespace

Canvas paint_spell_icon(int spell) {
  if (spell < 0 || spell >= spell_count) throw std::invalid_argument("no such spell");
  return IconPainter(spell).paint();
}

}  // namespace datagen::portraits
