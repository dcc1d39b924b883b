#pragma once
/// Splits a simple polygon into convex pieces that Box2D can take.

#include <vector>

#include "engine/physics/convex_polygon.h"

namespace engine::physics {

/// Decomposes a simple polygon (px, any winding, no self-intersections) into convex pieces of
/// at most 8 corners each: ear clipping (the best-shaped ear first) followed by Hertel-Mehlhorn
/// merging of neighbouring pieces while the union stays convex and small enough. The pieces
/// cover the polygon exactly; each has positive winding. A piece is not yet checked against
/// Box2D's tolerances (see checkConvexPolygon).
std::vector<std::vector<Point>> decomposeConvex(const std::vector<Point>& polygon);

}  // namespace engine::physics
