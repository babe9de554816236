/*
 * Converts between screen pixels and points in the corridor, using three tables of measured cell
 * boundaries. Half width is the link between them: depth gives a half width, and the half width
 * gives the ceiling and floor rows. The inverse functions go back the same way, from row to half
 * width to depth. The *_at functions build on these to tell which surface point lies under a
 * pixel, or nothing if the pixel misses the surface. Forward and inverse formulas must change
 * together, or patterns drift away from the edges.
 */
#include "tools/datagen/floor_pictures/view_geometry.h"

#include <array>
#include <cmath>

namespace datagen::floor_pictures {
namespace {

// The cell boundaries 0 to 4 as the wall pieces of the view place them:
// half the width of a cell, the ceiling and the floor.
constexpr std::array<double, 5> boundary_half_width{88, 64, 40, 24, 16};
// Both rows close in on horizon_y without turning back, which half_width_along needs to find a
// single answer.
constexpr std::array<double, 5> boundary_ceiling{0, 8, 20, 27, 31};
constexpr std::array<double, 5> boundary_floor{119, 103, 78, 63, 56};
constexpr int last = 4;

double lerp(double a, double b, double u) { return a + (b - a) * u; }

// A line of fixed height lies, on screen, on a straight line through the
// boundary points when drawn against the half width.
double along_half_width(const std::array<double, 5>& values, double hw) {
  // Past the last boundary the line runs straight to the horizon, reached at half width 0. For the
  // floor, half width 8 gives 40 + 16 * 8 / 16 = 48.
  if (hw <= boundary_half_width[last]) {
    double far = values[last];
    return horizon_y + (far - horizon_y) * hw / boundary_half_width[last];
  }
  for (int b = 0; b < last; ++b) {
    double hn = boundary_half_width[size_t(b)], hf = boundary_half_width[size_t(b + 1)];
    if (hw >= hf) {
      double u = (hn - hw) / (hn - hf);
      return lerp(values[size_t(b)], values[size_t(b + 1)], u);
    }
  }
  return values[0];
}

// The inverse of along_half_width, for a line that falls (floor) or rises
// (ceiling) monotonically with the half width: piecewise straight too.
std::optional<double> half_width_along(const std::array<double, 5>& values, double v) {
  // The sign of the product works whether the values rise or fall, so one function serves floor
  // and ceiling.
  auto between = [](double x, double a, double b) { return (x - a) * (x - b) <= 0; };
  for (int b = 0; b < last; ++b) {
    double va = values[size_t(b)], vb = values[size_t(b + 1)];
    if (between(v, va, vb) && va != vb) {
      // Floor row 90.5 lies halfway between 103 and 78, so the half width is halfway between 64
      // and 40, at 52.
      double u = (v - va) / (vb - va);
      return lerp(boundary_half_width[size_t(b)], boundary_half_width[size_t(b + 1)], u);
    }
  }
  double far = values[last];
  if (between(v, far, horizon_y) && far != horizon_y)
    return boundary_half_width[last] * (v - horizon_y) / (far - horizon_y);
  return std::nullopt;
}

}  // namespace

double half_width(double z) {
  // Beyond the table the width shrinks as 1 / z, joining on at 16 for depth 4. Depths at or below
  // 0 keep the nearest width.
  if (z >= last) return boundary_half_width[last] * last / z;
  if (z <= 0) return boundary_half_width[0];
  int b = int(std::floor(z));
  double u = z - b;
  // Interpolating the reciprocal gives true perspective: depth 1.5 yields about 49.2, not the
  // plain average 52.
  double inv = lerp(1 / boundary_half_width[size_t(b)], 1 / boundary_half_width[size_t(b + 1)], u);
  return 1 / inv;
}

double ceiling_y(double z) { return along_half_width(boundary_ceiling, half_width(z)); }
double floor_y(double z) { return along_half_width(boundary_floor, half_width(z)); }

std::optional<double> depth_of_half_width(double hw) {
  // The small slack accepts rounding errors at the near edge. The lower limit cuts surfaces off at
  // max_depth and also keeps hw above 0 for the divisions below.
  if (hw > boundary_half_width[0] + 1e-9 || hw < half_width(max_depth)) return std::nullopt;
  if (hw <= boundary_half_width[last]) return boundary_half_width[last] * last / hw;
  for (int b = 0; b < last; ++b) {
    double hn = boundary_half_width[size_t(b)], hf = boundary_half_width[size_t(b + 1)];
    if (hw >= hf) {
      // Inverts the interpolation in half_width: 52 gives u of about 0.38 between boundaries 1 and
      // 2, so depth 1.38.
      double u = (1 / hw - 1 / hn) / (1 / hf - 1 / hn);
      return b + u;
    }
  }
  return 0.0;
}

std::optional<double> depth_of_floor_y(double y) {
  // Rows just below the horizon also end up empty, because their depth exceeds max_depth: row 48
  // would be depth 8.
  if (y <= horizon_y) return std::nullopt;
  auto hw = half_width_along(boundary_floor, y);
  if (!hw) return std::nullopt;
  return depth_of_half_width(*hw);
}

std::optional<double> depth_of_ceiling_y(double y) {
  if (y >= horizon_y) return std::nullopt;
  auto hw = half_width_along(boundary_ceiling, y);
  if (!hw) return std::nullopt;
  return depth_of_half_width(*hw);
}

double screen_x(double e, double z) { return view_centre_x + e * 2 * half_width(z); }
// Here h counts up from the floor, whereas t in SurfacePoint counts down from the ceiling.
double screen_y(double h, double z) { return lerp(floor_y(z), ceiling_y(z), h); }

std::optional<SurfacePoint> front_face_at(double x, double y, double z0) {
  double top = ceiling_y(z0), bottom = floor_y(z0);
  if (y < top || y > bottom) return std::nullopt;
  // Only the height is checked; s may lie far outside the cell, so the caller limits the face
  // sideways.
  return SurfacePoint{(x - view_centre_x) / (2 * half_width(z0)), (y - top) / (bottom - top), z0};
}

std::optional<SurfacePoint> side_face_at(double x, double y, double e_side, double z0, double z1) {
  // e_side must not be 0. A pixel on the other side of the centre gives a negative width and is
  // rejected. With e_side = -0.5, x = 67.5 gives half width 52.
  double hw = (x - view_centre_x) / (2 * e_side);
  if (hw <= 0) return std::nullopt;
  auto z = depth_of_half_width(hw);
  if (!z || *z < z0 || *z > z1) return std::nullopt;
  double top = ceiling_y(*z), bottom = floor_y(*z);
  if (y < top || y > bottom) return std::nullopt;
  return SurfacePoint{*z, (y - top) / (bottom - top), *z};
}

std::optional<SurfacePoint> floor_at(double x, double y) {
  auto z = depth_of_floor_y(y);
  if (!z) return std::nullopt;
  // The row alone fixes the depth; x only sets the lateral position. t is the full depth rather
  // than a fraction, so patterns run on from cell to cell.
  return SurfacePoint{(x - view_centre_x) / (2 * half_width(*z)), *z, *z};
}

std::optional<SurfacePoint> ceiling_at(double x, double y) {
  auto z = depth_of_ceiling_y(y);
  if (!z) return std::nullopt;
  return SurfacePoint{(x - view_centre_x) / (2 * half_width(*z)), *z, *z};
}

}  // namespace datagen::floor_pictures
