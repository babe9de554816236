// The six heroes' faces. Each is built in layers (backdrop, hair behind the
// head, shoulders, neck, the lit head, hair in front, beard) and then given
// the features of an expression: eyes, brows and mouth one pixel wide, as
// small as the 31 x 32 picture allows, so each expression is told by its
// shapes first and its tint second.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/datagen/portraits/colour_image.h"
#include "tools/datagen/portraits/portraits.h"

namespace datagen::portraits {
namespace {

enum class Hair { short_cut, long_flowing, bald, braided, hooded };

struct Character {
  Rgb skin, hair_tone, eyes, clothes, backdrop;
  Hair hair;
  bool beard;
};

const Character characters[portrait_count] = {
    // Brown short hair and a full beard, a green tunic.
    {{44, 28, 20}, {24, 13, 5}, {8, 20, 40}, {12, 26, 10}, {9, 10, 14}, Hair::short_cut, true},
    // Long golden hair, blue eyes, a red dress.
    {{52, 36, 28}, {56, 44, 14}, {10, 24, 48}, {38, 6, 8}, {10, 9, 14}, Hair::long_flowing, false},
    // An old man: bald, a grey fringe and a grey beard, brown leather.
    {{42, 26, 18}, {42, 42, 42}, {14, 14, 18}, {28, 17, 8}, {9, 11, 11}, Hair::bald, true},
    // Red braids, green eyes, a teal cloak.
    {{54, 40, 32}, {46, 13, 4}, {10, 32, 12}, {8, 28, 26}, {11, 9, 9}, Hair::braided, false},
    // A young man, black short hair, dark skin, a blue tunic.
    {{32, 19, 11}, {5, 4, 4}, {14, 8, 4}, {12, 18, 42}, {9, 9, 13}, Hair::short_cut, false},
    // A woman in a purple hood over dark hair.
    {{48, 32, 24}, {14, 8, 6}, {22, 12, 32}, {28, 12, 40}, {8, 7, 11}, Hair::hooded, false},
};

constexpr double cx = 15.0, cy = 13.5;  // the head's centre
constexpr double rx = 7.6, ry = 9.6;
constexpr int eye_y = 13;
constexpr int left_eye = 11, right_eye = 19;  // the eyes' middle columns
constexpr int mouth_y = 20;

const Rgb white{58, 58, 56};
const Rgb dark{6, 4, 4};
const Rgb blood{44, 2, 2};

double ellipse(double x, double y, double ex, double ey, double ax, double ay) {
  double dx = (x - ex) / ax, dy = (y - ey) / ay;
  return dx * dx + dy * dy;
}
bool in_head(int x, int y, double grow = 0) { return ellipse(x, y, cx, cy, rx + grow, ry + grow) <= 1.0; }

Rgb grey_of(Rgb c) {
  double l = 0.3 * c.r + 0.5 * c.g + 0.2 * c.b;
  return {l, l, l * 1.08};
}

// The colours an expression gives the whole face: skin tints, the dead grey.
Rgb tinted(Rgb c, int expression) {
  switch (expression) {
    case sick: return mix(c, {30, 40, 16}, 0.45);
    case dead: return mix(grey_of(c), {30, 32, 36}, 0.3);
    case hurt: return mix(c, {56, 14, 10}, 0.15);
    case resting: return scaled(c, 0.92);
    default: return c;
  }
}

class FacePainter {
 public:
  FacePainter(const Character& who, int expression)
      : who_(who), expression_(expression), image_(face_width, face_height, {}), figure_(size_t(face_width * face_height)) {}

  Canvas paint() {
    backdrop();
    if (who_.hair == Hair::long_flowing) long_hair_behind();
    if (who_.hair == Hair::hooded) hood_behind();
    shoulders();
    neck();
    head();
    hair_in_front();
    if (who_.beard) beard();
    outline();
    features();
    return to_palette(image_);
  }

 private:
  Rgb skin() const { return tinted(who_.skin, expression_); }
  Rgb hair_colour() const { return expression_ == dead ? grey_of(who_.hair_tone) : who_.hair_tone; }
  Rgb clothes() const { return expression_ == dead ? scaled(grey_of(who_.clothes), 0.8) : who_.clothes; }

  void put(int x, int y, Rgb c, bool figure = true) {
    if (!image_.contains(x, y)) return;
    image_.set(x, y, c);
    figure_[size_t(y * face_width + x)] = figure;
  }
  bool is_figure(int x, int y) const { return image_.contains(x, y) && figure_[size_t(y * face_width + x)]; }

