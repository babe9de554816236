// The characters' portraits. Every portrait shares one layout of its
// palette (a run of entries from dark to light for each material) and
// fills it with the colours of its character, so the painter chooses a
// material and a level of light for each pixel. The frequent materials lie
// at indices up to C0h, which the packed picture stores in one byte.
#include "tools/datagen/portraits/character_portraits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/datagen/generator.h"
#include "tools/datagen/picture_writers.h"
#include "tools/datagen/portraits/colour_image.h"
#include "tools/datagen/text_source.h"

namespace datagen::portraits {
namespace {

struct Shade {
  uint8_t first, count;
};

constexpr uint8_t black = 0, white = 15, typed = 255, pupil = 1;
constexpr Shade backdrop{16, 40};
constexpr Shade skin{56, 32};
constexpr Shade hair{88, 24};
constexpr Shade cloth{112, 32};
constexpr Shade trim{144, 24};
constexpr Shade band{168, 12};
constexpr Shade mark{180, 12};
constexpr Shade eye{192, 12};  // above C0h: small areas only
constexpr Shade lips{204, 8};

enum class Headwear { helmet, hood, bald };
enum class Scene { stones, planks, shelves };

struct Look {
  int number;
  Scene scene;
  Headwear headwear;
  bool beard, spectacles, old;
  Rgb backdrop_dark, backdrop_light, skin_dark, skin_light, hair_dark, hair_light;
  Rgb cloth_dark, cloth_light, trim_dark, trim_light, iris;
};

// Six-bit colours.
const std::array<Look, 4> looks = {{
    // The gatekeeper: an old soldier in a helmet and mail, a long grey beard,
    // before the stones of the gate.
    {10, Scene::stones, Headwear::helmet, true, false, true, {5, 5, 6}, {30, 29, 28}, {18, 10, 7}, {56, 40, 31},
     {20, 20, 21}, {56, 56, 54}, {18, 4, 4}, {46, 12, 10}, {8, 9, 11}, {50, 52, 56}, {10, 20, 34}},
    // The herb woman: a hood of green wool, grey strands, wooden planks
    // with bundles of herbs behind her.
    {11, Scene::planks, Headwear::hood, false, false, true, {6, 4, 2}, {30, 21, 12}, {20, 12, 8}, {56, 42, 33},
     {22, 22, 22}, {50, 50, 48}, {5, 11, 5}, {22, 38, 16}, {8, 16, 4}, {34, 50, 18}, {16, 26, 10}},
    // The scholar: bald with a white fringe, spectacles, a red robe with a
    // golden hem, shelves of books.
    {12, Scene::shelves, Headwear::bald, false, true, true, {6, 3, 2}, {32, 22, 14}, {20, 11, 7}, {58, 43, 34},
     {30, 30, 30}, {60, 60, 58}, {16, 2, 4}, {50, 10, 14}, {22, 14, 2}, {60, 50, 20}, {18, 12, 6}},
    // The weapon master of the tower's guard: a weathered face under a steel
    // helmet, a black beard, a leather coat with iron rivets, the hall's
    // stones behind him.
    {40, Scene::stones, Headwear::helmet, true, false, false, {4, 4, 5}, {26, 24, 22}, {22, 12, 6}, {54, 38, 26},
     {6, 5, 5}, {26, 22, 20}, {14, 8, 4}, {40, 26, 14}, {12, 12, 14}, {52, 52, 56}, {20, 14, 6}},
}};

constexpr std::array<int, 4> painted = {10, 11, 12, 40};

double ellipse(double x, double y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy;
}

// Light from the upper left on a rounded surface; nx, ny from -1 to 1.
double lit(double nx, double ny) {
  const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
  return std::clamp(0.2 + 0.8 * std::max(0.0, -0.42 * nx - 0.48 * ny + 0.77 * nz), 0.0, 1.0);
}

class Painter {
 public:
  explicit Painter(const Look& look) : look_(look), rng_(uint32_t(look.number) * 7919u) { make_palette(); }

  CharacterPortrait paint() {
    paint_backdrop();
    paint_bust();
    paint_band();
    paint_leave_mark();
    paint_repeat_mark();
    return out_;
  }

