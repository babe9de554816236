#include "tools/datagen/intro/talking_heads.h"

#include <cmath>

#include "tools/datagen/intro/scene_painting.h"

namespace datagen::intro {

namespace {

namespace pal = palette;

enum class Mouth { closed, half, open };

struct Look {
  Ramp hair, robe, iris;
  bool old_man;  // a hood, a white beard and brows; otherwise long hair and a circlet
};

constexpr double cx = 72, cy = 88, rx = 30, ry = 40;  // the face
constexpr double eye_y = 82, eye_dx = 12.5, mouth_y = 112;
constexpr double lx = -0.6, ly = -0.8;                  // light from the upper left
const Ramp skin = pal::skin;

double drop_of(Mouth m) { return m == Mouth::open ? 3 : m == Mouth::half ? 1.5 : 0; }

struct Oval {
  double cx, cy, rx, ry;
  bool holds(int x, int y) const {
    double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  }
};

// The part of `outer` around the opening, above row `below`, in the ramp:
// a hood's rim or hair that frames the face.
void frame_face(ColourImage& img, Oval outer, Oval opening, double below, Ramp r, double dark, double light) {
  for (int y = int(outer.cy - outer.ry); y <= int(outer.cy + outer.ry) && y < below; ++y)
    for (int x = int(outer.cx - outer.rx); x <= int(outer.cx + outer.rx); ++x)
      if (outer.holds(x, y) && !opening.holds(x, y)) {
        double t = std::clamp(0.5 - (x - outer.cx) / (2 * outer.rx) - (y - outer.cy) / (3 * outer.ry), 0.0, 1.0);
        img.set(x, y, tone(r, dark + (light - dark) * t));
      }
}

void shoulders(ColourImage& img, const Look& l) {
  fill_box(img, cx - 11, 116, 22, 20, tone(skin, 4));
  fill_polygon(img, {{cx - 72, 200}, {cx - 54, 138}, {cx - 20, 124}, {cx + 20, 124}, {cx + 54, 138}, {cx + 72, 200}},
               tone(l.robe, 4));
  fill_polygon(img, {{cx - 72, 200}, {cx - 54, 138}, {cx - 20, 124}, {cx - 10, 200}}, tone(l.robe, 6));
  for (double fx : {-42.0, -24.0, 26.0, 46.0})
    thick_line(img, {cx + fx, 146}, {cx + fx * 1.2, 200}, 2, tone(l.robe, 2));
}

void behind_head(ColourImage& img, const Look& l) {
  if (l.old_man) {
    ramp_ellipse(img, cx, cy - 4, rx + 14, ry + 15, l.robe, 2, 8, lx, ly);
    return;
  }
  ramp_ellipse(img, cx, cy - 4, rx + 9, ry + 8, l.hair, 3, 11, lx, ly);
  // Long hair down to the shoulders on both sides.
  fill_polygon(img, {{cx - rx - 9, cy - 10}, {cx - rx + 5, cy - 10}, {cx - rx + 3, 152}, {cx - rx - 15, 150}}, tone(l.hair, 8));
  fill_polygon(img, {{cx + rx - 5, cy - 10}, {cx + rx + 9, cy - 10}, {cx + rx + 15, 150}, {cx + rx - 3, 152}}, tone(l.hair, 5));
  for (double sx : {-rx - 8, -rx - 2, rx + 3, rx + 9})
    thick_line(img, {cx + sx, cy}, {cx + sx * 1.08, 148}, 1, tone(l.hair, sx < 0 ? 10 : 3));
}

void eyes(ColourImage& img, const Look& l) {
  for (double side : {-1.0, 1.0}) {
    const double ex = cx + side * eye_dx;
    fill_ellipse(img, ex, eye_y + 0.5, 7, 4, tone(skin, side < 0 ? 8 : 6));  // the socket
    fill_ellipse(img, ex, eye_y, 5.2, 2.4, tone(pal::bone, 13));
    fill_ellipse(img, ex + 0.6, eye_y, 2.3, 2.3, tone(l.iris, 8));
    fill_ellipse(img, ex + 0.6, eye_y, 1.0, 1.0, tone(pal::grey, 0));
    img.set(int(ex), int(eye_y) - 1, tone(pal::grey, 15));
    thick_line(img, {ex - 5.5, eye_y - 2.3}, {ex + 5.5, eye_y - 2.3}, 1.1, tone(skin, 2));  // the lid
    const double brow_y = eye_y - 7;
    if (l.old_man) thick_line(img, {ex - 7, brow_y + side}, {ex + 7, brow_y - side * 0.5}, 3.2, tone(pal::grey, 13));
    else thick_line(img, {ex - 6, brow_y + 0.5}, {ex + 6, brow_y - 0.5}, 1.6, tone(l.hair, 3));
  }
}

void nose(ColourImage& img) {
  thick_line(img, {cx + 3, eye_y + 4}, {cx + 5, 99}, 2, tone(skin, 7));
  thick_line(img, {cx - 1, eye_y + 3}, {cx - 1, 97}, 1.2, tone(skin, 13));
  fill_ellipse(img, cx + 1, 100, 4, 2.6, tone(skin, 10));
  fill_ellipse(img, cx - 3, 102, 1.6, 1, tone(skin, 3));
  fill_ellipse(img, cx + 5, 102, 1.6, 1, tone(skin, 3));
}

void mouth(ColourImage& img, Mouth m) {
  switch (m) {
    case Mouth::closed:
      thick_line(img, {cx - 9, mouth_y}, {cx + 9, mouth_y}, 1.4, tone(pal::red, 4));
      thick_line(img, {cx - 6, mouth_y + 1.8}, {cx + 6, mouth_y + 1.8}, 1.6, tone(pal::red, 9));
      break;
    case Mouth::half:
      fill_ellipse(img, cx, mouth_y + 1, 9.5, 4, tone(pal::red, 8));
      fill_ellipse(img, cx, mouth_y + 1, 7.5, 2.4, tone(pal::red, 0));
      fill_box(img, cx - 5, mouth_y - 1.2, 10, 1, tone(pal::bone, 12));
      break;
    case Mouth::open:
      fill_ellipse(img, cx, mouth_y + 3, 9.5, 7, tone(pal::red, 8));
      fill_ellipse(img, cx, mouth_y + 3, 7.5, 5.5, tone(pal::red, 0));
      fill_box(img, cx - 6, mouth_y - 2.2, 12, 2, tone(pal::bone, 12));
      fill_ellipse(img, cx, mouth_y + 6.5, 4.5, 1.8, tone(pal::red, 5));
      break;
  }
}

void chin(ColourImage& img, Mouth m) {
  // The jaw moves down with the mouth, and the chin's shadow with it.
  const double drop = drop_of(m);
  thick_line(img, {cx - 7, 121 + drop}, {cx + 7, 121 + drop}, 1.2, tone(skin, 7));
}

void beard(ColourImage& img, Mouth m) {
  const double drop = drop_of(m);
  ramp_ellipse(img, cx, 130 + drop, 27, 30, pal::grey, 8, 15, lx, ly);
  ramp_ellipse(img, cx - 20, 114, 7, 13, pal::grey, 9, 15, lx, ly);
  ramp_ellipse(img, cx + 20, 114, 7, 13, pal::grey, 7, 13, lx, ly);
  for (double bx = -16; bx <= 16; bx += 5.5)
    thick_line(img, {cx + bx, 120 + drop}, {cx + bx * 0.7, 154 + drop}, 0.8, tone(pal::grey, 8));
}

void moustache(ColourImage& img) {
  ramp_ellipse(img, cx - 7, mouth_y - 3.5, 9, 3.2, pal::grey, 10, 15, lx, ly);
  ramp_ellipse(img, cx + 7, mouth_y - 3.5, 9, 3.2, pal::grey, 8, 14, lx, ly);
}

void circlet(ColourImage& img) {
  thick_line(img, {cx - rx + 4, eye_y - 19}, {cx + rx - 4, eye_y - 19}, 1.5, tone(pal::gold, 11));
  fill_ellipse(img, cx, eye_y - 19, 2.4, 2.4, tone(pal::ice, 12));
}

void head(ColourImage& img, const Look& l, Mouth m) {
  shoulders(img, l);
  behind_head(img, l);
  fill_ellipse(img, cx - rx + 1, eye_y + 7, 4, 7, tone(skin, 8));  // ears
  fill_ellipse(img, cx + rx - 1, eye_y + 7, 4, 7, tone(skin, 5));
  ramp_ellipse(img, cx, cy, rx, ry, skin, 4, 14, lx, ly);
  if (l.old_man) {
    frame_face(img, {cx, cy - 4, rx + 14, ry + 15}, {cx, cy + 10, rx + 2, ry + 4}, 200, l.robe, 2, 9);
    beard(img, m);
  } else {
    frame_face(img, {cx, cy - 6, rx + 6, ry + 4}, {cx, cy + 12, rx + 2, ry + 4}, cy, l.hair, 4, 12);
    circlet(img);
    chin(img, m);
  }
  eyes(img, l);
  nose(img);
  mouth(img, m);
  if (l.old_man) {
    moustache(img);
    for (double side : {-1.0, 1.0}) thick_line(img, {cx + side * 20, eye_y + 1}, {cx + side * 23, eye_y + 4}, 0.8, tone(skin, 5));
  } else {
    fill_ellipse(img, cx - 16, 100, 4, 2.4, tone(skin, 12));
    fill_ellipse(img, cx + 16, 100, 4, 2.4, tone(skin, 9));
  }
}

// The keeper's hut: wooden walls, a window onto the valley at dusk, a candle.
ColourImage hut() {
  ColourImage img = blank_scene();
  ramp_box(img, 0, 0, 320, 200, pal::wood, 4, 1);
  for (int x = 0; x < 320; x += 22) fill_box(img, x, 0, 2, 200, tone(pal::wood, 0));
  // The window and what it shows.
  fill_box(img, 186, 24, 112, 92, tone(pal::wood, 2));
  ColourImage view = blank_scene();
  ramp_box(view, 0, 0, 320, 60, pal::purple, 2, 7);
  ramp_box(view, 0, 60, 320, 52, pal::crimson, 8, 12);
  fill_below(view, ridge(31, 80, 10, 0.6), 112, tone(pal::purple, 3), tone(pal::purple, 1));
  fortress(view, 250, 76, 0.35, tone(pal::purple, 1), tone(pal::gold, 13));
  fill_below(view, ridge(32, 96, 4, 0.3), 112, tone(pal::moss, 3), tone(pal::moss, 1));
  for (int y = 28; y < 112; ++y)
    for (int x = 190; x < 294; ++x) img.set(x, y, view.at(x, y));
  fill_box(img, 240, 28, 4, 84, tone(pal::wood, 2));
  fill_box(img, 190, 68, 104, 4, tone(pal::wood, 2));
  // The shelf with the candle and jars.
  fill_box(img, 176, 140, 144, 6, tone(pal::wood, 7));
  fill_box(img, 176, 146, 144, 2, tone(pal::wood, 1));
  glow(img, 266, 114, 40, {24, 14, 4}, 0.6);
  fill_box(img, 262, 118, 8, 22, tone(pal::bone, 13));
  fill_ellipse(img, 266, 113, 2, 4, tone(pal::gold, 15));
  for (double jx : {196.0, 214.0, 232.0}) ramp_ellipse(img, jx, 130, 7, 10, pal::teal, 1, 6, lx, ly);
  return img;
}

// The gate in the mountain: hewn stone, a torch on the right, the dark way in.
ColourImage gate_rock() {
  ColourImage img = blank_scene();
  masonry(img, 0, 0, 320, 200, pal::stone, 5, 41);
  // The way in, dark, behind her right shoulder.
  fill_polygon(img, {{186, 200}, {186, 64}, {200, 44}, {226, 34}, {252, 44}, {266, 64}, {266, 200}}, tone(pal::stone, 0));
  ramp_box(img, 196, 70, 60, 130, pal::stone, 0, 2);
  // The torch.
  thick_line(img, {300, 132}, {292, 94}, 4, tone(pal::wood, 3));
  glow(img, 290, 86, 60, {30, 16, 4}, 0.6);
  fill_ellipse(img, 291, 84, 5, 9, tone(pal::fire, 10));
  fill_ellipse(img, 291, 87, 3, 5, tone(pal::fire, 15));
  return img;
}

const Look keeper_look{pal::grey, pal::wood, pal::blue, true};
const Look guide_look{pal::gold, pal::blue, pal::moss, false};

TalkingHead paint(ColourImage (*backdrop)(), const Look& look) {
  Canvas by_mouth[3] = {{320, 200}, {320, 200}, {320, 200}};
  const Mouth mouths[3] = {Mouth::closed, Mouth::half, Mouth::open};
  for (int i = 0; i < 3; ++i) {
    ColourImage img = backdrop();
    head(img, look, mouths[i]);
    by_mouth[i] = in_palette(img);
  }
  TalkingHead out;
  out.face = by_mouth[0];
  for (int f = 0; f < 2; ++f) {
    const Rect at = mouth_frame_places[f];
    for (int y = 0; y < mouth_window.h; ++y)
      for (int x = 0; x < mouth_window.w; ++x) {
        const int fx = mouth_window.x + x, fy = mouth_window.y + y;
        const uint8_t moved = by_mouth[f + 1].at(fx, fy);
        if (moved != by_mouth[0].at(fx, fy)) out.mouth_frames.set(at.x + x, at.y + y, moved);
      }
  }
  return out;
}

}  // namespace

TalkingHead keeper_head() { return paint(&hut, keeper_look); }
TalkingHead guide_head() { return paint(&gate_rock, guide_look); }

}  // namespace datagen::intro
