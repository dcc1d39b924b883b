#include "engine/physics/outline_trace.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/console.h"
#include "engine/physics/convex_decomposition.h"

namespace engine::physics {

namespace {

// How far the simplified outline may stray from the traced one, and how far a merged piece may
// reach beyond the outline: small against the pixel the outline is traced in.
constexpr double kSimplifyTolerancePx = 0.35;
constexpr double kMergeTolerancePx = 0.5;

// Marching squares runs on doubled coordinates: pixel centres are odd, the midpoints between
// neighbouring centres (the outline's corners) are integers, so loops are linked exactly.
struct Key {
    int x, y;
};

int64_t pack(Key k) {
    return (static_cast<int64_t>(k.x) + 4) << 32 | static_cast<uint32_t>(k.y + 4);
}

long crossKeys(Key a, Key b, Key c) {
    return static_cast<long>(b.x - a.x) * (c.y - a.y) - static_cast<long>(b.y - a.y) * (c.x - a.x);
}

class AlphaMask {
public:
    AlphaMask(SDL_Surface& surface, int threshold) : m_w(surface.w), m_h(surface.h), m_threshold(threshold) {
        m_alpha.assign(static_cast<size_t>(m_w) * static_cast<size_t>(m_h), 0);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba) return;
        SDL_LockSurface(rgba);
        const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
        for (int j = 0; j < m_h; ++j) {
            const uint8_t* row = pixels + static_cast<ptrdiff_t>(j) * rgba->pitch;
            for (int i = 0; i < m_w; ++i) m_alpha[index(i, j)] = row[4 * i + 3];
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        blur();
    }
    int alpha(int i, int j) const {
        if (i < 0 || j < 0 || i >= m_w || j >= m_h) return 0;
        return m_alpha[index(i, j)];
    }
    bool inside(int i, int j) const { return alpha(i, j) > m_threshold; }
    // Where, between the centres of two neighbouring pixels, alpha crosses the threshold (0 at the
    // first, 1 at the second): a soft edge lies where its alpha says, a hard one on the pixels' border.
    double crossing(int i1, int j1, int i2, int j2) const {
        const double a1 = alpha(i1, j1), a2 = alpha(i2, j2);
        return std::clamp((m_threshold + 0.5 - a1) / (a2 - a1), 0.0, 1.0);
    }
    int width() const { return m_w; }
    int height() const { return m_h; }

private:
    // A 3 x 3 box blur turns a hard edge's staircase into a ramp whose threshold crossing runs
    // straight, so curves need far fewer corners; a straight hard edge stays on the pixels'
    // border, a corner is rounded by a fraction of a pixel, and lines 1 px thin fade out.
    void blur() {
        std::vector<uint8_t> blurred(m_alpha.size());
        for (int j = 0; j < m_h; ++j) {
            for (int i = 0; i < m_w; ++i) {
                int sum = 0;
                for (int dj = -1; dj <= 1; ++dj) {
                    for (int di = -1; di <= 1; ++di) sum += alpha(i + di, j + dj);
                }
                blurred[index(i, j)] = static_cast<uint8_t>((sum + 4) / 9);
            }
        }
        m_alpha = std::move(blurred);
    }
    size_t index(int i, int j) const {
        return static_cast<size_t>(j) * static_cast<size_t>(m_w) + static_cast<size_t>(i);
    }
    int m_w, m_h, m_threshold;
    std::vector<uint8_t> m_alpha;
};

// Directed outline segments, each with the inside on its positive side; loops around inside
// regions come out with positive area, loops around holes with negative area.
struct Segments {
    std::unordered_map<int64_t, int64_t> next;
    std::unordered_map<int64_t, Point> position;  // px, where alpha crosses the threshold
};

Segments marchingSquares(const AlphaMask& mask) {
    Segments out;
    auto& next = out.next;
    auto centre = [](int i, int j) { return Key{2 * i + 1, 2 * j + 1}; };
    auto mid = [&](Key a, Key b) {
        const Key m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        const int64_t k = pack(m);
        if (!out.position.count(k)) {
            const int i1 = (a.x - 1) / 2, j1 = (a.y - 1) / 2, i2 = (b.x - 1) / 2, j2 = (b.y - 1) / 2;
            const double t = mask.crossing(i1, j1, i2, j2);
            out.position[k] = {(i1 + 0.5) + t * (i2 - i1), (j1 + 0.5) + t * (j2 - j1)};
        }
        return m;
    };
    auto link = [&](Key a, Key b, Key reference, bool referenceInside) {
        const long side = crossKeys(a, b, reference);
        if ((side > 0) != referenceInside) std::swap(a, b);
        next[pack(a)] = pack(b);
    };
    for (int cy = -1; cy < mask.height(); ++cy) {
        for (int cx = -1; cx < mask.width(); ++cx) {
            const Key c[4] = {centre(cx, cy), centre(cx + 1, cy), centre(cx + 1, cy + 1), centre(cx, cy + 1)};
            const bool in[4] = {mask.inside(cx, cy), mask.inside(cx + 1, cy), mask.inside(cx + 1, cy + 1),
                                mask.inside(cx, cy + 1)};
            const int count = in[0] + in[1] + in[2] + in[3];
            if (count == 0 || count == 4) continue;
            if (count == 2 && in[0] == in[2]) {
                // Diagonal pair: the inside pixels count as joined; cut off each outside corner.
                for (int k = 0; k < 4; ++k) {
                    if (in[k]) continue;
                    link(mid(c[(k + 3) % 4], c[k]), mid(c[k], c[(k + 1) % 4]), c[k], false);
                }
                continue;
            }
            Key ends[2];
            int n = 0, insideCorner = 0;
            for (int k = 0; k < 4; ++k) {
                if (in[k]) insideCorner = k;
                if (in[k] != in[(k + 1) % 4]) ends[n++] = mid(c[k], c[(k + 1) % 4]);
            }
            link(ends[0], ends[1], c[insideCorner], true);
        }
    }
    return out;
}

std::vector<std::vector<Point>> linkLoops(Segments& segments) {
    std::vector<std::vector<Point>> loops;
    auto& next = segments.next;
    while (!next.empty()) {
        std::vector<Point> loop;
        int64_t at = next.begin()->first;
        for (auto it = next.find(at); it != next.end(); it = next.find(at)) {
            loop.push_back(segments.position.at(it->first));
            at = it->second;
            next.erase(it);
        }
        if (loop.size() >= 3) loops.push_back(std::move(loop));
    }
    return loops;
}

double distanceToSegment(const Point& p, const Point& a, const Point& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0) return std::hypot(p.x - a.x, p.y - a.y);
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Douglas-Peucker over pts[first..last] (indices taken modulo the size); marks what stays.
void simplifyRun(const std::vector<Point>& pts, size_t first, size_t last, double tolerance,
                 std::vector<bool>& keep) {
    const size_t n = pts.size();
    const Point& a = pts[first % n];
    const Point& b = pts[last % n];
    double worst = 0;
    size_t worstAt = first;
    for (size_t i = first + 1; i < last; ++i) {
        const double d = distanceToSegment(pts[i % n], a, b);
        if (d > worst) {
            worst = d;
            worstAt = i;
        }
    }
    if (worst <= tolerance) return;
    keep[worstAt % n] = true;
    simplifyRun(pts, first, worstAt, tolerance, keep);
    simplifyRun(pts, worstAt, last, tolerance, keep);
}

std::vector<Point> simplifyLoop(const std::vector<Point>& pts, double tolerance) {
    const size_t n = pts.size();
    size_t far = 0;
    double farthest = -1;
    for (size_t i = 1; i < n; ++i) {
        const double d = std::hypot(pts[i].x - pts[0].x, pts[i].y - pts[0].y);
        if (d > farthest) {
            farthest = d;
            far = i;
        }
    }
    std::vector<bool> keep(n, false);
    keep[0] = keep[far] = true;
    simplifyRun(pts, 0, far, tolerance, keep);
    simplifyRun(pts, far, n, tolerance, keep);
    std::vector<Point> out;
    for (size_t i = 0; i < n; ++i) {
        if (keep[i]) out.push_back(pts[i]);
    }
    return out;
}

bool insidePolygon(const Point& p, const std::vector<Point>& poly) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point &a = poly[i], &b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

}  // namespace

Outline traceOutline(SDL_Surface& surface, int alphaThreshold) {
    Outline outline;
    outline.imageWidth = surface.w;
    outline.imageHeight = surface.h;
    const AlphaMask mask(surface, alphaThreshold);
    Segments segments = marchingSquares(mask);
    std::vector<std::vector<Point>> outers;
    for (auto& loop : linkLoops(segments)) {
        if (twiceSignedArea(loop) >= 2.0) outers.push_back(std::move(loop));  // holes and specks go
    }
    for (size_t i = 0; i < outers.size(); ++i) {
        // An island inside a filled hole is already covered by the outline around the hole.
        bool covered = false;
        for (size_t j = 0; j < outers.size() && !covered; ++j) {
            covered = j != i && insidePolygon(outers[i][0], outers[j]);
        }
        if (covered) continue;
        for (const auto& piece :
             decomposeConvex(simplifyLoop(outers[i], kSimplifyTolerancePx), kMergeTolerancePx)) {
            std::vector<Point> centred;
            for (const Point& p : piece) centred.push_back({p.x - surface.w / 2.0, p.y - surface.h / 2.0});
            std::vector<Point> cleaned;
            if (checkConvexPolygon(centred, cleaned).empty()) {
                outline.pieces.push_back(std::move(cleaned));
            } else {
                ++outline.piecesLeftOut;
            }
        }
    }
    return outline;
}

std::shared_ptr<const Outline> OutlineCache::trace(const std::string& path, int alphaThreshold) {
    const std::string key = path + '\n' + std::to_string(alphaThreshold);
    if (auto it = m_traces.find(key); it != m_traces.end()) return it->second;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        console::print("physics: cannot read outline image " + path + ": " + IMG_GetError());
        return nullptr;
    }
    auto outline = std::make_shared<Outline>(traceOutline(*surface, alphaThreshold));
    SDL_FreeSurface(surface);
    if (outline->pieces.empty()) {
        console::print("physics: outline image " + path + " has no opaque area");
        return nullptr;
    }
    if (outline->piecesLeftOut > 0) {
        console::print("physics: outline of " + path + ": " + std::to_string(outline->piecesLeftOut) +
                       " pieces too thin for the physics engine left out");
    }
    m_traces.emplace(key, outline);
    return outline;
}

}  // namespace engine::physics