  // Light from the upper left on a rounded surface.
  static double light(double nx, double ny) {
    double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
    return std::clamp(0.62 - 0.35 * nx - 0.3 * ny + 0.35 * nz, 0.35, 1.15);
  }

  void backdrop() {
    Rgb base = who_.backdrop;
    if (expression_ == dead) base = scaled(grey_of(base), 0.7);
    if (expression_ == hurt) base = mix(base, {30, 4, 4}, 0.35);
    if (expression_ == alarmed) base = mix(base, {28, 24, 8}, 0.2);
    if (expression_ == sheet) base = mix(base, {40, 32, 12}, 0.35);  // a warm light, as if just woken
    for (int y = 0; y < face_height; ++y)
      for (int x = 0; x < face_width; ++x) put(x, y, scaled(base, 1.35 - 0.6 * y / face_height), false);
  }

  void long_hair_behind() {
    for (int y = 4; y < 28; ++y)
      for (int x = 4; x < 27; ++x) {
        bool crown = ellipse(x, y, cx, cy - 1, rx + 2.6, ry + 1.6) <= 1.0;
        bool fall = y >= cy && std::abs(x - cx) <= rx + 2.5 - (y - cy) * 0.12;
        if (!crown && !fall) continue;
        double strand = 0.85 + 0.15 * std::sin(x * 1.7);
        put(x, y, scaled(hair_colour(), strand * (0.75 - 0.012 * y)));
      }
  }

  void hood_behind() {
    Rgb cloth = clothes();
    for (int y = 1; y < face_height; ++y)
      for (int x = 2; x < 29; ++x) {
        bool cowl = ellipse(x, y, cx, cy - 0.5, rx + 3.4, ry + 3.0) <= 1.0;
        bool drape = y >= cy && std::abs(x - cx) <= rx + 3.2 + (y - cy) * 0.35;
        if (cowl || drape) put(x, y, scaled(cloth, light((x - cx) / 12.0, (y - cy) / 14.0) * 0.8));
      }
  }

  void shoulders() {
    Rgb cloth = clothes();
    for (int y = 22; y < face_height; ++y)
      for (int x = 0; x < face_width; ++x) {
        if (ellipse(x, y, cx, 33.5, 14.5, 8.5) > 1.0) continue;
        put(x, y, scaled(cloth, light((x - cx) / 15.0, -0.2)));
      }
    // A collar opening at the throat.
    for (int y = 25; y < 29; ++y)
      for (int x = int(cx) - (28 - y); x <= int(cx) + (28 - y); ++x) put(x, y, scaled(skin(), 0.7));
  }

  void neck() {
    for (int y = 20; y < 27; ++y)
      for (int x = 12; x <= 18; ++x) put(x, y, scaled(skin(), x <= 13 ? 0.82 : 0.7));
  }

  void head() {
    const Rgb s = skin();
    for (int y = 0; y < face_height; ++y)
      for (int x = 0; x < face_width; ++x) {
        if (!in_head(x, y)) continue;
        put(x, y, scaled(s, light((x - cx) / rx, (y - cy) / ry)));
      }
    // Ears, and the nose with its shadow on the side away from the light.
    for (int y = 12; y <= 15; ++y) {
      put(7, y, scaled(s, 0.8));
      put(23, y, scaled(s, 0.6));
    }
    for (int y = 14; y <= 16; ++y) put(16, y, scaled(s, 0.62));
    put(15, 17, scaled(s, 0.55));
    put(14, 17, scaled(s, 0.75));
    put(15, 15, scaled(s, 1.12));
  }

  void hair_pixel(int x, int y, double level = 1.0) {
    double strand = 0.88 + 0.12 * std::sin(x * 2.1 + y * 0.7);
    put(x, y, scaled(hair_colour(), level * strand * light((x - cx) / (rx + 1), (y - cy) / (ry + 1))));
  }

