#pragma once
/// Where a picture is fully transparent, fully opaque or in between, by square cells of texels.
/// Large images use it to leave out what draws nothing and to draw their opaque parts without
/// blending: the rasteriser then drops whatever such a part hides, and blends less.

#include "engine/render/picture.h"

#include <vector>

namespace engine {

class AlphaCoverage {
public:
    enum class State { Clear, Opaque, Mixed };

    /// Texels on a side of a cell.
    static constexpr int kCellSize = 16;

    explicit AlphaCoverage(const Picture& picture);

    /// The state of every texel in x0 <= x < x1, y0 <= y < y1 (clamped to the picture), judged
    /// by whole cells: a rectangle that touches a mixed cell, or both clear and opaque ones, is
    /// Mixed. An empty rectangle is Clear.
    State state(int x0, int y0, int x1, int y1) const;

private:
    // Counts of clear and of opaque cells in the cells above and left of (cx, cy), exclusive.
    int count(const std::vector<int>& sums, int cx, int cy) const { return sums[static_cast<size_t>(cy * (m_cols + 1) + cx)]; }

    int m_width, m_height, m_cols, m_rows;
    std::vector<int> m_clearSums, m_opaqueSums;
};

}  // namespace engine
