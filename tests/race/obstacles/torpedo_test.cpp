// The torpedoes: their shots spaced by the race's torpedo count.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "obstacle_bench.h"
#include "race/obstacles/torpedo.h"

using namespace race;
using race::testing::ObstacleBench;
using race::testing::RaceHarness;

namespace {

// One frame at 30 frames a second, the slack for events that can only be seen at the next step.
constexpr double kFrameMs = 1000.0 / 30;

// The moments (ms after the build) at which each torpedo's balls jump, over `frames` frames.
std::vector<std::vector<double>> jumpTimes(ObstacleBench& b,
                                           const std::vector<std::shared_ptr<engine::Group>>& torpedoes,
                                           double t0, int frames) {
    std::vector<std::vector<double>> jumps(torpedoes.size());
    // Remembers whether each torpedo had a flying ball in the previous frame, so that a flight
    // lasting many frames is noted once.
    std::vector<bool> flying(torpedoes.size(), false);
    for (int f = 0; f < frames; ++f) {
        b.step();
        for (size_t k = 0; k < torpedoes.size(); ++k) {
            bool now = false;
            for (const auto& c : torpedoes[k]->children())
                if (auto* body = engine::physics::bodyOf(*c); body && body->id() == "ball") now = true;
            // A jump is the first frame in which a child has a body with the id "ball"; before
            // that the ball is there without one.
            if (now && !flying[k]) jumps[k].push_back(b.nowMs() - t0);
            flying[k] = now;
        }
    }
    return jumps;
}

// Every interval between jumps lies within a frame after `periodMs`: a cycle restarts on the
// frame its last transition ends.
void expectPeriod(const std::vector<double>& jumps, double periodMs) {
    // Three jumps give at least two intervals; with fewer, the loop below could pass having
    // compared little or nothing.
    ASSERT_GE(jumps.size(), 3u);
    for (size_t i = 1; i < jumps.size(); ++i) {
        // An interval may run late by less than a frame but never early, apart from rounding.
        EXPECT_GE(jumps[i] - jumps[i - 1], periodMs - 1e-6) << i;
        EXPECT_LT(jumps[i] - jumps[i - 1], periodMs + kFrameMs) << i;
    }
}

}  // namespace

TEST(Torpedo, OneTorpedoJumps550MsAfterTheBuildThenEvery1350Ms) {
    ObstacleBench b(1);
    b.profile(450, 8, 2);
    const double t0 = b.nowMs();
    auto torpedo = b.build(newTorpedo, 9);
    EXPECT_TRUE(b.hasLine("Torpedo\t1600"));
    EXPECT_EQ(b.race->level.torpedoCount, 1);
    ASSERT_EQ(torpedo->children().size(), 2u);
    EXPECT_EQ(torpedo->children()[0]->x, 1500);
    EXPECT_EQ(torpedo->children()[0]->y, 450);
    const auto& ball = *torpedo->children()[1];
    // The ball exists from the build on, but tiny and fully transparent, so its presence alone
    // does not mean a shot.
    EXPECT_EQ(ball.y, 444);
    EXPECT_EQ(ball.xScale, 0.1);
    EXPECT_EQ(ball.alpha, 0);
    // 200 frames are about 6667 ms, room for jumps near 550, 1900, 3250, 4600 and 5950 ms.
    auto jumps = jumpTimes(b, {torpedo}, t0, 200);
    ASSERT_FALSE(jumps[0].empty());
    EXPECT_GE(jumps[0][0], 550 - 1e-6);
    EXPECT_LT(jumps[0][0], 550 + kFrameMs);
    expectPeriod(jumps[0], 1350);
}

