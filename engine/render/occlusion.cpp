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

void Occlusion::cover(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, const PixelRect& clip) {
    const PixelRect area = clip.intersect({0, 0, m_width, m_height});
    if (area.empty()) return;
    // Each edge is always evaluated from the same end, so two triangles that share it find the
    // same crossings and leave no pixel between them.
    struct Edge {
        double x0, y0, x1, y1;
    };
    auto edge = [](const SDL_FPoint& p, const SDL_FPoint& q) {
        const bool swap = q.y < p.y || (q.y == p.y && q.x < p.x);
        const SDL_FPoint& s = swap ? q : p;
        const SDL_FPoint& e = swap ? p : q;
        return Edge{s.x, s.y, e.x, e.y};
    };
    const Edge edges[3] = {edge(a, b), edge(b, c), edge(c, a)};
    const double minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    const int y0 = std::max(area.y0, static_cast<int>(std::ceil(minY - 0.5)));
    const int y1 = std::min(area.y1 - 1, static_cast<int>(std::floor(maxY - 0.5)));
    for (int y = y0; y <= y1; ++y) {
        const double yc = y + 0.5;
        double xl = 1e300, xr = -1e300;
        for (const Edge& e : edges) {
            if (yc < e.y0 || yc > e.y1) continue;
            if (e.y0 == e.y1) {
                xl = std::min(xl, e.x0), xr = std::max(xr, e.x1);
                continue;
            }
            const double x = e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
            xl = std::min(xl, x), xr = std::max(xr, x);
        }
        const int px0 = std::max(area.x0, static_cast<int>(std::ceil(xl - 0.5)));
        const int px1 = std::min(area.x1 - 1, static_cast<int>(std::floor(xr - 0.5)));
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

void Occlusion::visibleRects(const PixelRect& tiles, const PixelRect& clip, std::vector<PixelRect>& out) const {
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
            r = PixelRect{t.x0 * kTileSize, t.y0 * kTileSize, t.x1 * kTileSize, t.y1 * kTileSize}.intersect(clip);
        }
        rects.erase(std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.empty(); }),
                    rects.end());
    };
    std::vector<PixelRect> byRows;
    merge(true, out);
    merge(false, byRows);
    if (byRows.size() < out.size()) out.swap(byRows);
}

}  // namespace engine
