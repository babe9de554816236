#include "tools/datagen/monsters/monster_painting.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/view/monster_view.h"

namespace datagen::monsters {
namespace {

// Coordinates are fractions of the frame, 0 to 1 across and down, so one
// figure fits every band.
struct Point {
  double x, y;
};

enum class Form { ellipse, limb, triangle };

struct Shape {
  Form form;
  // The meaning of b and c depends on the form, so shapes are best made with ellipse(), limb() and
  // triangle().
  Point a, b, c;  // ellipse: centre a, radii b; limb: a to b, thickness c.x; triangle: a, b, c
  palette::Ramp ramp;
  double level;  // 0 dark to 1 light, before the light from the top left
  // The default lies below the frame, where y ends at 1, so it cuts nothing.
  double floor_y = 2.0;  // nothing below this (a blob's flat underside)
};

using Figure = std::vector<Shape>;

Shape ellipse(Point centre, double rx, double ry, palette::Ramp ramp, double level) {
  return {Form::ellipse, centre, {rx, ry}, {0, 0}, ramp, level};
}
// The thickness is the distance from the middle line to the edge, in frame widths: 0.08 paints a
// limb 0.16 wide.
Shape limb(Point from, Point to, double thickness, palette::Ramp ramp, double level) {
  return {Form::limb, from, to, {thickness, 0}, ramp, level};
}
Shape triangle(Point a, Point b, Point c, palette::Ramp ramp, double level) {
  return {Form::triangle, a, b, c, ramp, level};
}

// Whether the shape covers (x, y), and the light there: -1 to 1 from its
// lower right to its upper left.
bool covers(const Shape& s, double x, double y, double aspect, double* light) {
  // The light is set only when the result is true.
  if (y > s.floor_y) return false;
  switch (s.form) {
    case Form::ellipse: {
      double dx = (x - s.a.x) / s.b.x, dy = (y - s.a.y) / s.b.y;
      if (dx * dx + dy * dy > 1.0) return false;
      *light = -(dx + dy) * 0.5;
      return true;
    }
    case Form::limb: {
      // Distance in frame widths, the height scaled by the frame's aspect.
      double ax = s.a.x, ay = s.a.y * aspect, bx = s.b.x, by = s.b.y * aspect, py = y * aspect;
      double vx = bx - ax, vy = by - ay;
      double len2 = vx * vx + vy * vy;
      // The nearest point on the line from a to b. Clamping t to 0..1 gives the limb round ends,
      // and a limb of no length becomes a disc instead of a division by zero.
      double t = len2 > 0 ? std::clamp(((x - ax) * vx + (py - ay) * vy) / len2, 0.0, 1.0) : 0.0;
      double dx = x - (ax + t * vx), dy = py - (ay + t * vy);
      double d = std::sqrt(dx * dx + dy * dy) / s.c.x;
      if (d > 1.0) return false;
      *light = -(dx + dy) / s.c.x * 0.5;
      return true;
    }
    case Form::triangle: {
      auto side = [](Point p, Point q, double px, double py) { return (q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x); };
      double d1 = side(s.a, s.b, x, y), d2 = side(s.b, s.c, x, y), d3 = side(s.c, s.a, x, y);
      // A point inside lies on the same side of all three edges. Accepting either sign lets the
      // corners be given in either turning order, which the mirrored wings of the bat need. A
      // point on an edge gives 0 and counts as inside.
      bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
      if (neg && pos) return false;
      // Light depends on height alone here, measured from the centroid: a quarter of the frame
      // above it already gives the full 0.5.
      double cy = (s.a.y + s.b.y + s.c.y) / 3.0;
      *light = std::clamp((cy - y) * 4.0, -1.0, 1.0) * 0.5;
      return true;
    }
  }
  return false;
}

uint8_t colour_at(const Figure& f, double x, double y, double aspect) {
  // Searched from the back, so the shape added last is on top and the first hit decides the
  // colour.
  for (auto it = f.rbegin(); it != f.rend(); ++it) {
    double light = 0;
    if (!covers(*it, x, y, aspect, &light)) continue;
    // For example level 0.6 with light 0.5 gives 0.75, and in a ramp of 16 colours that is 11.25,
    // rounded to index 11.
    double level = std::clamp(it->level + 0.3 * light, 0.0, 1.0);
    return it->ramp.at(int(std::lround(level * (it->ramp.count - 1))));
  }
  return palette::transparent;
}

// Each pixel the colour most of its 4 x 4 samples have, or transparent when
// fewer than six of them are covered: small frames keep their shapes.
Canvas render(const Figure& f, int w, int h) {
  constexpr int n = 4;
  Canvas c(w, h, palette::transparent);
  const double aspect = double(h) / double(w);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      std::map<uint8_t, int> votes;
      int covered = 0;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          // Samples sit at the middle of their sixteenth of the pixel, at 0.125, 0.375, 0.625 and
          // 0.875 each way.
          uint8_t v = colour_at(f, (px + (i + 0.5) / n) / w, (py + (j + 0.5) / n) / h, aspect);
          if (v == palette::transparent) continue;
          ++covered;
          ++votes[v];
        }
      if (covered < 6) continue;
      // On a tie max_element keeps the first entry, and the map is sorted by colour, so the lower
      // colour number wins and the result is repeatable.
      auto best = std::max_element(votes.begin(), votes.end(),
                                   [](const auto& a, const auto& b) { return a.second < b.second; });
      c.set(px, py, best->first);
    }
  return c;
}