TEST(Torpedo, TwentyOneTorpedoesFireEach4350MsAfterTheirFirstCycle) {
    constexpr int kCount = 21;
    ObstacleBench b(4);
    // Points 8 to 29 are raised, so each of the torpedoes built at 9 to 29 has both its points at
    // y 450; the default 20 points would be too few.
    b.profile(450, 8, kCount + 1, 40);
    const double t0 = b.nowMs();
    std::vector<std::shared_ptr<engine::Group>> torpedoes;
    for (int j = 9; j < 9 + kCount; ++j) torpedoes.push_back(b.build(newTorpedo, j));
    EXPECT_EQ(b.race->level.torpedoCount, kCount);

    // The first ball of each stays hidden until it grows; the later ones for 3350 ms of a cycle.
    std::weak_ptr<engine::DisplayObject> ball1 = torpedoes[0]->children()[1];
    // A period of 4350 ms is 130.5 frames, so 4 * 131 frames let even the last torpedo, first
    // jumping at 3550 ms, reach the three jumps expectPeriod needs.
    auto jumps = jumpTimes(b, torpedoes, t0, 4 * 131);
    for (int k = 1; k <= kCount; ++k) {
        SCOPED_TRACE(k);
        const auto& j = jumps[static_cast<size_t>(k - 1)];
        ASSERT_FALSE(j.empty());
        // Torpedo k is built when the count is k: the first jumps at 550 ms, the 21st at 3550 ms.
        EXPECT_GE(j[0], 400 + 150.0 * k - 1e-6) << "the first cycle counts the torpedoes built so far";
        EXPECT_LT(j[0], 400 + 150.0 * k + kFrameMs);
        // Later cycles use the full count for every torpedo. Both tested periods fit 1200 + 150 *
        // count: 1350 ms for one torpedo, 4350 ms for 21.
        expectPeriod(j, 4350);
    }
    EXPECT_TRUE(ball1.expired()) << "each ball goes at its cycle's end";
}

TEST(Torpedo, ALaterCycleHidesItsBallFor3350MsWithTwentyOneTorpedoes) {
    constexpr int kCount = 21;
    ObstacleBench b(4);
    b.profile(450, 8, kCount + 1, 40);
    std::vector<std::shared_ptr<engine::Group>> torpedoes;
    for (int j = 9; j < 9 + kCount; ++j) torpedoes.push_back(b.build(newTorpedo, j));
    const auto& first = torpedoes.front();
    // Kept only to compare addresses, never read through, as the first ball is gone once its cycle
    // ends.
    const engine::DisplayObject* firstBall = first->children()[1].get();
    // A different second child means that a new cycle has begun with its own ball.
    ASSERT_TRUE(b.runUntil([&] { return first->children()[1].get() != firstBall; }, 200));
    const double cycleStart = b.nowMs();
    const auto& ball = *first->children()[1];
    // 200 frames, about 6667 ms, leave ample room for the 3350 ms wait.
    ASSERT_TRUE(b.runUntil([&] { return ball.alpha > 0; }, 200));
    EXPECT_GT(b.nowMs() - cycleStart, 3350 - 1e-6);
    EXPECT_LE(b.nowMs() - cycleStart, 3350 + kFrameMs);
}

TEST(Torpedo, EveryRaceCountsItsTorpedoesFromZeroAlsoAfterARestart) {
    RaceHarness h;
    auto traced = [&h] {
        int n = 0;
        // The comparison adds 1 for each line that starts with the torpedo trace and 0 for the
        // others.
        for (const auto& line : h.lines()) n += line.rfind("Torpedo\t", 0) == 0;
        return n;
    };
    EXPECT_EQ(h.enter(1, 2).level.torpedoCount, 6);
    EXPECT_EQ(traced(), 6);
    // Without this the second count would include the first race's six lines, and an earlier "show
    // did" could end the wait too soon.
    h.clearLines();
    h.engine().scenes().gotoScene("restart");
    ASSERT_TRUE(h.runUntil([&h] { return h.hasLine("show did"); }, 100));
    EXPECT_EQ(traced(), 6);
    // The race is asked for again after the restart; a count carried over would give 12.
    EXPECT_EQ(h.race().level.torpedoCount, 6);
}
