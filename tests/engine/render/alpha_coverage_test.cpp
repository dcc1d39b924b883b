#include "engine/render/alpha_coverage.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AlphaCoverage, JudgesRectanglesByTheCellsTheyTouch) {
    // 64 x 48: the left 32 columns clear, the next 16 opaque, the last 16 clear but for one
    // half-transparent texel at (60, 40).
    auto pic = Picture::blank(64, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 32; x < 48; ++x) pic->pixel(x, y)[3] = 255;
    }
    pic->pixel(60, 40)[3] = 128;
    const AlphaCoverage cov(*pic);
    using S = AlphaCoverage::State;
    struct Case {
        int x0, y0, x1, y1;
        S want;
        const char* what;
    } cases[] = {
        {0, 0, 32, 48, S::Clear, "the clear columns"},
        {32, 0, 48, 48, S::Opaque, "the opaque columns"},
        {33, 5, 40, 9, S::Opaque, "inside one opaque cell"},
        {31, 0, 48, 48, S::Mixed, "one clear column more"},
        {48, 0, 64, 32, S::Clear, "above the lone texel's cell"},
        {50, 33, 52, 35, S::Mixed, "the lone texel's cell, though not the texel"},
        {-10, -10, 20, 20, S::Clear, "clamped to the picture"},
        {40, 40, 40, 44, S::Clear, "empty"},
    };
    for (const Case& c : cases) EXPECT_EQ(cov.state(c.x0, c.y0, c.x1, c.y1), c.want) << c.what;
}
