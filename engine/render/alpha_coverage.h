#pragma once
/// Where a picture is fully transparent, fully opaque or in between, by square cells of texels.
/// Large images use it to leave out what draws nothing and to draw their opaque parts without
/// blending: the rasteriser then drops whatever such a part hides, and blends less.

#include "engine/render/picture.h"

#include <SDL_rect.h>

#include <map>
#include <tuple>
#include <vector>

namespace engine {

class AlphaCoverage {
public:
    enum class State { Clear, Opaque, Mixed };

    /// Texels on a side of a cell.
    static constexpr int kCellSize = 4;

    explicit AlphaCoverage(const Picture& picture);

    /// The state of every texel in x0 <= x < x1, y0 <= y < y1 (clamped to the picture), judged
    /// by whole cells: a rectangle that touches a mixed cell, or both clear and opaque ones, is
    /// Mixed. An empty rectangle is Clear.
    State state(int x0, int y0, int x1, int y1) const;

    /// A rectangle of texels, x0 <= x < x1, y0 <= y < y1, all of one state.
    struct Part {
        int x0, y0, x1, y1;
        State state;
        bool operator==(const Part&) const = default;
    };
    /// The rectangle `source` of the picture in parts, clear ones left out: its cells, each judged
    /// with a texel more on every side (linear filtering reads that far), merged while equal along
    /// rows and then down. Opaque counts only when `opaqueShows` (nothing dims the picture).
    /// Worked out once for each rectangle and kept.
    const std::vector<Part>& parts(const SDL_Rect& source, bool opaqueShows) const;
    /// The same by bands of whole rows of the rectangle, top to bottom.
    const std::vector<Part>& rowBands(const SDL_Rect& source, bool opaqueShows) const;

private:
    // Counts of clear and of opaque cells in the cells above and left of (cx, cy), exclusive.
    int count(const std::vector<int>& sums, int cx, int cy) const {
        return sums[static_cast<size_t>(cy * (m_cols + 1) + cx)];
    }

    State partState(int x0, int y0, int x1, int y1, bool opaqueShows) const;

    int m_width, m_height, m_cols, m_rows;
    std::vector<int> m_clearSums, m_opaqueSums;
    // Kept parts by source rectangle, opaqueShows and whether by rows.
    mutable std::map<std::tuple<int, int, int, int, bool, bool>, std::vector<Part>> m_parts;
};

}  // namespace engine
