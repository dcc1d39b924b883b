/*
 * Intersects pixel rectangles and measures how much of a triangle lies inside one. The triangle is
 * cut against the four sides in turn, each pass feeding its corners to the next, and the shoelace
 * formula gives the area of what is left.
 */
#include "engine/render/polygon_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Rectangles that do not meet give x1 <= x0 or y1 <= y0, not zeros, so test the result with
// empty().
PixelRect PixelRect::intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

namespace {

struct Point {
    double x, y;
};

// One Sutherland-Hodgman pass: keeps the side of the line where `inside` holds.
template <class Inside, class Cross>
int clipPass(const Point* in, int n, Point* out, Inside inside, Cross cross) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Point& p = in[i];
        // The wrap brings in the closing edge from the last corner to the first.
        const Point& q = in[(i + 1) % n];
        const bool pin = inside(p), qin = inside(q);
        if (pin) out[m++] = p;
        // The crossing is worked out only when the ends lie on different sides, so the divisions
        // in atX and atY never meet a zero difference.
        if (pin != qin) out[m++] = cross(p, q);
    }
    return m;
}

}  // namespace

double clippedTriangleArea(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c,
                           const PixelRect& rect) {
    if (rect.empty()) return 0;
    const double minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const double minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    if (maxX <= rect.x0 || minX >= rect.x1 || maxY <= rect.y0 || minY >= rect.y1) return 0;
    auto shoelace = [](const Point* p, int n) {
        double s = 0;
        for (int i = 0; i < n; ++i) s += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
        return std::abs(s) / 2;
    };
    // Each pass adds at most one corner to a convex polygon, so at most 7 are needed. The passes
    // alternate between the buffers, and the fourth ends in buf[0].
    Point buf[2][16] = {{{a.x, a.y}, {b.x, b.y}, {c.x, c.y}}};
    int n = 3;
    if (minX >= rect.x0 && maxX <= rect.x1 && minY >= rect.y0 && maxY <= rect.y1) return shoelace(buf[0], n);
    auto atX = [](double x) {
        return [x](const Point& p, const Point& q) {
            return Point{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)};
        };
    };
    auto atY = [](double y) {
        return [y](const Point& p, const Point& q) {
            return Point{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y};
        };
    };
    const double x0 = rect.x0, x1 = rect.x1, y0 = rect.y0, y1 = rect.y1;
    n = clipPass(
        buf[0], n, buf[1], [x0](const Point& p) { return p.x >= x0; }, atX(x0));
    n = clipPass(
        buf[1], n, buf[0], [x1](const Point& p) { return p.x <= x1; }, atX(x1));
    n = clipPass(
        buf[0], n, buf[1], [y0](const Point& p) { return p.y >= y0; }, atY(y0));
    n = clipPass(
        buf[1], n, buf[0], [y1](const Point& p) { return p.y <= y1; }, atY(y1));
    // Corners (0,0), (4,0), (0,4) cut at x = 2 leave (0,0), (2,0), (2,2), (0,4), an area of 6.
    return n < 3 ? 0 : shoelace(buf[0], n);
}

}  // namespace engine