// Eyes stay visible at every size: each is at least the pixel it lies on.
void dot(Canvas& c, Point p, uint8_t colour) {
  // The fraction is cut down to a pixel: 0.44 in a frame 32 wide is 14.08, so column 14.
  // Coordinates must stay below 1, as 1 itself would be one pixel past the edge.
  c.set(int(p.x * c.width), int(p.y * c.height), colour);
}

void outline(Canvas& c) {
  const uint8_t dark = palette::grey.at(1);
  // Edges are looked up in c and drawn in the copy. Drawn straight into c, new dark pixels would
  // count as figure and the outline would spread across the frame.
  Canvas out = c;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      if (c.at(x, y) != palette::transparent) continue;
      bool edge = false;
      // Only the four direct neighbours count, so no outline is drawn at a pixel that touches the
      // figure by a corner. The outline lies outside the figure, and where that reaches the
      // frame's edge there is no room for one.
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        edge |= c.contains(x + dx, y + dy) && c.at(x + dx, y + dy) != palette::transparent;
      if (edge) out.set(x, y, dark);
    }
  c = out;
}

// -1, 0, 1 for the three walking poses.
double swing(int pose) { return pose == 0 ? -1.0 : pose == 2 ? 1.0 : 0.0; }

struct Eyes {
  std::vector<Point> at;
  uint8_t colour;
};

Figure walker(const Look& l, int pose, Eyes& eyes) {
  const double s = swing(pose);
  const bool attack = pose == attack_pose;
  // y grows downward, so the body sinks a little in the two outer steps. The feet leave bob out
  // and stay on the ground.
  const double bob = attack ? 0.0 : 0.012 * std::abs(s);
  Figure f;
  // Legs, a waddle from side to side.
  const double spread = attack ? 0.1 : 0.0;
  // Both feet shift the same way: in pose 0 they stand at 0.32 and 0.58, in pose 2 at 0.42 and
  // 0.68.
  f.push_back(limb({0.43, 0.6}, {0.37 + 0.05 * s - spread, 0.95}, 0.08, l.accent, 0.35));
  f.push_back(limb({0.57, 0.6}, {0.63 + 0.05 * s + spread, 0.95}, 0.08, l.accent, 0.35));
  // The arm behind the weapon first.
  Point left_hand = attack ? Point{0.24, 0.42} : Point{0.22 + 0.04 * s, 0.58 + bob};
  Point right_hand = attack ? Point{0.8, 0.12} : Point{0.78 + 0.04 * s, 0.58 + bob};
  f.push_back(limb({0.33, 0.36 + bob}, left_hand, 0.07, l.body, 0.5));
  f.push_back(ellipse({0.5, 0.46 + bob}, 0.21, 0.16, l.accent, 0.55));  // torso
  f.push_back(ellipse({0.5, 0.2 + bob}, 0.16, 0.08, l.body, 0.65));  // head
  // Must be the last shape before the switch, because the staff case reaches it through f.back().
  f.push_back(limb({0.67, 0.36 + bob}, right_hand, 0.07, l.body, 0.55));
  switch (l.holds) {
    case Holds::club:
      f.push_back(limb(right_hand, attack ? Point{0.6, 0.03} : Point{0.9, 0.36 + bob}, 0.06, palette::wood, 0.45));
      break;
    case Holds::blade:
      f.push_back(limb(right_hand, attack ? Point{0.55, 0.02} : Point{0.92, 0.3 + bob}, 0.035, palette::grey, 0.85));
      break;
    case Holds::staff: {
      // Held up before the body to cast, its orb ablaze.
      Point grip = attack ? Point{0.72, 0.34} : right_hand;
      // Moves the end of the right arm, just added, to the lower grip. Without this the arm would
      // still point at the raised hand, away from the staff.
      if (attack) f.back().b = grip;
      f.push_back(limb({grip.x, grip.y + 0.3}, {grip.x, grip.y - 0.2}, 0.04, palette::wood, 0.5));
      f.push_back(ellipse({grip.x, grip.y - 0.22}, attack ? 0.15 : 0.09, attack ? 0.075 : 0.045, l.eyes,
                          attack ? 1.0 : 0.75));
      break;
    }
    case Holds::nothing: break;
  }
  eyes.at = {{0.44, 0.19 + bob}, {0.56, 0.19 + bob}};
  // Placed without bob, which is 0 in an attack.
  if (attack) f.push_back(ellipse({0.5, 0.245}, 0.06, 0.02, palette::red, 0.1));  // the open mouth
  return f;
}

