#pragma once
/// Checks that a polygon can become a Box2D polygon shape. Box2D 2.4 as shipped aborts the
/// process on degenerate polygons, so nothing reaches b2PolygonShape::Set without passing here.

#include <string>
#include <vector>

namespace engine::physics {

/// A point in content px.
struct Point {
    double x = 0, y = 0;
};

/// Content px per metre of the physics world.
inline constexpr double kPxPerMetre = 30.0;

/// Box2D's largest polygon.
inline constexpr int kMaxPolygonVertices = 8;

/// Returns an empty string when `corners` (px, any winding) form a convex polygon Box2D accepts,
/// and then fills `cleaned` with its corners: duplicates and collinear points dropped, winding
/// positive (cross products > 0 in x-right, y-down coordinates). Otherwise returns why not:
/// fewer than 3 distinct corners, collinear, not convex, more than 8 corners, corners closer
/// than Box2D's linear slop, or thinner than it.
std::string checkConvexPolygon(const std::vector<Point>& corners, std::vector<Point>& cleaned);

/// Twice the signed area (positive for the winding `checkConvexPolygon` produces).
double twiceSignedArea(const std::vector<Point>& polygon);

/// z of the cross product (b - a) x (c - a).
inline double cross(const Point& a, const Point& b, const Point& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

}  // namespace engine::physics
