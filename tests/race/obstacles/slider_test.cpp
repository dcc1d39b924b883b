// The sliding platform: a kinematic platform going 90 px either side of its point, 4600 ms a
// leg, its gears turning with it; it carries what stands on it.
#include <gtest/gtest.h>

#include <cmath>

#include "obstacle_test_support.h"
#include "race/obstacles/slider.h"

using namespace race;
using namespace race::testing;

namespace {

// Where the platform should be t ms after the build: first leg 90 px right, then 180 px legs.
double expectedX(double xj, double t) {
    if (t <= 4600) return xj + 90 * t / 4600;
    const double inCycle = std::fmod(t - 4600, 9200);
    const double start = inCycle < 4600 ? xj + 90 : xj - 90;
    const double end = inCycle < 4600 ? xj - 90 : xj + 90;
    return start + (end - start) * std::fmod(inCycle, 4600) / 4600;
}

}  // namespace

TEST(Slider, PartsAndBodies) {
    ObstacleFixture f;
    f.setProfile({4237, 4363, 4509}, {610, 610, 610});
    auto group = f.build(newSlider, 2);
    auto* platform = group->findByName("sliderPlatform");
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->x, 4363);
    EXPECT_EQ(platform->y, 610 - 130);
    EXPECT_EQ(bodyOf(*platform).type(), engine::physics::BodyType::Kinematic);
    EXPECT_EQ(group->child(group->numChildren()), platform) << "drawn over the columns";
    auto gears = named(*group, "sliderGear");
    ASSERT_EQ(gears.size(), 6u);
    const double ys[] = {610 - 88, 610 - 48, 610 - 44};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(gears[i]->x, i < 3 ? 4363 - 58 : 4363 + 60);
        EXPECT_EQ(gears[i]->y, ys[i % 3]);
        // Only the left column's two upper gears have bodies.
        const bool bodied = i < 2;
        EXPECT_EQ(engine::physics::bodyOf(*gears[i]) != nullptr, bodied) << i;
    }
}

TEST(Slider, FirstLegOfNinetyThenLegsOfOneHundredEightyIn4600Ms) {
    ObstacleFixture f;
    const double xj = 1000;
    f.setProfile({900, xj, 1100}, {-2000, -2000, -2000});
    const double t0 = f.h.nowMs();
    auto group = f.build(newSlider, 2);
    auto* platform = group->findByName("sliderPlatform");
    auto gears = named(*group, "sliderGear");
    double rightmost = xj, leftmost = xj;
    while (f.h.nowMs() - t0 < 4600 + 2 * 9200) {
        f.h.step();
        const double t = f.h.nowMs() - t0;
        // One frame of slack where a leg ends and the next begins.
        EXPECT_NEAR(platform->x, expectedX(xj, t), 180.0 / 138 + 1e-6) << t;
        rightmost = std::max(rightmost, platform->x);
        leftmost = std::min(leftmost, platform->x);
        // The gears turn with the platform: 101.25 degrees for each 90 px.
        for (auto* g : gears) EXPECT_NEAR(g->rotation, (platform->x - xj) * 101.25 / 90, 1e-6) << t;
    }
    EXPECT_NEAR(rightmost, xj + 90, 1e-9);
    EXPECT_NEAR(leftmost, xj - 90, 1e-9);
}

TEST(Slider, CarriesABoxStandingOnIt) {
    ObstacleFixture f;
    const double xj = 1000;
    f.setProfile({900, xj, 1100}, {-2000, -2000, -2000});
    auto group = f.build(newSlider, 2);
    auto* platform = group->findByName("sliderPlatform");
    // On the top face (136 px above the point), right of the upper left gear.
    auto box = f.box(xj + 60, -2000 - 136 - 20, 40, 40, "coche");
    f.h.step(30);
    const double offset = box->x - platform->x;
    f.h.step(100);
    EXPECT_GT(platform->x, xj + 60) << "the platform has moved right";
    EXPECT_NEAR(box->x - platform->x, offset, 3) << "and the box with it";
    EXPECT_NEAR(box->y, -2000 - 136 - 20, 2) << "standing on it";
}
