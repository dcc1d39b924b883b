#include "tools/leveldesign/crossing_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using leveldesign::CrossingFault;
using levels::perfil;

// Ground from x 0 in 40 px steps at `height`, the last `kickerPx` of it rising at kickerDeg to
// the near rim at x 1200 (heights that code nothing); then the run (its code at each gap given), the far rim
// at farRim and 800 px of level ground after it.
perfil course(double height, double kickerDeg, double kickerPx, double code, std::vector<double> gaps,
              double farRim) {
    perfil p;
    const double rimX = 1200, k = std::tan(kickerDeg * std::numbers::pi / 180);
    for (double x = 0; x <= rimX; x += 40) {
        p.x.push_back(x);
        p.y.push_back(height + k * std::min(rimX - x, kickerPx));
    }
    double x = rimX;
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        x += gaps[i];
        p.x.push_back(x);
        p.y.push_back(i + 1 < gaps.size() ? code : farRim);
    }
    for (double end = x + 800; x < end;) {
        x += 40;
        p.x.push_back(x);
        p.y.push_back(farRim);
    }
    return p;
}

TEST(CrossingCheck, FollowsACarOverTheRun) {
    struct Case {
        std::string what;
        perfil ground;
        double speedPxS;
        CrossingFault expected;
    };
    const std::vector<Case> cases{
        // Spikes in a pit 124 px deep, 73 px across: a car at speed flies over from a level run-up
        // to a far rim a little lower...
        {"spikes, level run-up", course(426, 0, 0, 550, {40, 73, 40}, 446), 500, CrossingFault::None},
        // ...but falls short of one as high as the near rim and meets the wall under it.
        {"spikes, far rim as high", course(426, 0, 0, 550, {40, 73, 40}, 426), 500,
         CrossingFault::StrikesWall},
        // The same pit at walking pace: the car drops onto the spikes.
        {"spikes, slow", course(426, 0, 0, 550, {40, 73, 40}, 430), 60, CrossingFault::TouchesDanger},
        // Five spikes side by side: too wide to fly over from level ground.
        {"five spikes, level run-up", course(426, 0, 0, 550, {40, 73, 73, 73, 73, 73, 40}, 446), 500,
         CrossingFault::TouchesDanger},
        // A saw in a dip 60 px deep pokes above the line a car flies from a level rim...
        {"saw, level run-up", course(441, 0, 0, 500, {40, 75, 75, 40}, 441), 500,
         CrossingFault::TouchesDanger},
        // ...and a kicker before the rim throws the car over it.
        {"saw, kicker", course(441, 20, 150, 500, {40, 75, 75, 40}, 451), 500, CrossingFault::None},
        // A pit of bones 152 px deep with a far wall of 75 degrees: a slow car that drops in stays in.
        {"bone pit, slow", course(408, 0, 0, 560, {40, 85, 40}, 408), 60, CrossingFault::Trapped},
        // A bridge carries the car across whatever lies under it.
        {"bridge, slow", course(410, 0, 0, 700, {40, 200, 40}, 410), 60, CrossingFault::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto runs = leveldesign::codeRuns(c.ground.y);
        ASSERT_EQ(runs.size(), 1u);
        const auto fault = leveldesign::checkCrossing(c.ground.x, c.ground.y, runs[0], c.speedPxS);
        EXPECT_EQ(fault, c.expected) << leveldesign::crossingFaultName(fault);
    }
}

}  // namespace
