// The drawbridge: its leaves on the pit's banks and their 7000 ms cycle.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/image.h"
#include "engine/display/shape.h"
#include "obstacle_bench.h"
#include "race/obstacles/drawbridge.h"

using namespace race;
using race::testing::ObstacleBench;
using race::testing::withBody;

namespace {

// The pair of 620s at points 8 and 9: hinges at points 7 (x 1200) and 10 (x 1800).
struct DrawbridgeBench : ObstacleBench {
    // Points lie 200 px apart, so the 620s are at x 1400 and 1600 and the banks one point further
    // out on either side.
    DrawbridgeBench() : ObstacleBench(1) { profile(620, 8, 2); }
};

}  // namespace

TEST(Drawbridge, LeavesHingeOnThePitsBanksWithKinematicBodies) {
    DrawbridgeBench b;
    auto group = b.build(newDrawbridge, 9);
    EXPECT_TRUE(b.hasLine("LEVADIZO\t1600"));
    auto leaves = withBody(*group, "");
    ASSERT_EQ(leaves.size(), 2u);
    struct Case {
        engine::DisplayObject* leaf;
        double hingeX, anchorX;
    } cases[] = {{leaves[0], 1200, 0}, {leaves[1], 1800, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hingeX);
        EXPECT_EQ(c.leaf->x, c.hingeX);
        EXPECT_EQ(c.leaf->y, 500);
        EXPECT_EQ(c.leaf->anchorX, c.anchorX);
        EXPECT_EQ(c.leaf->xScale, 0.8);
        // Level, the leaves reach x 1464 and 1536, which leaves a 72 px gap between their free
        // ends.
        EXPECT_DOUBLE_EQ(c.leaf->width() * c.leaf->xScale, 264);
        EXPECT_EQ(engine::physics::bodyOf(*c.leaf)->type(), engine::physics::BodyType::Kinematic);
    }
}

TEST(Drawbridge, OpenFrom3600To4000MsOfEachCycleAndLevelOnlyAtItsStart) {
    DrawbridgeBench b;
    auto group = b.build(newDrawbridge, 9);
    auto* left = b.find("drawbridgeLeft");
    auto* right = b.find("drawbridgeRight");
    ASSERT_TRUE(left && right);
    const double t0 = b.nowMs();
    int levelFrames = 0, openFrames = 0;
    // At 30 frames a second a 7000 ms cycle is 210 frames, so this runs through three cycles.
    for (int frame = 1; frame <= 3 * 210; ++frame) {
        b.step();
        // The 1e-6 is added before the remainder and taken off after it. A clock reading a hair
        // under 7000 then gives about 0 instead of almost 7000, and its frame counts as the level
        // one.
        const double t = std::fmod(b.nowMs() - t0 + 1e-6, kDrawbridgeCycleMs) - 1e-6;
        SCOPED_TRACE(b.nowMs() - t0);
        EXPECT_DOUBLE_EQ(left->rotation, -right->rotation) << "both free ends rise together";
        if (t >= kDrawbridgeOpenMs - 1e-6 && t <= kDrawbridgeCloseFromMs + 1e-6) {
            EXPECT_NEAR(left->rotation, -30, 1e-9);
            ++openFrames;
        } else if (std::abs(t) < 1e-6) {
            EXPECT_NEAR(left->rotation, 0, 1e-9);
            ++levelFrames;
        } else {
            EXPECT_LT(left->rotation, -1e-9);
            EXPECT_GT(left->rotation, -30 + 1e-9);
        }
    }
    // These are frames 210, 420 and 630. The level position at the build itself is not sampled.
    EXPECT_EQ(levelFrames, 3) << "one level frame per cycle";
    // 400 ms are 12 frame intervals and so 13 frames, 108 to 120 in the first cycle.
    EXPECT_EQ(openFrames, 3 * 13) << "400 ms open, both ends included";
}

TEST(Drawbridge, EachLeafLiftsWhatLiesNearItsFreeEnd) {
    DrawbridgeBench b;
    b.build(newDrawbridge, 9);
    // A small crate on each leaf, 230 px from its hinge, resting on the leaf's top 6 px over it.
    struct Case {
        double x;
        std::shared_ptr<engine::Rect> crate;
    } cases[] = {{1200 + 230, nullptr}, {1800 - 230, nullptr}};
    for (auto& c : cases) {
        c.crate = std::make_shared<engine::Rect>(10, 10);
        c.crate->x = c.x, c.crate->y = 500 - 6 - 5;
        b.level->insert(c.crate);
        // The friction matters because the leaf tilts to 30 degrees. A crate that slid would no
        // longer be 230 px from the hinge, the distance the expected lift is worked out for.
        b.race->physics.addBody(*c.crate, {},
                                {engine::physics::Shape::bounds({.density = 1, .friction = 3, .bounce = 0})});
    }
    auto* left = b.find("drawbridgeLeft");
    int done = 0;
    for (int frames : {3, 60, 108}) {
        // The frame numbers are totals, so only the difference is stepped: 3, then 57, then 48.
        b.step(frames - done);
        done = frames;
        // Fully open the lift is 230 * sin 30, or 115 px, which takes a crate's centre from y 489
        // to 374.
        const double lift = 230 * std::sin(-left->rotation * 3.14159265 / 180);
        for (const auto& c : cases) EXPECT_NEAR(c.crate->y, 489 - lift, 3) << c.x << " at frame " << frames;
    }
    EXPECT_NEAR(left->rotation, -30, 1e-9);
}
