/*
 * Each cell of a picture is reduced to two facts, wholly clear or wholly opaque, and these are
 * summed into two tables, so that a rectangle of any size is judged from four entries of each. The
 * constructor fills the tables and later calls only read them. Both ways of cutting up a source
 * rectangle ask partState about the pieces between cell edges, join equal neighbours and keep the
 * result in a cache that the const methods write to.
 */
#include "engine/render/alpha_coverage.h"

#include <algorithm>
#include <cstdint>

namespace engine {

// Sizes round up, so a picture 10 texels wide has 3 columns, the last covering only 2 texels. The
// columns and rows are computed from the members declared before them, so that declaration order
// matters.
AlphaCoverage::AlphaCoverage(const Picture& picture)
    : m_width(picture.width()),
      m_height(picture.height()),
      m_cols((m_width + kCellSize - 1) / kCellSize),
      m_rows((m_height + kCellSize - 1) / kCellSize) {
    // Lowest and highest alpha per cell, row by row for the memory's sake.
    std::vector<std::uint8_t> lo(static_cast<size_t>(m_cols * m_rows), 255), hi(lo.size(), 0);
    for (int y = 0; y < m_height; ++y) {
        // The pointer starts at the fourth byte of the row's first texel, its alpha, and runs on
        // through all cells of the row without being reset.
        const std::uint8_t* p = picture.pixel(0, y) + 3;
        const size_t rowBase = static_cast<size_t>((y / kCellSize) * m_cols);
        for (int cx = 0; cx < m_cols; ++cx) {
            const int end = std::min(m_width, (cx + 1) * kCellSize);
            std::uint8_t l = lo[rowBase + cx], h = hi[rowBase + cx];
            for (int x = cx * kCellSize; x < end; ++x, p += 4) {
                l = std::min(l, *p);
                h = std::max(h, *p);
            }
            lo[rowBase + cx] = l;
            hi[rowBase + cx] = h;
        }
    }
    // The extra first row and column stay zero, so the sums below need no special case at the top
    // and left edges.
    m_clearSums.assign(static_cast<size_t>((m_cols + 1) * (m_rows + 1)), 0);
    m_opaqueSums = m_clearSums;
    for (int cy = 0; cy < m_rows; ++cy) {
        for (int cx = 0; cx < m_cols; ++cx) {
            const size_t cell = static_cast<size_t>(cy * m_cols + cx);
            const size_t at = static_cast<size_t>((cy + 1) * (m_cols + 1) + cx + 1);
            const size_t up = at - static_cast<size_t>(m_cols + 1), left = at - 1, upLeft = up - 1;
            // The areas above and to the left both contain the one up and left, so it is taken off
            // once.
            m_clearSums[at] = (hi[cell] == 0) + m_clearSums[up] + m_clearSums[left] - m_clearSums[upLeft];
            m_opaqueSums[at] =
                (lo[cell] == 255) + m_opaqueSums[up] + m_opaqueSums[left] - m_opaqueSums[upLeft];
        }
    }
}

AlphaCoverage::State AlphaCoverage::state(int x0, int y0, int x1, int y1) const {
    // Texels outside the picture have no say, so a query that reaches past an edge is judged by
    // the texels inside alone.
    x0 = std::clamp(x0, 0, m_width), x1 = std::clamp(x1, 0, m_width);
    y0 = std::clamp(y0, 0, m_height), y1 = std::clamp(y1, 0, m_height);
    if (x1 <= x0 || y1 <= y0) return State::Clear;
    const int cx0 = x0 / kCellSize, cy0 = y0 / kCellSize;
    // The end rounds up to take in every touched cell: x from 3 to 5 gives cells 0 to 2,
    // exclusive, although it covers only two texels.
    const int cx1 = (x1 + kCellSize - 1) / kCellSize, cy1 = (y1 + kCellSize - 1) / kCellSize;
    const int cells = (cx1 - cx0) * (cy1 - cy0);
    auto in = [&](const std::vector<int>& sums) {
        return count(sums, cx1, cy1) - count(sums, cx0, cy1) - count(sums, cx1, cy0) + count(sums, cx0, cy0);
    };
    // There is at least one cell here, and a cell cannot be both clear and opaque, so at most one
    // of these tests succeeds.
    if (in(m_clearSums) == cells) return State::Clear;
    if (in(m_opaqueSums) == cells) return State::Opaque;
    return State::Mixed;
}

AlphaCoverage::State AlphaCoverage::partState(int x0, int y0, int x1, int y1, bool opaqueShows) const {
    const State st = state(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
    // Opaque texels that are dimmed still need blending, so they are passed on as Mixed. Clear
    // ones stay clear either way.
    return st == State::Opaque && !opaqueShows ? State::Mixed : st;
}

namespace {
// The texel lines of a span: its ends and the cell edges between them.
std::vector<int> cellLines(int from, int length) {
    // From 3 with length 7 the lines are 3, 4, 8 and 10. A start on a cell edge is not repeated,
    // because the first inner line is always the next edge.
    std::vector<int> lines{from};
    constexpr int c = AlphaCoverage::kCellSize;
    for (int v = (from / c + 1) * c; v < from + length; v += c) lines.push_back(v);
    lines.push_back(from + length);
    return lines;
}
}  // namespace

const std::vector<AlphaCoverage::Part>& AlphaCoverage::parts(const SDL_Rect& source, bool opaqueShows) const {
    // The last key field keeps these results apart from those of rowBands. Map nodes do not move,
    // so returned references stay valid as other rectangles are added.
    auto [it, fresh] = m_parts.try_emplace({source.x, source.y, source.w, source.h, opaqueShows, false});
    if (!fresh) return it->second;
    std::vector<Part>& parts = it->second;
    const std::vector<int> gx = cellLines(source.x, source.w), gy = cellLines(source.y, source.h);
    const size_t cols = gx.size() - 1, rows = gy.size() - 1;
    // Rectangles in open end at the bottom of the previous row and may still grow; stillOpen
    // collects those that reach the bottom of the current one.
    std::vector<Part> open, stillOpen;
    for (size_t j = 0; j < rows; ++j) {
        stillOpen.clear();
        for (size_t i = 0; i < cols;) {
            const State st = partState(gx[i], gy[j], gx[i + 1], gy[j + 1], opaqueShows);
            size_t end = i + 1;
            while (end < cols && partState(gx[end], gy[j], gx[end + 1], gy[j + 1], opaqueShows) == st) ++end;
            if (st != State::Clear) {
                // Only a run with the same two ends and the same state continues a rectangle. A
                // run that gets wider or narrower starts a new one, so parts never overlap.
                auto above = std::find_if(open.begin(), open.end(), [&](const Part& p) {
                    return p.x0 == gx[i] && p.x1 == gx[end] && p.state == st;
                });
                if (above != open.end()) {
                    stillOpen.push_back({gx[i], above->y0, gx[end], gy[j + 1], st});
                    open.erase(above);
                } else {
                    stillOpen.push_back({gx[i], gy[j], gx[end], gy[j + 1], st});
                }
            }
            i = end;
        }
        // Continued rectangles were erased from open, so what remains there has found no successor
        // and is finished.
        parts.insert(parts.end(), open.begin(), open.end());
        open.swap(stillOpen);
    }
    parts.insert(parts.end(), open.begin(), open.end());
    return parts;
}

const std::vector<AlphaCoverage::Part>& AlphaCoverage::rowBands(const SDL_Rect& source,
                                                                bool opaqueShows) const {
    auto [it, fresh] = m_parts.try_emplace({source.x, source.y, source.w, source.h, opaqueShows, true});
    if (!fresh) return it->second;
    std::vector<Part>& bands = it->second;
    const std::vector<int> gy = cellLines(source.y, source.h);
    State last = State::Clear;
    for (size_t j = 0; j + 1 < gy.size(); ++j) {
        const State st = partState(source.x, gy[j], source.x + source.w, gy[j + 1], opaqueShows);
        // Since last starts as Clear and returns to it at a clear strip, equality here means that
        // the previous strip made or extended the last band. One mixed cell makes its whole strip
        // Mixed.
        if (st != State::Clear && st == last) {
            bands.back().y1 = gy[j + 1];
        } else if (st != State::Clear) {
            bands.push_back({source.x, gy[j], source.x + source.w, gy[j + 1], st});
        }
        last = st;
    }
    return bands;
}

}  // namespace engine