 private:
  void set_colour(int i, Rgb c) {
    auto six = [](double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 63.0))); };
    out_.palette[size_t(3 * i)] = six(c.r);
    out_.palette[size_t(3 * i + 1)] = six(c.g);
    out_.palette[size_t(3 * i + 2)] = six(c.b);
  }
  void set_shade(Shade s, Rgb dark, Rgb light) {
    for (int i = 0; i < s.count; ++i) set_colour(s.first + i, mix(dark, light, double(i) / (s.count - 1)));
  }
  void make_palette() {
    for (int i = 0; i < 256; ++i) set_colour(i, {i / 4.1, i / 4.1, i / 4.1});  // spare entries: greys
    set_colour(black, {0, 0, 0});
    set_colour(pupil, {2, 2, 3});
    set_colour(white, {63, 63, 63});
    set_colour(typed, {63, 63, 60});
    set_shade(backdrop, look_.backdrop_dark, look_.backdrop_light);
    set_shade(skin, look_.skin_dark, look_.skin_light);
    set_shade(hair, look_.hair_dark, look_.hair_light);
    set_shade(cloth, look_.cloth_dark, look_.cloth_light);
    set_shade(trim, look_.trim_dark, look_.trim_light);
    set_shade(band, {9, 7, 5}, {36, 30, 22});
    set_shade(mark, {26, 20, 8}, {62, 56, 38});
    set_shade(eye, scaled(look_.iris, 0.5), {58, 56, 52});
    set_shade(lips, {22, 8, 8}, {48, 26, 24});
  }

  // A level of 0 (dark) to 1 (light), dithered so that the steps between
  // entries do not show as bands.
  void put(int x, int y, Shade s, double level) {
    static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const double t = std::clamp(level, 0.0, 1.0) * (s.count - 1) + (bayer[y & 3][x & 3] + 0.5) / 16.0 - 0.5;
    put_index(x, y, uint8_t(s.first + std::clamp(int(std::lround(t)), 0, s.count - 1)));
  }
  void put_index(int x, int y, uint8_t index) { out_.picture.set(x, y, index); }

  double vignette(int x, int y) const {
    const double dx = (x - 160) / 170.0, dy = (y - 40) / 150.0;
    return 1.0 - 0.55 * (dx * dx + dy * dy);
  }

  void paint_backdrop() {
    for (int y = 0; y < text_band_top; ++y)
      for (int x = 0; x < 320; ++x) put(x, y, backdrop, backdrop_level(x, y) * vignette(x, y));
    if (look_.scene == Scene::planks) paint_herbs();
  }
  double backdrop_level(int x, int y) {
    const double grain = (rng_.below(9) - 4) * 0.012;
    switch (look_.scene) {
      case Scene::stones: {
        const int row = y / 22, shift = row % 2 ? 21 : 0;
        const int col = (x + shift) / 42;
        if (y % 22 < 2 || (x + shift) % 42 < 2) return 0.12;
        const double stone = 0.5 + 0.18 * std::sin(row * 12.9898 + col * 78.233);
        return stone + grain;
      }
      case Scene::planks: {
        if (x % 27 < 2) return 0.08;
        const double plank = 0.45 + 0.1 * std::sin(x / 27 * 3.7);
        return plank + 0.06 * std::sin(y * 0.21 + std::sin(x * 0.9) * 2.0) + grain;
      }
      case Scene::shelves: {
        const int shelf_y = y % 44, shelf = y / 44;
        if (shelf_y < 5) return shelf_y < 2 ? 0.8 : 0.55;  // the board, lit from above
        const int along = x + shelf * 13;
        const int spine = along / 9;
        if (along % 9 == 0) return 0.06;
        const double book = 0.25 + 0.5 * std::abs(std::sin(spine * 2.31 + shelf * 0.7));
        const bool band_on_spine = std::abs(shelf_y - 12 - spine % 3 * 6) < 2;
        const double lit_side = along % 9 < 3 ? 0.12 : 0.0;
        return (shelf_y > 38 ? 0.6 : 1.0) * (book + lit_side + (band_on_spine ? 0.2 : 0.0));
      }
    }
    return 0.5;
  }
  // Bundles of herbs hung from a beam at the top.
  void paint_herbs() {
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 320; ++x) put(x, y, backdrop, 0.7 - 0.08 * y);
    for (int b = 0; b < 6; ++b) {
      const int cx = 22 + b * 56 + (b % 2) * 6, length = 34 + (b * 7) % 16;
      for (int y = 6; y < 6 + length; ++y) {
        const double half = 3 + (y - 6) * 0.35;
        for (int x = int(cx - half); x <= int(cx + half); ++x) {
          const bool leaf = (x * 7 + y * 3) % 5 != 0;
          if (leaf) put(x, y, trim, 0.35 + 0.4 * (1.0 - std::abs(x - cx) / (half + 1)));
        }
      }
    }
  }

  void paint_bust() {
    if (look_.headwear == Headwear::hood) paint_hood_behind();
    paint_body();
    paint_neck();
    for (int side : {-1, 1}) paint_ear(160 + side * 35);
    paint_head();
    if (look_.headwear == Headwear::helmet) paint_helmet();
    if (look_.headwear == Headwear::bald) paint_fringe();
    if (look_.headwear == Headwear::hood) paint_hood_front();
    for (int side : {-1, 1}) paint_eye(160 + side * 14, 74);
    paint_nose();
    paint_mouth();
    if (look_.old) paint_wrinkles();
    if (look_.beard) paint_beard();
    if (look_.spectacles) paint_spectacles();
  }

  void paint_body() {
    for (int y = 96; y < text_band_top; ++y)
      for (int x = 40; x < 280; ++x) {
        if (ellipse(x, y, 160, 178, 112, 66) > 1.0) continue;
        const double l = lit((x - 160) / 120.0, (y - 150) / 70.0);
        if (look_.headwear == Headwear::helmet && std::abs(x - 160) > 30) {
          const bool ring = (x + (y / 4 % 2) * 2) % 4 == 0 || y % 4 == 0;  // mail
          put(x, y, trim, l * (ring ? 0.45 : 0.85));
        } else {
          put(x, y, cloth, l);
        }
        const bool hem = look_.spectacles && std::abs(std::abs(x - 160) - 14) < 3;
        if (hem) put(x, y, trim, 0.5 + 0.5 * l);
      }
  }
  void paint_neck() {
    for (int y = 96; y < 128; ++y)
      for (int x = 138; x < 183; ++x)
        if (ellipse(x, y, 160, 114, 19, 22) <= 1.0) put(x, y, skin, 0.28 + 0.1 * (160 - x) / 19.0);
  }
  void paint_ear(int cx) {
    for (int y = 62; y < 92; ++y)
      for (int x = cx - 8; x <= cx + 8; ++x)
        if (ellipse(x, y, cx, 77, 6.5, 11) <= 1.0) put(x, y, skin, 0.45 + 0.2 * lit((x - cx) / 7.0, (y - 77) / 11.0));
  }
  // An oval skull over cheeks that narrow to the chin.
  static double head_half_width(double y) {
    if (y < 26 || y > 117) return 0;
    if (y <= 72) return 36 * std::sqrt(std::max(0.0, 1 - std::pow((y - 72) / 46.0, 2)));
    const double t = (y - 72) / 45.0;
    return 36 - 22 * t * t - 4 * t;
  }
  static bool in_head(double x, double y) { return std::abs(x - 160) <= head_half_width(y); }
  void paint_head() {
    for (int y = 25; y < 120; ++y)
      for (int x = 122; x < 199; ++x)
        if (in_head(x, y)) put(x, y, skin, lit((x - 160) / 37.0, (y - 66) / 48.0));
  }
  void paint_helmet() {
    for (int y = 18; y < 64; ++y)
      for (int x = 118; x < 203; ++x) {
        if (ellipse(x, y, 160, 64, 41, 44) > 1.0) continue;
        const bool rim = y >= 55;
        put(x, y, trim, rim ? 0.55 + 0.3 * lit((x - 160) / 42.0, 0) : lit((x - 160) / 42.0, (y - 58) / 44.0));
      }
    for (int y = 55; y < 88; ++y)
      for (int x = 157; x <= 163; ++x) put(x, y, trim, x == 157 ? 0.9 : 0.55);  // the nose guard
  }
  void paint_fringe() {
    for (int y = 56; y < 104; ++y)
      for (int x = 118; x < 203; ++x)
        if (!in_head(x, y) && ellipse(x, y, 160, 78, 40, 40) <= 1.0)
          put(x, y, hair, 0.55 + 0.3 * std::sin(y * 0.8 + x * 0.3));
    for (int y = 30; y < 46; ++y)  // the shine of the bald head
      for (int x = 140; x < 162; ++x)
        if (ellipse(x, y, 150, 38, 10, 6) <= 1.0) put(x, y, skin, 0.96);
  }
  void paint_hood_behind() {
    for (int y = 10; y < text_band_top; ++y)
      for (int x = 90; x < 231; ++x)
        if (ellipse(x, y, 160, 84, 62, 74) <= 1.0) put(x, y, cloth, 0.3 * lit((x - 160) / 62.0, (y - 84) / 74.0));
  }
  void paint_hood_front() {
    for (int y = 10; y < 128; ++y)
      for (int x = 100; x < 221; ++x) {
        if (ellipse(x, y, 160, 76, 50, 62) > 1.0 || ellipse(x, y, 160, 82, 36, 50) <= 1.0) continue;
        const double folds = 0.08 * std::sin(x * 0.35 + y * 0.05);
        put(x, y, cloth, lit((x - 160) / 52.0, (y - 70) / 64.0) + folds);
      }
    for (int y = 33; y < 42; ++y)  // grey strands under the hood
      for (int x = 132; x < 189; ++x)
        if (in_head(x, y) && (x + y) % 3 != 0) put(x, y, hair, 0.5 + 0.3 * std::sin(x * 0.7));
  }
  void paint_eye(int cx, int cy) {
    for (int y = cy - 6; y <= cy + 6; ++y)
      for (int x = cx - 9; x <= cx + 9; ++x) {
        const double e = ellipse(x, y, cx, cy, 7.5, 3.4);
        if (e <= 1.0) put(x, y, eye, 0.95);
        if (ellipse(x, y, cx, cy, 2.9, 2.9) <= 1.0 && e <= 1.0) put(x, y, eye, 0.3);
        if (ellipse(x, y, cx, cy, 1.3, 1.3) <= 1.0) put_index(x, y, pupil);
        if (e > 1.0 && e < 1.6 && y < cy) put(x, y, skin, 0.12);  // the upper lid
      }
    put_index(cx - 1, cy - 1, white);
    const double brow = look_.old ? 0.75 : 0.2;
    for (int x = cx - 10; x <= cx + 10; ++x) {
      const double t = (x - cx) / 10.0;
      const int y = int(std::lround(cy - 9 - 2.5 * (1 - t * t)));
      for (int k = 0; k < 3; ++k) put(x, y + k, hair, brow - 0.1 * k);
    }
  }
  void paint_nose() {
    for (int y = 74; y < 94; ++y)
      for (int x = 161; x < 166; ++x) put(x, y, skin, 0.35 + 0.05 * (x - 161));
    for (int y = 88; y < 97; ++y)
      for (int x = 152; x < 169; ++x)
        if (ellipse(x, y, 160, 92, 8, 4.5) <= 1.0) put(x, y, skin, 0.2 + 0.75 * lit((x - 160) / 8.0, (y - 91) / 5.0));
    for (int side : {-1, 1}) put(160 + side * 4, 96, skin, 0.05);
  }
  void paint_mouth() {
    const double curve = look_.beard ? 0.0 : -1.6;  // the corners up a little: a kind face
    for (int x = 150; x <= 170; ++x) {
      const double t = (x - 160) / 10.0;
      const int y = int(std::lround(104 + curve * t * t));
      put(x, y, lips, 0.12);
      if (std::abs(t) < 0.8) put(x, y + 1, lips, 0.6 * (1 - t * t));
    }
  }
  void paint_wrinkles() {
    for (int side : {-1, 1})
      for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 6; ++i) put(160 + side * (24 + i), 72 + k * 3 + i / 2, skin, 0.25);
    for (int x = 146; x <= 174; ++x) put(x, 83, skin, 0.4);  // under the eyes
  }
  // From the cheeks down to a point under the chin, in wavy strands, with
  // the mouth showing under the moustache.
  void paint_beard() {
    for (int y = 86; y < text_band_top; ++y) {
      const double t = (y - 86) / 47.0;
      const double half = y < 104 ? head_half_width(y) + 1 : (head_half_width(104) + 1) * (1 - 0.75 * (y - 104) / 29.0);
      for (int x = int(160 - half); x <= int(160 + half); ++x) {
        if (ellipse(x, y, 160, 104, 9, 3) <= 1.0) continue;
        const double strand = 0.14 * std::sin(x * 0.9 + 3 * std::sin(y * 0.11)) + 0.06 * std::sin(x * 2.3);
        put(x, y, hair, 0.72 + strand - 0.35 * t - 0.25 * std::abs(x - 160) / (half + 1));
      }
    }
    for (int y = 95; y < 103; ++y)
      for (int x = 140; x < 181; ++x)
        if (ellipse(x, y, 160, 99, 19, 4) <= 1.0) put(x, y, hair, 0.8 - 0.05 * (y - 95));
  }
  void paint_spectacles() {
    for (int side : {-1, 1}) {
      const int cx = 160 + side * 14;
      for (int y = 64; y <= 84; ++y)
        for (int x = cx - 11; x <= cx + 11; ++x) {
          const double r = std::hypot(x - cx, (y - 74) * 1.15);
          if (r >= 9.0 && r < 10.6) put(x, y, trim, 0.85);
        }
    }
    for (int x = 154; x <= 166; ++x) put(x, 72, trim, 0.7);
  }

  // Flat rows of one colour each, so the text reads on it and it packs
  // small: darkest under the talk typed in white, lighter under the answers,
  // which stand in black or, highlighted, in white.
  void paint_band() {
    for (int y = text_band_top - 2; y < 200; ++y) {
      const double level = y < text_band_top ? 1.0 : 0.4 + 0.4 * (y - text_band_top) / 66.0;
      const uint8_t index = uint8_t(band.first + std::lround(level * (band.count - 1)));
      for (int x = 0; x < 320; ++x) put_index(x, y, y < text_band_top ? uint8_t(trim.first + trim.count - 4) : index);
    }
  }

  void plaque(Rect r) {
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        const bool edge = x == r.x || y == r.y || x == r.x + r.w - 1 || y == r.y + r.h - 1;
        const bool corner = (x == r.x || x == r.x + r.w - 1) && (y == r.y || y == r.y + r.h - 1);
        if (!corner) put_index(x, y, edge ? uint8_t(mark.first + 8) : band.first);
      }
  }
  // An arrow out through an open door frame: leave.
  void paint_leave_mark() {
    const Rect r = leave_mark;
    plaque(r);
    const int cy = r.y + r.h / 2;
    for (int y = r.y + 6; y < r.y + r.h - 6; ++y)
      for (int x = r.x + r.w - 11; x < r.x + r.w - 7; ++x) put(x, y, mark, 0.5);
    for (int x = r.x + 6; x < r.x + r.w - 12; ++x)
      for (int y = cy - 2; y <= cy + 2; ++y) put(x, y, mark, 0.9);
    for (int i = 0; i < 8; ++i)
      for (int y = cy - 7 + i; y <= cy + 7 - i; ++y) put(r.x + r.w - 19 + i, y, mark, 0.95);
  }
  // An arrow round a circle: hear it again.
  void paint_repeat_mark() {
    const Rect r = repeat_mark;
    plaque(r);
    const double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0 + 1;
    for (int y = r.y + 2; y < r.y + r.h - 2; ++y)
      for (int x = r.x + 2; x < r.x + r.w - 2; ++x) {
        const double d = std::hypot(x - cx, y - cy), a = std::atan2(y - cy, x - cx);
        if (d >= 8.5 && d <= 12.0 && !(a > -1.4 && a < -0.2)) put(x, y, mark, 0.9);
      }
    // The head at the ring's open end, pointing along it.
    const int hx = int(cx + 10.3 * std::cos(-0.2)), hy = int(cy + 10.3 * std::sin(-0.2));
    for (int i = 0; i < 6; ++i)
      for (int x = hx - 5 + i; x <= hx + 5 - i; ++x) put(x, hy - 6 + i, mark, 0.95);
  }

  const Look& look_;
  NoiseGenerator rng_;
  CharacterPortrait out_;
};

const Look& look_of(int number) {
  for (const Look& l : looks)
    if (l.number == number) return l;
  throw std::invalid_argument("no character portrait " + std::to_string(number));
}

void write_character_portraits(const std::filesystem::path&, const std::filesystem::path& out) {
  for (int n : painted) {
    const CharacterPortrait p = paint_character_portrait(n);
    write_bytes(out / ("NP" + std::to_string(n) + ".MCP"), mcp_picture_file(p.picture, p.palette));
  }
}

const RegisterGenerator character_portraits_generator("character portraits", 31, &write_character_portraits);

}  // namespace

std::span<const int> character_portrait_numbers() { return painted; }

CharacterPortrait paint_character_portrait(int number) { return Painter(look_of(number)).paint(); }

}  // namespace datagen::portraits
