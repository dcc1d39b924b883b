#pragma once
/// Convex polygons of output pixels cut by axis-aligned rectangles: what the renderer uses to
/// count the pixels a triangle covers on screen.

#include <SDL_rect.h>

namespace engine {

/// An axis-aligned rectangle of output px, x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    PixelRect intersect(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

/// The area of a triangle inside a rectangle, px squared.
double clippedTriangleArea(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c,
                           const PixelRect& rect);

}  // namespace engine
