/*
 * Checks the curve sampling, the removal of points that stand too close, and the conversions
 * between point lists and profiles. Flat lists are used where only x matters, since their expected
 * samples can be written down as plain numbers. The functions report progress through a line sink,
 * so the tests collect those lines and compare them as well.
 */
#include "levels/spline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using levels::puntos;

// Collects reported lines. The sink holds a pointer to this object, so the object must stay in
// place for as long as the sink is used.
struct Console {
    std::vector<std::string> lines;
    levels::LineSink sink() {
        return [this](const std::string& l) { lines.push_back(l); };
    }
};

puntos along(const std::vector<double>& xs, double y) {
    puntos p;
    for (double x : xs) p.push_back({x, y});
    return p;
}

std::vector<double> xsOf(const puntos& p) {
    std::vector<double> xs;
    for (const auto& q : p) xs.push_back(q.x);
    return xs;
}

// Two points give no curve to sample: the step count has no effect and no spline line is reported.
TEST(Smooth, TwoPointsComeBackUnchangedWithOneLine) {
    Console c;
    const puntos in{{0, 300}, {50, 310}};
    EXPECT_EQ(levels::smooth(in, 32, c.sink()), in);
    EXPECT_EQ(c.lines, std::vector<std::string>{"line #points 2"});
}

TEST(Smooth, SamplesOfFlatCurveFollowTheSpacingRule) {
    // At both step counts each sample kept lies more than 12 px beyond the one before, which is
    // why the expected x values are uneven.
    struct Case {
        int steps;
        double y;
        std::vector<double> x;
    } cases[] = {
        // The first segment starts slowly (P0 = P1); point 3 lies within 12 px of the last sample kept.
        {32,
         300,
         {0, 12.561, 26.973, 40.26, 54.475, 69.032, 83.345, 96.828, 109.773, 123.744, 138.252, 152.711,
          166.536, 179.14, 192.285}},
        // With 18 steps t never reaches 1, so x 200 is not sampled at all.
        {18,
         0,
         {0, 15.501, 31.627, 43.75, 56.49, 69.436, 82.176, 94.299, 111.66, 124.143, 137.037, 149.931, 162.414,
          179.467, 193.278}},
    };
    for (const auto& c : cases) {
        Console con;
        const puntos out = levels::smooth(along({0, 100, 200}, c.y), c.steps, con.sink());
        ASSERT_EQ(out.size(), c.x.size()) << c.steps;
        for (std::size_t i = 0; i < out.size(); ++i) {
            // The table has three decimals, so half of the last one is allowed.
            EXPECT_NEAR(out[i].x, c.x[i], 0.0005) << c.steps << " sample " << i + 1;
            EXPECT_NEAR(out[i].y, c.y, 1e-9);
        }
        EXPECT_EQ(con.lines, (std::vector<std::string>{"line #points 3", "spline #points 15"}));
    }
}

TEST(Smooth, OutputRisesByMoreThanTwelveWhateverTheInput) {
    // Backward and clustered points: the curve loops, but the kept samples still rise.
    const puntos in{{0, 400},   {5, 200},   {300, 500}, {250, 300},
                    {260, 600}, {800, 350}, {790, 420}, {1200, 380}};
    // An empty sink is accepted and the lines are simply not reported.
    const puntos out = levels::smooth(in, 32, {});
    // Stops here if fewer than two points remain, as the loop below would then check nothing.
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out.front(), in.front());
    for (std::size_t i = 1; i < out.size(); ++i) EXPECT_GT(out[i].x - out[i - 1].x, 12) << i;
}

TEST(Smooth, ThirtyTwoStepsEndAtOrJustBeforeTheLastPoint) {
    const puntos in{{0, 500}, {90, 450}, {200, 520}, {330, 480}, {400, 470}};
    const puntos out = levels::smooth(in, 32, {});
    // The last point is either kept or dropped for lying within 12 px of the last sample, so the
    // end falls between 388 and 400.
    EXPECT_LE(out.back().x, 400);
    EXPECT_GE(out.back().x, 400 - 12);
}

TEST(Revisapuntos, MarksBeforeItRemoves) {
    // Gaps are measured in the list as it came. In the first case point 3 at x 50 goes because it
    // is 20 px from point 2, although point 2 goes too; removing at once would leave it 50 px from
    // point 1, a gap that is wide enough elsewhere.
    struct Case {
        std::vector<double> in;
        std::vector<double> out;
    } cases[] = {
        // Points 2, 3 and 5 are marked; point 6 is n - 1 and never marked.
        {{0, 30, 50, 100, 120, 130, 200}, {0, 100, 130, 200}},
        {{0, 1, 2, 3}, {0, 2, 3}},
        {{0, 1, 2}, {0, 1, 2}},
        {{0, 50, 40, 100, 150}, {0, 50, 100, 150}},  // a gap of 0 or less always goes
        {{}, {}},
    };
    for (const auto& c : cases) {
        Console con;
        puntos pts = along(c.in, 400);
        // The list is changed in place, and the returned reference is that same list.
        puntos& back = levels::revisapuntos(pts, 42, con.sink());
        EXPECT_EQ(&back, &pts);
        EXPECT_EQ(xsOf(pts), c.out);
        // The one line reported is the second argument as text, even for an empty list.
        EXPECT_EQ(con.lines, std::vector<std::string>{"42"});
    }
}

TEST(Conversions, RoundTripAndEmptyLists) {
    EXPECT_TRUE(levels::Topoints({}, {}).empty());
    const levels::perfil none = levels::ToCoords({});
    EXPECT_TRUE(none.x.empty() && none.y.empty());

    // The 510.5 must survive both ways: converting does not round.
    const levels::perfil p{{0, 40, 96}, {500, 510.5, 498}};
    const puntos pts = levels::Topoints(p.x, p.y);
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[1], (levels::Punto{40, 510.5}));
    EXPECT_EQ(levels::ToCoords(pts), p);
}

}  // namespace
