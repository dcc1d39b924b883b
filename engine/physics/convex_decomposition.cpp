#include "engine/physics/convex_decomposition.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {

namespace {

using Piece = std::vector<int>;  // indices into the polygon, positive winding

bool inTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// The smallest angle of a triangle, as a quality measure: ears with tiny angles leave slivers.
double smallestAngle(const Point& a, const Point& b, const Point& c) {
    auto angle = [](const Point& o, const Point& u, const Point& v) {
        const double ux = u.x - o.x, uy = u.y - o.y, vx = v.x - o.x, vy = v.y - o.y;
        return std::abs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy));
    };
    return std::min({angle(a, b, c), angle(b, c, a), angle(c, a, b)});
}

std::vector<Piece> earClip(const std::vector<Point>& pts) {
    std::vector<int> ring(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) ring[i] = static_cast<int>(i);
    std::vector<Piece> triangles;
    while (ring.size() > 3) {
        const size_t n = ring.size();
        long best = -1;
        double bestQuality = -1;
        for (size_t i = 0; i < n; ++i) {
            const int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            const Point &a = pts[ia], &b = pts[ib], &c = pts[ic];
            if (cross(a, b, c) <= 0) continue;  // reflex or flat: not an ear
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                const int ik = ring[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                const Point& p = pts[ik];
                if ((p.x == a.x && p.y == a.y) || (p.x == c.x && p.y == c.y)) continue;
                empty = !inTriangle(p, a, b, c);
            }
            if (!empty) continue;
            const double q = smallestAngle(a, b, c);
            if (q > bestQuality) {
                bestQuality = q;
                best = static_cast<long>(i);
            }
        }
        if (best < 0) {
            // Only a polygon that is not simple after all gets here: cut the flattest corner so
            // the loop always ends; the pieces then overlap a little instead of failing.
            double flattest = std::numeric_limits<double>::max();
            for (size_t i = 0; i < n; ++i) {
                const double c =
                    std::abs(cross(pts[ring[(i + n - 1) % n]], pts[ring[i]], pts[ring[(i + 1) % n]]));
                if (c < flattest) {
                    flattest = c;
                    best = static_cast<long>(i);
                }
            }
        }
        const size_t i = static_cast<size_t>(best);
        const int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
        if (cross(pts[ia], pts[ib], pts[ic]) > 0) triangles.push_back({ia, ib, ic});
        ring.erase(ring.begin() + best);
    }
    if (ring.size() == 3 && cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > 0) triangles.push_back(ring);
    return triangles;
}

// Corners that actually turn; a piece may carry collinear ones from its neighbours' edges.
int turningCorners(const std::vector<Point>& pts, const Piece& piece) {
    int count = 0;
    const size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
        if (cross(pts[piece[(i + n - 1) % n]], pts[piece[i]], pts[piece[(i + 1) % n]]) != 0) ++count;
    }
    return count;
}

bool isConvex(const std::vector<Point>& pts, const Piece& piece) {
    const size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
        if (cross(pts[piece[(i + n - 1) % n]], pts[piece[i]], pts[piece[(i + 1) % n]]) < 0) return false;
    }
    return true;
}

// Joins a and b across their shared edge, when they share one: a runs u -> v there, b runs v -> u.
bool joinAcrossSharedEdge(const Piece& a, const Piece& b, Piece& joined) {
    const size_t na = a.size(), nb = b.size();
    for (size_t i = 0; i < na; ++i) {
        const int u = a[i], v = a[(i + 1) % na];
        for (size_t j = 0; j < nb; ++j) {
            if (b[j] != v || b[(j + 1) % nb] != u) continue;
            joined.clear();
            for (size_t k = 0; k < na; ++k) joined.push_back(a[(i + 1 + k) % na]);  // v ... u
            for (size_t k = 2; k < nb; ++k) joined.push_back(b[(j + k) % nb]);      // after u, before v
            return true;
        }
    }
    return false;
}

// The convex hull of a piece's corners (Andrew's monotone chain), positive winding, no collinear corners.
Piece hull(const std::vector<Point>& pts, Piece piece) {
    std::sort(piece.begin(), piece.end(), [&](int a, int b) {
        return pts[a].x < pts[b].x || (pts[a].x == pts[b].x && pts[a].y < pts[b].y);
    });
    piece.erase(std::unique(piece.begin(), piece.end()), piece.end());
    if (piece.size() < 3) return piece;
    Piece h(2 * piece.size());
    size_t k = 0;
    for (size_t i = 0; i < piece.size(); ++i) {
        while (k >= 2 && cross(pts[h[k - 2]], pts[h[k - 1]], pts[piece[i]]) <= 0) --k;
        h[k++] = piece[i];
    }
    for (size_t i = piece.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(pts[h[k - 2]], pts[h[k - 1]], pts[piece[i]]) <= 0) --k;
        h[k++] = piece[i];
    }
    h.resize(k - 1);
    return h;
}

double distanceToSegment(const Point& p, const Point& a, const Point& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The union of two joined pieces as one convex piece: the union itself when it is convex, else
// its hull when no corner of the union lies deeper than `tolerance` inside that hull.
bool convexWithin(const std::vector<Point>& pts, Piece& joined, double tolerance) {
    if (isConvex(pts, joined)) return turningCorners(pts, joined) <= kMaxPolygonVertices;
    if (tolerance <= 0) return false;
    Piece h = hull(pts, joined);
    if (h.size() < 3 || static_cast<int>(h.size()) > kMaxPolygonVertices) return false;
    for (int v : joined) {
        double nearest = std::numeric_limits<double>::max();
        for (size_t e = 0; e < h.size(); ++e) {
            nearest = std::min(nearest, distanceToSegment(pts[v], pts[h[e]], pts[h[(e + 1) % h.size()]]));
        }
        if (nearest > tolerance) return false;
    }
    joined = std::move(h);
    return true;
}

void mergePieces(const std::vector<Point>& pts, std::vector<Piece>& pieces, double tolerance) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size(); ++i) {
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                Piece joined;
                if (!joinAcrossSharedEdge(pieces[i], pieces[j], joined)) continue;
                if (!convexWithin(pts, joined, tolerance)) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<long>(j));
                merged = true;
                --j;
            }
        }
    }
}

}  // namespace

std::vector<std::vector<Point>> decomposeConvex(const std::vector<Point>& polygon, double tolerancePx) {
    std::vector<Point> pts = polygon;
    if (pts.size() < 3) return {};
    if (twiceSignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    std::vector<Piece> pieces = earClip(pts);
    mergePieces(pts, pieces, 0);
    if (tolerancePx > 0) mergePieces(pts, pieces, tolerancePx);
    std::vector<std::vector<Point>> out;
    out.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        std::vector<Point> poly;
        const size_t n = piece.size();
        for (size_t i = 0; i < n; ++i) {
            if (cross(pts[piece[(i + n - 1) % n]], pts[piece[i]], pts[piece[(i + 1) % n]]) != 0) {
                poly.push_back(pts[piece[i]]);
            }
        }
        if (poly.size() >= 3) out.push_back(std::move(poly));
    }
    return out;
}

}  // namespace engine::physics
