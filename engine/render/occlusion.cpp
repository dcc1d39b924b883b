#include "engine/render/occlusion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr std::uint64_t kAll = ~std::uint64_t{0};

// The bits x0..x1 (inclusive) of a word-aligned row, all within one 64-bit word or spread over several.
template <class WordOp>
void forSpan(int x0, int x1, WordOp op) {
    const int w0 = x0 >> 6, w1 = x1 >> 6;
    for (int w = w0; w <= w1; ++w) {
        const int lo = w == w0 ? (x0 & 63) : 0, hi = w == w1 ? (x1 & 63) : 63;
        const std::uint64_t mask = (hi == 63 ? kAll : ((std::uint64_t{1} << (hi + 1)) - 1)) & (kAll << lo);
        if (!op(w, mask)) return;
    }
}
}  // namespace

void Occlusion::reset(int width, int height) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_words = (m_width + 63) / 64;
    m_bits.assign(static_cast<size_t>(m_words) * static_cast<size_t>(m_height), 0);
    m_cols = (m_width + kTileSize - 1) / kTileSize;
    m_rows = (m_height + kTileSize - 1) / kTileSize;
    m_hidden.assign(static_cast<size_t>(m_cols) * static_cast<size_t>(m_rows), 0);
    m_anyHidden = false;
}

void Occlusion::cover(const SDL_FPoint* const* corners, int n, const PixelRect& clip) {
    const PixelRect area = clip.intersect({0, 0, m_width, m_height});
    if (area.empty() || n < 3 || n > kMaxCorners) return;
    // Each edge is evaluated from its upper end whichever polygon it belongs to, so polygons that
    // share an edge find the same crossings. A pixel counts when its centre lies on the polygon,
    // edges included: polygons that share an edge then cover it together. Rounding may leave a
    // pixel out, never put one in that the rasteriser would miss by more than a tile's border.
    struct Edge {
        double x0, y0, y1, slope;
    };
    Edge edges[kMaxCorners];
    int m = 0;
    double minY = corners[0]->y, maxY = corners[0]->y;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint* p = corners[i];
        const SDL_FPoint* q = corners[(i + 1) % n];
        minY = std::min(minY, static_cast<double>(p->y)), maxY = std::max(maxY, static_cast<double>(p->y));
        if (q->y < p->y || (q->y == p->y && q->x < p->x)) std::swap(p, q);
        // A flat edge adds nothing that its neighbours do not reach.
        if (q->y == p->y) continue;
        edges[m++] = {p->x, p->y, q->y,
                      (static_cast<double>(q->x) - p->x) / (static_cast<double>(q->y) - p->y)};
    }
    // Clamped before the cast: a polygon may reach far beyond the output.
    auto firstAt = [](double v, int lo) {
        return static_cast<int>(std::max(std::ceil(v - 0.5), static_cast<double>(lo)));
    };
    auto lastAt = [](double v, int hi) {
        return static_cast<int>(std::min(std::floor(v - 0.5), static_cast<double>(hi)));
    };
    const int rowFrom = firstAt(minY, area.y0), rowTo = lastAt(maxY, area.y1 - 1);
    for (int y = rowFrom; y <= rowTo; ++y) {
        const double yc = y + 0.5;
        double xl = 1e300, xr = -1e300;
        for (int e = 0; e < m; ++e) {
            if (yc < edges[e].y0 || yc > edges[e].y1) continue;
            const double x = edges[e].x0 + (yc - edges[e].y0) * edges[e].slope;
            xl = std::min(xl, x), xr = std::max(xr, x);
        }
        if (xr < xl) continue;
        const int px0 = firstAt(xl, area.x0), px1 = lastAt(xr, area.x1 - 1);
        if (px1 < px0) continue;
        std::uint64_t* row = &m_bits[static_cast<size_t>(y) * static_cast<size_t>(m_words)];
        forSpan(px0, px1, [row](int w, std::uint64_t mask) {
            row[w] |= mask;
            return true;
        });
    }
}

bool Occlusion::covered(int x0, int y0, int x1, int y1) const {
    for (int y = y0; y < y1; ++y) {
        const std::uint64_t* row = &m_bits[static_cast<size_t>(y) * static_cast<size_t>(m_words)];
        bool all = true;
        forSpan(x0, x1 - 1, [row, &all](int w, std::uint64_t mask) { return all = (row[w] & mask) == mask; });
        if (!all) return false;
    }
    return true;
}

