/*
 * Turns outlines in local coordinates into untextured triangles for filling and stroking.
 * Rectangles and circles build their points, test them against the view, then fill and stroke the
 * same list, so the stroke lies on the edge of the fill and over it. The fill uses a plain fan for
 * convex outlines and ear clipping for the rest. Points are transformed only when vertices are
 * made, so stroke widths are in local units and scale with the object.
 */
#include "engine/display/shape.h"

#include "engine/render/render_context.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
SDL_Vertex vertexAt(const DisplayObject::Affine& t, double x, double y, SDL_Color c) {
    t.apply(x, y);
    return {{static_cast<float>(x), static_cast<float>(y)}, c, {0, 0}};
}

// Twice the signed area of the triangle o, a, b; the sign tells which way it turns.
double cross(const SDL_FPoint& o, const SDL_FPoint& a, const SDL_FPoint& b) {
    return static_cast<double>(a.x - o.x) * (b.y - o.y) - static_cast<double>(a.y - o.y) * (b.x - o.x);
}
}  // namespace

// Ear clipping: finds a corner whose triangle holds no other point, emits it, drops that corner
// from the ring and starts over. The result holds indices into pts, three per triangle, and is
// empty for fewer than three points.
std::vector<int> triangulate(const std::vector<SDL_FPoint>& pts) {
    const int n = static_cast<int>(pts.size());
    std::vector<int> out;
    if (n < 3) return out;
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint& a = pts[static_cast<size_t>(i)];
        const SDL_FPoint& b = pts[static_cast<size_t>((i + 1) % n)];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // The sum is twice the signed area, so its sign gives the winding. The square 0,0 10,0 10,10
    // 0,10 sums to 200, and listed backwards to -200. Multiplying by the sign lets one test serve
    // both directions.
    const double sign = area >= 0 ? 1 : -1;
    std::vector<int> ring(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ring[static_cast<size_t>(i)] = i;
    auto at = [&](int k) { return pts[static_cast<size_t>(ring[static_cast<size_t>(k)])]; };
    int guard = 0;
    while (ring.size() > 3 && guard++ < n * n) {
        const int m = static_cast<int>(ring.size());
        bool clipped = false;
        for (int k = 0; k < m; ++k) {
            const int kp = (k + m - 1) % m, kn = (k + 1) % m;
            const SDL_FPoint a = at(kp), b = at(k), c = at(kn);
            if (sign * cross(a, b, c) <= 0) continue;  // reflex or flat
            bool inside = false;
            for (int q = 0; q < m && !inside; ++q) {
                if (q == kp || q == k || q == kn) continue;
                const SDL_FPoint p = at(q);
                auto same = [&p](const SDL_FPoint& o) { return o.x == p.x && o.y == p.y; };
                // Points repeated at a corner's position, as where an outline touches itself,
                // would count as lying on the edge and block every ear there.
                if (same(a) || same(b) || same(c)) continue;
                // A point on the ear's edge blocks it too, or the ear would cover a notch.
                inside =
                    sign * cross(a, b, p) >= 0 && sign * cross(b, c, p) >= 0 && sign * cross(c, a, p) >= 0;
            }
            if (inside) continue;
            out.insert(out.end(), {ring[static_cast<size_t>(kp)], ring[static_cast<size_t>(k)],
                                   ring[static_cast<size_t>(kn)]});
            // Positions after k shift once it is erased, so the scan leaves off here and begins
            // again on the shorter ring.
            ring.erase(ring.begin() + k);
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: fan out what is left
    }
    // Also emits the last triangle when clipping has brought the ring down to three points.
    for (size_t k = 1; k + 1 < ring.size(); ++k) out.insert(out.end(), {ring[0], ring[k], ring[k + 1]});
    return out;
}

bool Shape::culled(RenderContext& ctx, const Affine& toContent, double x0, double y0, double x1,
                   double y1) const {
    const double m = strokeWidth / 2;
    return !ctx.inView(RenderContext::transformedBounds(toContent, x0 - m, y0 - m, x1 + m, y1 + m));
}

void Shape::fillLocal(RenderContext& ctx, const Affine& toContent, double opacity,
                      const std::vector<SDL_FPoint>& points, bool convex) const {
    if (fillColor.a * opacity <= 0 || points.size() < 3) return;
    const SDL_Color c = vertexColor(fillColor, opacity);
    std::vector<SDL_Vertex> v;
    v.reserve(points.size());
    for (const SDL_FPoint& p : points) v.push_back(vertexAt(toContent, p.x, p.y, c));
    std::vector<int> idx;
    // The fan is right only for convex outlines; a dented one would be filled outside its edge, so
    // it is triangulated on each draw.
    if (convex) {
        for (int k = 1; k + 1 < static_cast<int>(points.size()); ++k) idx.insert(idx.end(), {0, k, k + 1});
    } else {
        idx = triangulate(points);
    }
    ctx.drawTriangles(nullptr, v, idx, sdlBlendMode(blendMode));
}

// Gives each point two vertices, one on either side, and joins neighbouring pairs with two
// triangles. Sharing the pair at a corner keeps the segments joined without a gap.
void Shape::strokeLocal(RenderContext& ctx, const Affine& toContent, double opacity,
                        const std::vector<SDL_FPoint>& pts, bool closed) const {
    const size_t n = pts.size();
    if (strokeWidth <= 0 || strokeColor.a * opacity <= 0 || n < 2) return;
    const SDL_Color c = vertexColor(strokeColor, opacity);
    const double hw = strokeWidth / 2;
    auto normal = [&](size_t i, size_t j, double& nx, double& ny) {
        const double dx = pts[j].x - pts[i].x, dy = pts[j].y - pts[i].y;
        const double len = std::hypot(dx, dy);
        // A segment of no length gets a zero normal instead of a division by zero.
        nx = len > 0 ? -dy / len : 0;
        ny = len > 0 ? dx / len : 0;
    };
    std::vector<SDL_Vertex> v;
    v.reserve(2 * (n + 1));
    for (size_t i = 0; i < n; ++i) {
        double n0x = 0, n0y = 0, n1x = 0, n1y = 0;
        const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        if (hasPrev) normal((i + n - 1) % n, i, n0x, n0y);
        if (hasNext) normal(i, (i + 1) % n, n1x, n1y);
        // The end of an open line has one neighbour, so it takes that segment's normal twice and
        // is cut off square.
        if (!hasPrev) n0x = n1x, n0y = n1y;
        if (!hasNext) n1x = n0x, n1y = n0y;
        double mx = n0x + n1x, my = n0y + n1y;
        const double ml = std::hypot(mx, my);
        double scale = hw;
        if (ml > 1e-9) {
            mx /= ml, my /= ml;
            // Cosine of half the turn. At a right angle it is about 0.707, so the corner reaches
            // 1.41 half widths out and the stroke keeps its width along both sides.
            const double cosHalf = mx * n1x + my * n1y;
            scale = hw / std::max(cosHalf, 0.25);  // mitre limited to 4 x the half width
        } else {
            // The normals cancel where the line doubles straight back, so there is no middle
            // direction and the next segment's normal is used.
            mx = n1x, my = n1y;
        }
        v.push_back(vertexAt(toContent, pts[i].x + mx * scale, pts[i].y + my * scale, c));
        v.push_back(vertexAt(toContent, pts[i].x - mx * scale, pts[i].y - my * scale, c));
    }
    std::vector<int> idx;
    const size_t segments = closed ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        // The modulo closes the outline: with 4 points the last segment joins vertices 6 and 7
        // back to 0 and 1. An open line stops one segment earlier and never wraps.
        const int a = static_cast<int>(2 * s), b = static_cast<int>(2 * ((s + 1) % n));
        idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    ctx.drawTriangles(nullptr, v, idx, sdlBlendMode(blendMode));
}

double Rect::get(Prop p) const {
    if (const double* s = corners.slot(p)) return *s;
    return Shape::get(p);
}

void Rect::set(Prop p, double value) {
    if (double* s = corners.slot(p)) {
        *s = value;
        return;
    }
    Shape::set(p, value);
}

void Rect::draw(RenderContext& ctx, const Affine& toContent, double opacity) const {
    const double w = width(), h = height();
    const double x0 = -anchorX * w, y0 = -anchorY * h;
    const std::vector<SDL_FPoint> pts = {
        {static_cast<float>(x0 + corners.x[0]), static_cast<float>(y0 + corners.y[0])},
        {static_cast<float>(x0 + corners.x[1]), static_cast<float>(y0 + h + corners.y[1])},
        {static_cast<float>(x0 + w + corners.x[2]), static_cast<float>(y0 + h + corners.y[2])},
        {static_cast<float>(x0 + w + corners.x[3]), static_cast<float>(y0 + corners.y[3])}};
    double minX = pts[0].x, minY = pts[0].y, maxX = pts[0].x, maxY = pts[0].y;
    for (const SDL_FPoint& p : pts) {
        minX = std::min<double>(minX, p.x), minY = std::min<double>(minY, p.y);
        maxX = std::max<double>(maxX, p.x), maxY = std::max<double>(maxY, p.y);
    }
    if (culled(ctx, toContent, minX, minY, maxX, maxY)) return;
    // Moved corners can dent the rectangle, so the fan is used only while all of them are in
    // place.
    fillLocal(ctx, toContent, opacity, pts, !corners.any());
    strokeLocal(ctx, toContent, opacity, pts, true);
}

void Circle::draw(RenderContext& ctx, const Affine& toContent, double opacity) const {
    // The centre relative to the object's position: anchor 0 puts it one radius to the right, 0.5
    // at 0 and 1 one radius to the left.
    const double cx = (0.5 - anchorX) * 2 * m_radius, cy = (0.5 - anchorY) * 2 * m_radius;
    if (culled(ctx, toContent, cx - m_radius, cy - m_radius, cx + m_radius, cy + m_radius)) return;
    // The root of the determinant is the transform's average scale, so the count follows the size
    // as shown: radius 20 at scale 2 gives 40 sides, radius 5 at scale 1 is raised to 16.
    const int segments =
        std::clamp(static_cast<int>(
                       m_radius * std::sqrt(std::abs(toContent.a * toContent.d - toContent.b * toContent.c))),
                   16, 96);
    std::vector<SDL_FPoint> pts;
    pts.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / segments;
        pts.push_back({static_cast<float>(cx + m_radius * std::cos(a)),
                       static_cast<float>(cy + m_radius * std::sin(a))});
    }
    fillLocal(ctx, toContent, opacity, pts, true);
    strokeLocal(ctx, toContent, opacity, pts, true);
}

}  // namespace engine
