#include "engine/render/alpha_coverage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {
constexpr int C = AlphaCoverage::kCellSize;
using S = AlphaCoverage::State;
}  // namespace

TEST(AlphaCoverage, JudgesRectanglesByTheCellsTheyTouch) {
    // 8 x 6 cells: the left four columns of cells clear, the next two opaque, the last two clear
    // but for one half-transparent texel in the bottom right cell.
    auto pic = Picture::blank(8 * C, 6 * C);
    for (int y = 0; y < 6 * C; ++y) {
        for (int x = 4 * C; x < 6 * C; ++x) pic->pixel(x, y)[3] = 255;
    }
    pic->pixel(8 * C - 2, 6 * C - 2)[3] = 128;
    const AlphaCoverage cov(*pic);
    struct Case {
        int x0, y0, x1, y1;
        S want;
        const char* what;
    } cases[] = {
        {0, 0, 4 * C, 6 * C, S::Clear, "the clear columns"},
        {4 * C, 0, 6 * C, 6 * C, S::Opaque, "the opaque columns"},
        {4 * C + 1, 5, 5 * C - 1, 9, S::Opaque, "inside one opaque cell"},
        {4 * C - 1, 0, 6 * C, 6 * C, S::Mixed, "one clear column more"},
        {6 * C, 0, 8 * C, 5 * C, S::Clear, "above the lone texel's cell"},
        {7 * C, 5 * C, 7 * C + 2, 5 * C + 2, S::Mixed, "the lone texel's cell, though not the texel"},
        {-10, -10, 2 * C, 2 * C, S::Clear, "clamped to the picture"},
        {5 * C, 5 * C, 5 * C, 6 * C, S::Clear, "empty"},
    };
    for (const Case& c : cases) EXPECT_EQ(cov.state(c.x0, c.y0, c.x1, c.y1), c.want) << c.what;
}

TEST(AlphaCoverage, PartsLeaveClearCellsOutAndReadATexelBeyondEach) {
    // 6 x 5 cells: opaque right of the first two columns of cells in the top two rows, half
    // opaque in the row below, clear elsewhere.
    auto pic = Picture::blank(6 * C, 5 * C);
    for (int y = 0; y < 3 * C; ++y) {
        for (int x = 2 * C; x < 6 * C; ++x) pic->pixel(x, y)[3] = y < 2 * C ? 255 : 128;
    }
    const AlphaCoverage cov(*pic);
    using Parts = std::vector<AlphaCoverage::Part>;
    const SDL_Rect whole{0, 0, 6 * C, 5 * C};
    // Cells that read a texel of another state are mixed: the clear ones beside the opaque block,
    // the block's own edge, and every row that reaches the half-opaque one.
    EXPECT_EQ(
        cov.parts(whole, true),
        (Parts{{C, 0, 3 * C, C, S::Mixed}, {3 * C, 0, 6 * C, C, S::Opaque}, {C, C, 6 * C, 4 * C, S::Mixed}}));
    // Dimmed, nothing counts as opaque: the parts merge.
    EXPECT_EQ(cov.parts(whole, false), (Parts{{C, 0, 6 * C, 4 * C, S::Mixed}}));
    // By whole rows: the clear bottom row is left out.
    EXPECT_EQ(cov.rowBands(whole, true), (Parts{{0, 0, 6 * C, 4 * C, S::Mixed}}));
    const SDL_Rect right{3 * C, 0, 3 * C, 3 * C};
    EXPECT_EQ(cov.rowBands(right, true),
              (Parts{{3 * C, 0, 6 * C, C, S::Opaque}, {3 * C, C, 6 * C, 3 * C, S::Mixed}}));
}