void Occlusion::refreshTiles(const PixelRect& area) {
    const PixelRect tiles = tilesOf({area.x0 - 1, area.y0 - 1, area.x1 + 1, area.y1 + 1});
    for (int ty = tiles.y0; ty < tiles.y1; ++ty) {
        for (int tx = tiles.x0; tx < tiles.x1; ++tx) {
            if (hidden(tx, ty)) continue;
            // Beyond the output there is nothing to show, so the border ends there.
            const PixelRect box = PixelRect{tx * kTileSize - 1, ty * kTileSize - 1, (tx + 1) * kTileSize + 1,
                                            (ty + 1) * kTileSize + 1}
                                      .intersect({0, 0, m_width, m_height});
            if (!covered(box.x0, box.y0, box.x1, box.y1)) continue;
            m_hidden[static_cast<size_t>(ty * m_cols + tx)] = 1;
            m_anyHidden = true;
        }
    }
}

PixelRect Occlusion::tilesOf(const PixelRect& p) const {
    const PixelRect r{std::max(0, p.x0) / kTileSize, std::max(0, p.y0) / kTileSize,
                      (std::min(p.x1, m_width) + kTileSize - 1) / kTileSize,
                      (std::min(p.y1, m_height) + kTileSize - 1) / kTileSize};
    return r.empty() ? PixelRect{} : r;
}

int Occlusion::hiddenTiles(const PixelRect& tiles) const {
    int n = 0;
    for (int ty = tiles.y0; ty < tiles.y1; ++ty)
        for (int tx = tiles.x0; tx < tiles.x1; ++tx) n += hidden(tx, ty);
    return n;
}

void Occlusion::visibleRects(const PixelRect& tiles, const PixelRect& clip,
                             std::vector<PixelRect>& out) const {
    // Runs of visible tiles down each column (or along each row), merged with the same run of the
    // column (row) before: the fewer rectangles of the two ways wins.
    auto merge = [&](bool columns, std::vector<PixelRect>& rects) {
        rects.clear();
        m_open.clear();
        const int outer0 = columns ? tiles.x0 : tiles.y0, outer1 = columns ? tiles.x1 : tiles.y1;
        const int inner0 = columns ? tiles.y0 : tiles.x0, inner1 = columns ? tiles.y1 : tiles.x1;
        for (int o = outer0; o < outer1; ++o) {
            m_stillOpen.clear();
            for (int i = inner0; i < inner1;) {
                auto visible = [&](int k) { return columns ? !hidden(o, k) : !hidden(k, o); };
                if (!visible(i)) {
                    ++i;
                    continue;
                }
                int end = i + 1;
                while (end < inner1 && visible(end)) ++end;
                // Rectangles here are (outer0, inner0, outer1, inner1) in tiles.
                auto same = std::find_if(m_open.begin(), m_open.end(),
                                         [&](const PixelRect& r) { return r.y0 == i && r.y1 == end; });
                if (same != m_open.end()) {
                    m_stillOpen.push_back({same->x0, i, o + 1, end});
                    m_open.erase(same);
                } else {
                    m_stillOpen.push_back({o, i, o + 1, end});
                }
                i = end;
            }
            rects.insert(rects.end(), m_open.begin(), m_open.end());
            m_open.swap(m_stillOpen);
        }
        rects.insert(rects.end(), m_open.begin(), m_open.end());
        for (PixelRect& r : rects) {
            const PixelRect t = columns ? r : PixelRect{r.y0, r.x0, r.y1, r.x1};
            r = PixelRect{t.x0 * kTileSize, t.y0 * kTileSize, t.x1 * kTileSize, t.y1 * kTileSize}.intersect(
                clip);
        }
        rects.erase(std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.empty(); }),
                    rects.end());
    };
    std::vector<PixelRect> byRows;
    merge(true, out);
    merge(false, byRows);
    if (byRows.size() < out.size()) out.swap(byRows);
    // Each rectangle is a draw call of its own, which costs about as much as shading a couple of
    // thousand pixels: two close rectangles go as one where their box adds fewer hidden ones.
    while (out.size() > 1 && out.size() <= kMaxMerged) {
        size_t bestI = 0, bestJ = 0;
        long long best = kMergeSlackPixels + 1;
        for (size_t i = 0; i < out.size(); ++i) {
            for (size_t j = i + 1; j < out.size(); ++j) {
                const PixelRect& a = out[i];
                const PixelRect& b = out[j];
                const PixelRect box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                                    std::max(a.y1, b.y1)};
                const long long extra = box.area() - a.area() - b.area();
                if (extra >= best) continue;
                bool meets = false;
                for (size_t k = 0; k < out.size() && !meets; ++k)
                    meets = k != i && k != j && !box.intersect(out[k]).empty();
                if (meets) continue;
                best = extra, bestI = i, bestJ = j;
            }
        }
        if (best > kMergeSlackPixels) break;
        const PixelRect& b = out[bestJ];
        PixelRect& a = out[bestI];
        a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

}  // namespace engine