  void hair_in_front() {
    switch (who_.hair) {
      case Hair::short_cut:
      case Hair::braided:
        for (int y = 0; y < 18; ++y)
          for (int x = 0; x < face_width; ++x) {
            double side = std::abs(x - cx) / rx;
            double hairline = 8.4 + 5.5 * side * side * side;
            if (in_head(x, y, 1.0) && y < hairline) hair_pixel(x, y);
          }
        if (who_.hair == Hair::braided)
          for (int y = 12; y < 29; ++y)
            for (int x : {6, 7, 23, 24}) hair_pixel(x, y, (y + (x & 1)) % 3 == 0 ? 0.6 : 1.0);
        break;
      case Hair::long_flowing:
        for (int y = 0; y < 20; ++y)
          for (int x = 0; x < face_width; ++x) {
            double side = std::abs(x - cx) / rx;
            // A parted fringe, and locks down over the ears.
            double hairline = side > 0.82 ? 19.0 : 7.2 + 2.0 * side + (x == 13 ? -1.5 : 0);
            if (in_head(x, y, 1.2) && y < hairline) hair_pixel(x, y);
          }
        break;
      case Hair::bald:
        for (int y = 9; y < 17; ++y)
          for (int x = 0; x < face_width; ++x)
            if (in_head(x, y, 0.8) && std::abs(x - cx) > rx - 2.2) hair_pixel(x, y);
        // The shine of the pate.
        put(12, 6, scaled(skin(), 1.3));
        put(13, 6, scaled(skin(), 1.2));
        put(12, 7, scaled(skin(), 1.2));
        break;
      case Hair::hooded:
        for (int y = 0; y < 10; ++y)
          for (int x = 0; x < face_width; ++x)
            if (in_head(x, y, 1.0) && y < 7.6 + 3.0 * std::pow(std::abs(x - cx) / rx, 2)) {
              bool edge = y >= 6.6 + 3.0 * std::pow(std::abs(x - cx) / rx, 2);
              if (edge) hair_pixel(x, y);
              else put(x, y, scaled(clothes(), 0.7 + 0.03 * y));
            }
        break;
    }
  }

  void beard() {
    for (int y = 16; y < 26; ++y)
      for (int x = 0; x < face_width; ++x) {
        if (ellipse(x, y, cx, cy + 1.5, rx + 0.6, ry + 1.8) > 1.0) continue;
        bool cheek = y >= 16 && std::abs(x - cx) > rx - 2.5;
        bool chin = y >= 18;
        bool lip = y >= mouth_y - 1 && y <= mouth_y + 1 && std::abs(x - cx) <= 2.5;
        if ((cheek || chin) && !lip) hair_pixel(x, y, 0.9);
      }
    // The moustache over the lip.
    for (int x = 12; x <= 18; ++x) hair_pixel(x, 18, 0.75);
  }

  // A darker rim where the figure meets the backdrop reads well at this size.
  void outline() {
    std::vector<size_t> rim;
    for (int y = 0; y < face_height; ++y)
      for (int x = 0; x < face_width; ++x)
        if (is_figure(x, y) && ((x > 0 && !is_figure(x - 1, y)) || (x < face_width - 1 && !is_figure(x + 1, y)) ||
                                (y > 0 && !is_figure(x, y - 1))))
          rim.push_back(size_t(y * face_width + x));
    for (size_t i : rim) image_.pixels[i] = scaled(image_.pixels[i], 0.55);
  }

  // ---- features ----

  Rgb lash() const { return scaled(hair_colour(), 0.35); }
  Rgb lip() const { return mix(scaled(skin(), 0.55), {40, 8, 8}, expression_ == dead ? 0.0 : 0.35); }
  Rgb iris() const { return who_.eyes; }

  void open_eye(int mid) {
    put(mid - 1, eye_y, white);
    put(mid, eye_y, iris());
    put(mid + 1, eye_y, white);
    for (int x = mid - 1; x <= mid + 1; ++x) put(x, eye_y - 1, lash());
  }
  void wide_eye(int mid) {
    for (int x = mid - 1; x <= mid + 1; ++x) {
      put(x, eye_y - 1, white);
      put(x, eye_y, white);
      put(x, eye_y - 2, lash());
    }
    put(mid, eye_y, dark);
  }
  void closed_eye(int mid) {
    put(mid - 1, eye_y, lash());
    put(mid, eye_y + 1, lash());
    put(mid + 1, eye_y, lash());
  }
  void happy_eye(int mid) {
    put(mid - 1, eye_y, lash());
    put(mid, eye_y - 1, lash());
    put(mid + 1, eye_y, lash());
  }
  void heavy_eye(int mid) {
    for (int x = mid - 1; x <= mid + 1; ++x) {
      put(x, eye_y - 1, scaled(skin(), 0.6));  // the lid hangs low
      put(x, eye_y + 1, mix(scaled(skin(), 0.6), {20, 8, 26}, 0.5));
    }
    put(mid - 1, eye_y, lash());
    put(mid, eye_y, iris());
    put(mid + 1, eye_y, lash());
  }
  void crossed_eye(int mid) {
    for (int d : {-1, 1}) {
      put(mid + d, eye_y - 1, dark);
      put(mid + d, eye_y + 1, dark);
    }
    put(mid, eye_y, dark);
  }
  // Shut tight, pointing at the nose: > on the left, < on the right.
  void squeezed_eye(int mid, int toward) {
    put(mid - toward, eye_y - 1, dark);
    put(mid, eye_y, dark);
    put(mid + toward, eye_y, dark);
    put(mid - toward, eye_y + 1, dark);
  }

