/*
 * Checks the pieces a generated level is made with: splitting at chords, the generator's curve and
 * the thinning of close points, each on short lists with known results. The whole generator then
 * runs with a repeatable draw, and only ranges are checked for its sizes.
 */
#include "levels/profile_curves.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using levels::puntos;

TEST(ChordSplit, EverySplitDropsThePointBeforeTheSplitPoint) {
    // In the first case point 3 is 500 px from the chord, more than 111, so the list splits there
    // and point 2, just before it, goes. In the second the far point is point 2, which is never
    // tried, so nothing splits. A stretch without a split keeps all its points, even on a straight
    // line.
    struct Case {
        const char* name;
        puntos in;
        double tolerance;
        puntos out;
    } cases[] = {
        {"one split", {{0, 0}, {100, 0}, {200, 500}, {300, 0}}, 111, {{0, 0}, {200, 500}, {300, 0}}},
        {"point 2 is no candidate",
         {{0, 0}, {100, 500}, {200, 0}, {300, 0}},
         111,
         {{0, 0}, {100, 500}, {200, 0}, {300, 0}}},
        {"two splits",
         {{0, 0}, {100, 0}, {200, 300}, {300, 0}, {400, 300}, {500, 0}},
         111,
         {{0, 0}, {200, 300}, {400, 300}, {500, 0}}},
        {"straight line, coarse",
         {{0, 10}, {50, 20}, {100, 30}, {150, 40}, {200, 50}},
         111,
         {{0, 10}, {50, 20}, {100, 30}, {150, 40}, {200, 50}}},
        {"straight line, fine",
         {{0, 10}, {50, 20}, {100, 30}, {150, 40}, {200, 50}},
         0.11,
         {{0, 10}, {50, 20}, {100, 30}, {150, 40}, {200, 50}}},
        {"two points", {{0, 0}, {10, 900}}, 0.11, {{0, 0}, {10, 900}}},
    };
    for (const auto& c : cases) EXPECT_EQ(levels::chordSplit(c.in, c.tolerance), c.out) << c.name;
}

TEST(GeneratorCurve, EighteenStepsNeverReachTheLastPoint) {
    std::vector<std::string> lines;
    const puntos out = levels::generatorCurve({{0, 0}, {100, 0}, {200, 0}},
                                              [&](const std::string& l) { lines.push_back(l); });
    // The same x values as the 18-step case of the spline tests; the last sample stops at 193.278,
    // short of 200.
    const std::vector<double> x{0,      15.501,  31.627,  43.75,   56.49,   69.436,  82.176, 94.299,
                                111.66, 124.143, 137.037, 149.931, 162.414, 179.467, 193.278};
    ASSERT_EQ(out.size(), x.size());
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(out[i].x, x[i], 0.0005) << i;
    EXPECT_EQ(lines, (std::vector<std::string>{"line #points 3", "spline #points 15"}));
}

TEST(ThinFromThird, KeepsTheFirstTwoAndTheLastTwo) {
    // Point 2 stays although it is only 5 px from point 1, because thinning starts at the third
    // point.
    puntos pts{{0, 0}, {5, 0}, {10, 0}, {20, 0}, {60, 0}, {70, 0}, {75, 0}};
    levels::thinFromThird(pts, 25);
    // Points 3, 4 and 6 lie within 25 px of their predecessors; 6 is m - 1 and stays.
    EXPECT_EQ(pts, (puntos{{0, 0}, {5, 0}, {60, 0}, {70, 0}, {75, 0}}));
}

TEST(GenerateProfile, StagesStayInTheirBands) {
    struct Case {
        int n;
        std::size_t firstSplitMin, firstSplitMax, finalMin, finalMax;
    } cases[] = {{1, 48, 58, 380, 470}, {20, 80, 95, 720, 810}};
    // A fixed seed makes every run the same. The state carries on through all calls, so adding or
    // reordering cases changes the draws of those that follow.
    unsigned state = 12345;
    auto draw = [&state] {
        state = state * 1103515245u + 12345u;
        // Draws lie in 1 to 20.
        return static_cast<int>((state >> 16) % 20) + 1;
    };
    for (const auto& c : cases) {
        const puntos controls = levels::controlPoints(c.n, draw);
        ASSERT_EQ(controls.size(), static_cast<std::size_t>(levels::controlCount(c.n)));
        // The last control point depends on the level number alone, whatever was drawn.
        EXPECT_DOUBLE_EQ(controls.back().x, levels::lastControlX(c.n));
        const std::size_t split = levels::chordSplit(controls, 111).size();
        EXPECT_GE(split, c.firstSplitMin) << c.n;
        EXPECT_LE(split, c.firstSplitMax) << c.n;
        // The generator draws again, so this profile does not come from the controls checked
        // above.
        const levels::perfil p = levels::generateProfile(c.n, draw, {});
        EXPECT_GE(p.x.size(), c.finalMin) << c.n;
        EXPECT_LE(p.x.size(), c.finalMax) << c.n;
        EXPECT_EQ(p.x.front(), 0);
        // The profile ends short of the last control point, by less than 30 px, in keeping with a
        // curve that never reaches its end.
        EXPECT_LT(p.x.back(), levels::lastControlX(c.n));
        EXPECT_GT(p.x.back(), levels::lastControlX(c.n) - 30);
    }
}

}  // namespace
