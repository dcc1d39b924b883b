#pragma once
/// Splits a simple polygon into convex pieces that Box2D can take.

#include <vector>

#include "engine/physics/convex_polygon.h"

namespace engine::physics {

/// Decomposes a simple polygon (px, any winding, no self-intersections) into convex pieces of
/// at most 8 corners each: ear clipping (the best-shaped ear first) followed by Hertel-Mehlhorn
/// merging of neighbouring pieces while the union stays convex and small enough. With
/// `tolerancePx` 0 the pieces tile the polygon exactly; above 0 two neighbours also merge into
/// the hull of their union when no corner of the union lies deeper than that inside the hull, so
/// the pieces may reach that far beyond the polygon and overlap each other by as much. Each piece
/// has positive winding and is not yet checked against Box2D's tolerances (checkConvexPolygon).
std::vector<std::vector<Point>> decomposeConvex(const std::vector<Point>& polygon, double tolerancePx = 0);

}  // namespace engine::physics
