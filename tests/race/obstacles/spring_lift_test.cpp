// The spring lift: a kinematic plank that sinks 64 px with its spring in 2000 ms and springs
// back on an elastic rebound in 2000 ms, a 4000 ms cycle.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/timing/easing.h"
#include "obstacle_test_support.h"
#include "race/obstacles/spring_lift.h"

using namespace race;
using namespace race::testing;

TEST(SpringLift, PartsAndBodies) {
    ObstacleFixture f;
    // Only the middle point places the parts: with y 630 the plank rests at 502 and the foot of
    // the spring is at 638.
    f.setProfile({24490, 24562, 24641}, {630, 630, 630});
    auto group = f.build(newSpringLift, 2);
    EXPECT_TRUE(f.h.hasLine("expulsa \t24562"));
    auto* plank = group->findByName("springLiftPlank");
    auto* spring = group->findByName("springLiftSpring");
    ASSERT_NE(plank, nullptr);
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(plank->x, 24562);
    EXPECT_EQ(plank->y, 630 - 128);
    EXPECT_EQ(plank->xScale, 0.75);
    EXPECT_EQ(bodyOf(*plank).type(), engine::physics::BodyType::Kinematic);
    // Anchored at its lower edge, the spring keeps its foot in place while yScale changes, so it
    // shortens from the top as the plank sinks.
    EXPECT_EQ(spring->anchorY, 1);
    EXPECT_EQ(spring->y, 630 + 8);
    EXPECT_EQ(group->child(1)->xScale, 1.5);
}

TEST(SpringLift, SinksLinearlyAndReboundsElasticallyEvery4000Ms) {
    ObstacleFixture f;
    f.setProfile({900, 1000, 1100}, {-2000, -2000, -2000});
    // Taken before the build, since the lift's cycle starts there and every later time is measured
    // from it.
    const double t0 = f.h.nowMs();
    auto group = f.build(newSpringLift, 2);
    auto* plank = group->findByName("springLiftPlank");
    auto* spring = group->findByName("springLiftSpring");
    const double y0 = -2000 - 128;
    bool sawOvershoot = false;
    // Nearly three cycles, so that a drift from one cycle to the next would show; the loop stops
    // 100 ms short of the third one's end.
    while (f.h.nowMs() - t0 < 3 * 4000 - 100) {
        f.h.step();
        const double t = f.h.nowMs() - t0;
        const double inCycle = std::fmod(t, 4000);
        // A frame after each cycle's end the next one has only just begun.
        if (inCycle < 40 || inCycle > 3960 || std::abs(inCycle - 2000) < 40) continue;
        double depth, scale;
        // Halfway down, at 1000 ms, the plank is 32 px deep and the spring at 0.75 of its height.
        if (inCycle < 2000) {
            depth = 64 * inCycle / 2000;
            scale = 1 - 0.5 * inCycle / 2000;
        } else {
            // The eased value goes from 0 to 1 but passes 1 on the way, which makes the depth
            // negative and lifts the plank above its rest height.
            const double e = engine::ease(engine::Easing::OutElastic, (inCycle - 2000) / 2000);
            depth = 64 * (1 - e);
            scale = 0.5 + 0.5 * e;
        }
        EXPECT_NEAR(plank->y, y0 + depth, 1.5) << t;
        EXPECT_NEAR(spring->yScale, scale, 0.02) << t;
        // y grows downward, so a smaller y is higher; the 1 px margin keeps rounding from counting
        // as overshoot.
        if (plank->y < y0 - 1) sawOvershoot = true;
    }
    EXPECT_TRUE(sawOvershoot) << "the elastic rebound goes past the rest height";
}

TEST(SpringLift, ThrowsABoxOnItUpward) {
    ObstacleFixture f;
    f.setProfile({900, 1000, 1100}, {-2000, -2000, -2000});
    const double t0 = f.h.nowMs();
    f.build(newSpringLift, 2);
    // The plank's top is 134 px above the point and the box is 40 px high, so it starts standing
    // on the plank.
    auto box = f.box(1000, -2000 - 134 - 20, 40, 40);
    double highest = box->y;
    while (f.h.nowMs() - t0 < 4000) {
        f.h.step();
        // The minimum is the highest place reached, since y grows downward.
        highest = std::min(highest, box->y);
    }
    // The box must rise more than 20 px above its starting height, not merely ride back up to it.
    EXPECT_LT(highest, -2000 - 134 - 20 - 20) << "the box left the plank upward";
}
