// The log: a static bump midway between its two points.
#include <gtest/gtest.h>

#include "engine/display/image.h"
#include "obstacle_bench.h"
#include "race/obstacles/log.h"

using namespace race;
using race::testing::ObstacleBench;
using race::testing::withBody;

// Points 8 and 9 lie at x 1400 and 1600, so building at 9 puts the log at x 1500. Its y is
// compared again after ten frames because a static body must not fall.
TEST(Log, StaticBumpMidwayNineAboveTheGround) {
    ObstacleBench b(1);
    b.profile(350, 8, 2);
    auto group = b.build(newLog, 9);
    EXPECT_TRUE(b.hasLine("TRONCO\t1600"));
    auto logs = withBody(*group, "");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]->x, 1500);
    EXPECT_EQ(logs[0]->y, 350 - 9);
    EXPECT_EQ(engine::physics::bodyOf(*logs[0])->type(), engine::physics::BodyType::Static);
    b.step(10);
    EXPECT_EQ(logs[0]->y, 350 - 9);
}