Figure blob(const Look& l, int pose, Eyes& eyes) {
  // Height and width work against each other while it walks: pose 1 is tall and narrow (0.36,
  // 0.36), pose 2 low and wide (0.31, 0.42). The attack is the tallest.
  const double hf = pose == attack_pose ? 0.46 : pose == 1 ? 0.36 : pose == 2 ? 0.31 : 0.33;
  const double wf = pose == attack_pose ? 0.38 : pose == 1 ? 0.36 : 0.42;
  const double base = 0.96;
  Figure f;
  Shape dome = ellipse({0.5, base}, wf, hf * 1.05, l.body, 0.6);
  // The ellipse is centred on the base line, so this cuts away its lower half. It has to be set
  // before push_back, which copies the shape.
  dome.floor_y = base;
  f.push_back(dome);
  f.push_back(ellipse({0.38, base - hf * 0.75}, 0.07, 0.03, l.body, 1.0));  // the shine
  const double eye_y = base - hf * 0.55;
  eyes.at = {{0.4, eye_y}, {0.6, eye_y}};
  if (pose == attack_pose) f.push_back(ellipse({0.5, base - hf * 0.25}, 0.2, 0.06, palette::red, 0.1));
  // Drips along the underside.
  for (double x : {0.2, 0.5, 0.78}) f.push_back(limb({x, base - 0.02}, {x + 0.02 * swing(pose), base + 0.015}, 0.05, l.accent, 0.4));
  return f;
}

Figure floater(const Look& l, int pose, Eyes& eyes) {
  const double bob = pose == attack_pose ? -0.04 : pose == 1 ? -0.025 : pose == 2 ? 0.02 : 0.0;
  const double cy = 0.32 + bob;
  Figure f;
  // Tentacles hang from the body and wave.
  for (int k = 0; k < 3; ++k) {
    double x = 0.34 + 0.16 * k;
    // Adding k to the pose puts the three tentacles at different points of the wave, so they do
    // not move as one.
    double wave = 0.08 * std::sin((pose + k) * 2.1);
    f.push_back(limb({x, cy + 0.1}, {x + wave, 0.72 + bob + 0.05 * (k % 2)}, 0.055, l.accent, 0.45));
  }
  f.push_back(ellipse({0.5, cy}, 0.4, 0.17, l.body, 0.6));
  const bool attack = pose == attack_pose;
  f.push_back(ellipse({0.5, cy}, attack ? 0.24 : 0.2, attack ? 0.09 : 0.075, palette::bone, 0.95));
  f.push_back(ellipse({0.5 + 0.04 * swing(pose), cy}, attack ? 0.11 : 0.08, attack ? 0.045 : 0.035, l.eyes,
                      attack ? 1.0 : 0.6));
  // The eye is made of the white and iris shapes above, so no dots are set on it.
  eyes.at = {};
  return f;
}

// Seen from the front: the head low before the body, four legs a side.
Figure spider(const Look& l, int pose, Eyes& eyes) {
  const double s = swing(pose);
  const bool attack = pose == attack_pose;
  Figure f;
  for (int side : {-1, 1}) {
    for (int k = 0; k < 4; ++k) {
      // Neighbouring legs move in opposite ways: in pose 2 the knees of legs 0 and 2 drop by 0.04
      // while 1 and 3 rise by as much. Pose 1 and the attack have no lift.
      double lift = (k % 2 == 0 ? s : -s) * 0.04;
      // side mirrors the leg about the middle, with hips at 0.36 and 0.64.
      Point hip{0.5 + side * 0.14, 0.66 + 0.03 * k};
      Point knee{0.5 + side * (0.3 + 0.045 * k), 0.5 + 0.07 * k + lift};
      Point foot{0.5 + side * (0.3 + 0.05 * k), 0.96};
      // Only the first leg on either side is raised to strike; the others keep standing.
      if (attack && k == 0) {
        knee = {0.5 + side * 0.3, 0.4};
        foot = {0.5 + side * 0.18, 0.3};
      }
      f.push_back(limb(hip, knee, 0.025, l.accent, 0.45));
      f.push_back(limb(knee, foot, 0.022, l.accent, 0.4));
    }
  }
  // Added after the legs to hide the hips, and before the head so that the head overlaps it.
  f.push_back(ellipse({0.5, 0.63}, 0.28, 0.11, l.body, 0.5));  // the body behind
  const double hy = attack ? 0.72 : 0.75;
  f.push_back(ellipse({0.5, hy}, 0.17, 0.065, l.body, 0.7));
  eyes.at = {{0.43, hy - 0.02}, {0.57, hy - 0.02}, {0.47, hy - 0.035}, {0.53, hy - 0.035}};
  if (attack) {
    f.push_back(limb({0.45, hy + 0.03}, {0.43, hy + 0.08}, 0.025, palette::bone, 0.9));
    f.push_back(limb({0.55, hy + 0.03}, {0.57, hy + 0.08}, 0.025, palette::bone, 0.9));
  }
  return f;
}

