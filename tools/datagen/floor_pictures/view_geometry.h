// Where the first-person view puts things: a projection fitted to the
// rectangles of the view sprite table. Depth z counts cells ahead (0 is the
// near edge of the party's cell, 1 the near face of the cell ahead, up to 4);
// lateral e counts cells to the right of the party's line; height h runs
// from the floor (0) to the ceiling (1).
//
// At depth z the cell is 2 x half_width(z) pixels wide, the ceiling lies at
// ceiling_y(z) and the floor at floor_y(z); between the cell boundaries the
// values follow the perspective (linear in 1 / z).
#pragma once
#include <optional>

namespace datagen::floor_pictures {

constexpr double view_centre_x = 119.5;
// Where floor and ceiling meet far away.
constexpr double horizon_y = 40.0;
constexpr double max_depth = 7.0;

double half_width(double z);
double ceiling_y(double z);
double floor_y(double z);

// The inverses: the depth whose half width, ceiling or floor is the value
// given; nothing when the value lies outside what the view shows.
std::optional<double> depth_of_half_width(double hw);
std::optional<double> depth_of_floor_y(double y);
std::optional<double> depth_of_ceiling_y(double y);

double screen_x(double e, double z);
double screen_y(double h, double z);

// A point of a surface: s runs along it (cells; lateral on front faces,
// depth on side faces and floors), t down it (0 top, 1 bottom; across the
// depth on floors), z is its depth for the light.
struct SurfacePoint {
  double s;
  double t;
  double z;
};

// The face of a wall block at depth z0 (its near face) seen straight: the
// plane at depth z0 between heights 0 and 1, lateral e free.
std::optional<SurfacePoint> front_face_at(double x, double y, double z0);
// The side face at lateral e_side, between depths z0 and z1.
std::optional<SurfacePoint> side_face_at(double x, double y, double e_side, double z0, double z1);
// The floor plane (s lateral, t depth) and the ceiling plane.
std::optional<SurfacePoint> floor_at(double x, double y);
std::optional<SurfacePoint> ceiling_at(double x, double y);

}  // namespace datagen::floor_pictures