  // Brows: `lift` rows up from their resting row; `slant` lowers the inner
  // (or, negative, the outer) ends.
  void brows(int lift, int slant) {
    Rgb c = scaled(hair_colour(), who_.hair == Hair::bald ? 0.9 : 0.6);
    for (int k = 0; k < 4; ++k) {
      int inner = slant > 0 ? (k >= 2 ? slant : 0) : slant < 0 ? (k < 2 ? -slant : 0) : 0;
      int y = eye_y - 3 - lift + inner;
      put(left_eye - 2 + k, y, c);
      put(right_eye + 2 - k, y, c);
    }
  }

  void line_mouth(int from, int to, Rgb c) {
    for (int x = from; x <= to; ++x) put(x, mouth_y, c);
  }

  void features() {
    switch (expression_) {
      case resting:
        closed_eye(left_eye), closed_eye(right_eye);
        brows(0, 0);
        line_mouth(14, 16, lip());
        // A sleeper's z in the corner.
        for (int x = 24; x <= 27; ++x) put(x, 2, {40, 48, 60}, false), put(x, 5, {40, 48, 60}, false);
        put(26, 3, {40, 48, 60}, false);
        put(25, 4, {40, 48, 60}, false);
        break;
      case sheet:
        open_eye(left_eye), open_eye(right_eye);
        brows(0, 0);
        line_mouth(13, 17, lip());
        put(12, mouth_y - 1, lip());
        put(18, mouth_y - 1, lip());
        break;
      case pleased:
        happy_eye(left_eye), happy_eye(right_eye);
        brows(1, 0);
        put(11, mouth_y - 1, lip());
        put(19, mouth_y - 1, lip());
        put(12, mouth_y, lip());
        put(18, mouth_y, lip());
        line_mouth(13, 17, white);
        for (int x = 13; x <= 17; ++x) put(x, mouth_y + 1, lip());
        for (int x : {9, 10, 20, 21}) put(x, 16, mix(skin(), {60, 20, 24}, 0.4));
        break;
      case alarmed:
        wide_eye(left_eye), wide_eye(right_eye);
        brows(2, -1);
        for (int x = 14; x <= 16; ++x) put(x, mouth_y - 1, lip()), put(x, mouth_y + 1, lip());
        put(14, mouth_y, lip());
        put(16, mouth_y, lip());
        put(15, mouth_y, dark);
        put(23, 7, {40, 52, 63}, who_.hair == Hair::hooded);  // a bead of sweat
        put(23, 8, {30, 44, 60}, who_.hair == Hair::hooded);
        break;
      case sick:
        heavy_eye(left_eye), heavy_eye(right_eye);
        brows(0, -1);
        for (int x = 13; x <= 17; ++x) put(x, mouth_y - ((x & 1) == 0 ? 1 : 0), lip());
        break;
      case dead:
        crossed_eye(left_eye), crossed_eye(right_eye);
        line_mouth(13, 17, scaled(skin(), 0.45));
        break;
      case hurt:
        squeezed_eye(left_eye, 1), squeezed_eye(right_eye, -1);
        brows(0, 1);
        for (int x = 12; x <= 18; ++x) {
          put(x, mouth_y - 1, lip());
          put(x, mouth_y, (x == 12 || x == 18) ? lip() : white);
          put(x, mouth_y + 1, lip());
        }
        // A cut on the brow, bleeding down the temple.
        put(18, 6, blood), put(19, 7, blood), put(20, 8, blood), put(21, 9, blood), put(21, 10, scaled(blood, 0.8));
        put(21, 11, scaled(blood, 0.7));
        break;
      default:  // normal, and the column never shown
        open_eye(left_eye), open_eye(right_eye);
        brows(0, 0);
        line_mouth(13, 17, lip());
        break;
    }
  }

  const Character& who_;
  int expression_;
  ColourImage image_;
  std::vector<bool> figure_;
};

}  // namespace

Canvas paint_face(int portrait, int expression) {
  if (portrait < 0 || portrait >= portrait_count || expression < 0 || expression >= expression_count)
    throw std::invalid_argument("no such face");
  return FacePainter(characters[portrait], expression).paint();
}

}  // namespace datagen::portraits