Figure bat(const Look& l, int pose, Eyes& eyes) {
  const double beat = pose == attack_pose ? 0.0 : swing(pose) * 0.12;
  const double bob = pose == 1 ? -0.02 : 0.0;
  const bool attack = pose == attack_pose;
  Figure f;
  for (int side : {-1, 1}) {
    Point root{0.5 + side * 0.06, 0.36 + bob};
    // The tip makes the full beat, from 0.10 in pose 0 to 0.34 in pose 2. The lower corner moves
    // half as far, so the wing bends instead of sliding up and down.
    Point tip{0.5 + side * (attack ? 0.47 : 0.44), (attack ? 0.26 : 0.22) + beat + bob};
    Point low{0.5 + side * 0.3, 0.5 + beat * 0.5 + bob};
    f.push_back(triangle(root, tip, low, l.accent, 0.4));
    f.push_back(limb(root, tip, 0.03, l.body, 0.3));
  }
  // Comes after the wings, so that the body covers their roots.
  f.push_back(ellipse({0.5, 0.4 + bob}, 0.13, 0.08, l.body, 0.5));
  f.push_back(ellipse({0.5, 0.3 + bob}, 0.1, 0.045, l.body, 0.65));
  f.push_back(triangle({0.42, 0.29 + bob}, {0.4, 0.22 + bob}, {0.47, 0.27 + bob}, l.body, 0.6));  // ears
  f.push_back(triangle({0.58, 0.29 + bob}, {0.6, 0.22 + bob}, {0.53, 0.27 + bob}, l.body, 0.6));
  f.push_back(limb({0.45, 0.47 + bob}, {0.44, 0.56 + bob}, 0.03, l.body, 0.4));  // feet
  f.push_back(limb({0.55, 0.47 + bob}, {0.56, 0.56 + bob}, 0.03, l.body, 0.4));
  eyes.at = {{0.46, 0.3 + bob}, {0.54, 0.3 + bob}};
  if (attack) f.push_back(ellipse({0.5, 0.33}, 0.04, 0.015, palette::red, 0.1));
  return f;
}

}  // namespace

Canvas paint_monster(const Look& look, int pose, int w, int h) {
  Eyes eyes{{}, look.eyes.at(pose == attack_pose ? look.eyes.count : look.eyes.count * 3 / 4)};
  Figure f;
  switch (look.kind) {
    case Kind::walker: f = walker(look, pose, eyes); break;
    case Kind::blob: f = blob(look, pose, eyes); break;
    case Kind::floater: f = floater(look, pose, eyes); break;
    case Kind::spider: f = spider(look, pose, eyes); break;
    case Kind::bat: f = bat(look, pose, eyes); break;
  }
  Canvas c = render(f, w, h);
  // Eyes are set after sampling, where a small shape could lose the vote to the head around it,
  // and before the outline, which then treats them as part of the figure.
  for (Point p : eyes.at) dot(c, p, eyes.colour);
  outline(c);
  return c;
}

Canvas paint_monster_sheet(const Look& first, const Look& second) {
  Canvas sheet(320, 200, palette::transparent);
  for (int band = 0; band < 3; ++band) {
    const auto& b = game::monster_bands[band];
    for (int pose = 0; pose < pose_count; ++pose) {
      const int x = game::monster_pose_x[band][pose];
      // Painting at the band's size keeps the outline one pixel wide at every depth.
      paste(sheet, paint_monster(first, pose, b.width, b.height), x, b.top);
      // The second look has the same pose and size, moved right by the band's variant_offset.
      paste(sheet, paint_monster(second, pose, b.width, b.height), x + b.variant_offset, b.top);
    }
  }
  return sheet;
}

}  // namespace datagen::monsters
