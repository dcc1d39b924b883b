/*
 * Turns a loose corner list into a polygon fit for Box2D or names the first reason it is not.
 * Near-duplicate and flat corners go first, then the winding is made positive, because the
 * convexity test and the thickness test both rely on that sign.
 */
#include "engine/physics/convex_polygon.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// Box2D's tolerances, in px.
constexpr double kSlopPx = b2_linearSlop * kPxPerMetre;

double distance(const Point& a, const Point& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Drops cyclic neighbours closer than the slop, then corners lying (within half the slop) on the
// line through their neighbours; repeats until nothing changes.
std::vector<Point> dropDuplicatesAndCollinear(std::vector<Point> p) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const Point& next = p[(i + 1) % p.size()];
            if (distance(p[i], next) < kSlopPx) {
                // The modulo closes the ring: at the last corner it is corner 0 that goes. The
                // scan then restarts, since the indices have shifted.
                p.erase(p.begin() + static_cast<long>((i + 1) % p.size()));
                changed = true;
                break;
            }
        }
        if (changed) continue;
        for (size_t i = 0; i < p.size(); ++i) {
            const Point& prev = p[(i + p.size() - 1) % p.size()];
            const Point& next = p[(i + 1) % p.size()];
            const double base = distance(prev, next);
            // Twice the triangle's area over its base gives the height: a cross product of 0.5
            // over a 10 px base is 0.05 px. Coinciding neighbours have no base, so the spike
            // between them counts as flat.
            const double height = base > 0 ? std::abs(cross(prev, next, p[i])) / base : 0;
            if (height < 0.5 * kSlopPx) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
    return p;
}

}  // namespace

double twiceSignedArea(const std::vector<Point>& polygon) {
    double a = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point& p = polygon[i];
        const Point& q = polygon[(i + 1) % polygon.size()];
        // Shoelace sum: the corners (0,0), (2,0), (2,1), (0,1) add 0 + 2 + 2 + 0 = 4, twice the
        // area of 2.
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

std::string checkConvexPolygon(const std::vector<Point>& corners, std::vector<Point>& cleaned) {
    cleaned.clear();
    for (const Point& c : corners) {
        // NaN makes comparisons false, so it would slip through the tests below.
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return "a corner is not a finite number";
    }
    std::vector<Point> p = dropDuplicatesAndCollinear(corners);
    if (p.size() < 3) return "fewer than 3 distinct corners off one line";
    if (twiceSignedArea(p) < 0) std::reverse(p.begin(), p.end());
    for (size_t i = 0; i < p.size(); ++i) {
        if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return "not convex";
    }
    if (static_cast<int>(p.size()) > kMaxPolygonVertices) {
        return "more than " + std::to_string(kMaxPolygonVertices) + " corners";
    }
    double longestEdge = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        for (size_t j = i + 1; j < p.size(); ++j) {
            // Neighbours were already spaced out by the cleanup; this catches corners that face
            // each other across a narrow part.
            if (distance(p[i], p[j]) < kSlopPx) return "corners closer than the linear slop";
        }
        longestEdge = std::max(longestEdge, distance(p[i], p[(i + 1) % p.size()]));
    }
    // Twice the area over the longest edge is the polygon's thickness across that edge.
    if (twiceSignedArea(p) / longestEdge < kSlopPx) return "thinner than the linear slop";
    cleaned = std::move(p);
    return {};
}

}  // namespace engine::physics
