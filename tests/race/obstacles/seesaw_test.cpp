// The seesaw: a dynamic plank on a static pivot 140 px above the middle point of its run,
// limited to 25 degrees either way.
#include <gtest/gtest.h>

#include <cmath>

#include "obstacle_test_support.h"
#include "race/obstacles/seesaw.h"

using namespace race;
using namespace race::testing;

TEST(Seesaw, PlankOnItsPivotAboveTheRun) {
    ObstacleFixture f;
    f.setProfile({8515, 8605, 8713}, {600, 600, 600});
    auto group = f.build(newSeesaw, 2);
    EXPECT_TRUE(f.h.hasLine("balancin \t8605"));
    auto* plank = group->findByName("seesawPlank");
    ASSERT_NE(plank, nullptr);
    EXPECT_EQ(plank->x, 8605);
    EXPECT_EQ(plank->y, 600 - 140);
    auto& body = bodyOf(*plank);
    EXPECT_EQ(body.type(), engine::physics::BodyType::Dynamic);
    EXPECT_NEAR(body.mass(), 3.0 * 320 * 42 / 900, 1e-3);
    auto* image = dynamic_cast<engine::Image*>(plank);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 330) << "balancin" << f.r.level.plankVariant;
    // The shadow, the stand, then the plank; the pivot is a static body 16 px below the joint.
    EXPECT_EQ(group->child(1)->y, 600 - 5);
    EXPECT_EQ(group->child(1)->xScale, 1.4);
    EXPECT_EQ(group->child(2)->y, 600 - 68);
    auto* pivot = group->child(4);
    EXPECT_EQ(pivot->y, 600 - 124);
    EXPECT_EQ(bodyOf(*pivot).type(), engine::physics::BodyType::Static);
}

TEST(Seesaw, TipsEitherWayAndStopsAtTwentyFiveDegrees) {
    for (double side : {-1.0, 1.0}) {
        ObstacleFixture f;
        f.setProfile({900, 1000, 1100}, {-2000, -2000, -2000});
        auto group = f.build(newSeesaw, 2);
        auto* plank = group->findByName("seesawPlank");
        auto& body = bodyOf(*plank);
        for (int frame = 0; frame < 120; ++frame) {
            body.applyTorque(side * 20000);
            f.h.step();
        }
        EXPECT_NEAR(plank->rotation, side * 25, 0.5) << side;
        EXPECT_NEAR(plank->x, 1000, 0.5) << "it turns about its pivot";
        EXPECT_NEAR(plank->y, -2140, 0.5);
    }
}
