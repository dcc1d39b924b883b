#pragma once
/// The shapes a body is made of.

#include <memory>
#include <vector>

#include "engine/physics/convex_polygon.h"
#include "engine/physics/outline_trace.h"

namespace engine::physics {

/// Surface of one shape, in Box2D's own units.
struct Material {
    double density = 1.0;   ///< kg/m²
    double friction = 0.3;  ///< Coulomb coefficient; two shapes mix as sqrt(a * b)
    double bounce = 0.2;    ///< restitution; two shapes mix as max(a, b)
    bool isSensor = false;  ///< reports contacts, pushes nothing
};

/// One shape of a body. Lengths are content px in the body's frame: relative to the display
/// object's anchor point, turning with it, and never scaled with the object afterwards.
struct Shape {
    enum class Kind { Bounds, Circle, Box, Polygon, Outline };

    /// The display object's rectangle (its size times its scale when the body is made).
    static Shape bounds(Material m = {}) { return {Kind::Bounds, m}; }
    static Shape circle(double radiusPx, Material m = {}, double offsetXPx = 0, double offsetYPx = 0);
    /// A box of the given half sizes, centred at the offset and turned by angleDeg (clockwise).
    static Shape box(double halfWidthPx, double halfHeightPx, Material m = {}, double offsetXPx = 0,
                     double offsetYPx = 0, double angleDeg = 0);
    /// A convex polygon of at most 8 corners, in any winding.
    static Shape polygon(std::vector<Point> corners, Material m = {});
    /// Every piece of a traced outline (see OutlineCache), one material for all.
    static Shape outline(std::shared_ptr<const Outline> traced, Material m = {});

    Kind kind = Kind::Bounds;
    Material material;
    double radius = 0, halfWidth = 0, halfHeight = 0, offsetX = 0, offsetY = 0, angleDeg = 0;
    std::vector<Point> corners;
    std::shared_ptr<const Outline> traced;
};

inline Shape Shape::circle(double radiusPx, Material m, double offsetXPx, double offsetYPx) {
    Shape s{Kind::Circle, m};
    s.radius = radiusPx;
    s.offsetX = offsetXPx;
    s.offsetY = offsetYPx;
    return s;
}

inline Shape Shape::box(double halfWidthPx, double halfHeightPx, Material m, double offsetXPx,
                        double offsetYPx, double angleDeg) {
    Shape s{Kind::Box, m};
    s.halfWidth = halfWidthPx;
    s.halfHeight = halfHeightPx;
    s.offsetX = offsetXPx;
    s.offsetY = offsetYPx;
    s.angleDeg = angleDeg;
    return s;
}

inline Shape Shape::polygon(std::vector<Point> corners, Material m) {
    Shape s{Kind::Polygon, m};
    s.corners = std::move(corners);
    return s;
}

inline Shape Shape::outline(std::shared_ptr<const Outline> traced, Material m) {
    Shape s{Kind::Outline, m};
    s.traced = std::move(traced);
    return s;
}

}  // namespace engine::physics
