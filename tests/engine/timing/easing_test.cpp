/*
 * Compares engine::ease with values worked out by hand for each curve, then checks that the curves
 * without overshoot rise at each step.
 */
#include "engine/timing/easing.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Easing;

TEST(Easing, PennerCurvesAtKeyPoints) {
    struct Case {
        Easing easing;
        double p;
        double expected;
    };
    // InExpo follows 2^(10(p - 1)), so p = 0.5 gives 2^-5 = 0.03125. At p = 0 that formula would
    // give 2^-10, so the expected 0 means the end is pinned. OutExpo mirrors it, and InOutExpo
    // joins half-size copies of both.
    const Case cases[] = {
        {Easing::Linear, 0.25, 0.25},
        {Easing::Linear, 1, 1},
        {Easing::InExpo, 0, 0},
        {Easing::InExpo, 0.25, std::pow(2.0, -7.5)},
        {Easing::InExpo, 0.5, 0.03125},
        {Easing::InExpo, 1, 1},
        {Easing::OutExpo, 0, 0},
        {Easing::OutExpo, 0.5, 0.96875},
        {Easing::OutExpo, 0.9, 1 - std::pow(2.0, -9)},
        {Easing::OutExpo, 1, 1},
        {Easing::InOutExpo, 0, 0},
        {Easing::InOutExpo, 0.25, 0.015625},
        {Easing::InOutExpo, 0.5, 0.5},
        {Easing::InOutExpo, 0.75, 0.984375},
        {Easing::InOutExpo, 1, 1},
        // Period 0.3: the curve crosses the target at p = 0.075, peaks a quarter period later and
        // dips below it half a period after that.
        {Easing::OutElastic, 0, 0},
        {Easing::OutElastic, 0.075, 1},
        {Easing::OutElastic, 0.15, 1 + std::pow(2.0, -1.5)},
        {Easing::OutElastic, 0.3, 1 - 0.125},
        {Easing::OutElastic, 0.5, 1 + 0.03125 * 0.5},
        {Easing::OutElastic, 1, 1},
        {Easing::ContinuousLoop, 0, 0},
        {Easing::ContinuousLoop, 0.25, 0.5},
        {Easing::ContinuousLoop, 0.5, 1},
        {Easing::ContinuousLoop, 0.75, 0.5},
        {Easing::ContinuousLoop, 1, 0},
    };
    for (const Case& c : cases) {
        // The tolerance allows for rounding in the power and sine functions.
        EXPECT_NEAR(engine::ease(c.easing, c.p), c.expected, 1e-12)
            << "easing " << static_cast<int>(c.easing) << " at " << c.p;
    }
}

TEST(Easing, MonotoneCurvesStayMonotone) {
    // OutElastic and ContinuousLoop are left out because they turn back on the way. The comparison
    // is strict, so a flat stretch fails too.
    for (Easing e : {Easing::Linear, Easing::InExpo, Easing::OutExpo, Easing::InOutExpo}) {
        double last = engine::ease(e, 0);
        for (int i = 1; i <= 100; ++i) {
            const double v = engine::ease(e, i / 100.0);
            EXPECT_GT(v, last) << static_cast<int>(e) << " at " << i;
            last = v;
        }
    }
}
