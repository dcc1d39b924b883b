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
    // Top to bottom; each row's centre meets the long edge (top to bottom) and one of the two short
    // ones. A pixel counts when its centre lies on the triangle, edges included: triangles that
    // share an edge then cover it together. Rounding may leave a pixel out, never put one in that
    // the rasteriser would miss by more than the tile's border.
    const SDL_FPoint* v[3] = {&a, &b, &c};
    std::sort(v, v + 3, [](const SDL_FPoint* p, const SDL_FPoint* q) { return p->y < q->y; });
    const double x0 = v[0]->x, y0 = v[0]->y, x1 = v[1]->x, y1 = v[1]->y, x2 = v[2]->x, y2 = v[2]->y;
    if (y2 <= y0) return;
    const double longSlope = (x2 - x0) / (y2 - y0);
    const double upperSlope = y1 > y0 ? (x1 - x0) / (y1 - y0) : 0, lowerSlope = y2 > y1 ? (x2 - x1) / (y2 - y1) : 0;
    const int rowFrom = std::max(area.y0, static_cast<int>(std::ceil(y0 - 0.5)));
    const int rowTo = std::min(area.y1 - 1, static_cast<int>(std::floor(y2 - 0.5)));
    for (int y = rowFrom; y <= rowTo; ++y) {
        const double yc = y + 0.5;
        const double xLong = x0 + (yc - y0) * longSlope;
        const double xShort = yc < y1 ? x0 + (yc - y0) * upperSlope : (y2 > y1 ? x1 + (yc - y1) * lowerSlope : x1);
        // A flat top or bottom: the row through it spans the whole edge.
        double xl = std::min(xLong, xShort), xr = std::max(xLong, xShort);
        if (yc == y0 && y1 == y0) xl = std::min(xl, std::min(x0, x1)), xr = std::max(xr, std::max(x0, x1));
        if (yc == y2 && y1 == y2) xl = std::min(xl, std::min(x1, x2)), xr = std::max(xr, std::max(x1, x2));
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
