// The pit of bones: 14 skulls and 28 thigh bones over the pit, falling.
#include <gtest/gtest.h>

#include "engine/display/image.h"
#include "obstacle_bench.h"
#include "race/obstacles/bone_pit.h"
#include "startup/game_state.h"

using namespace race;
using race::testing::ObstacleBench;
using race::testing::withBody;

// The bench puts the pair of 560s at points 8 and 9, x 1400 and 1600, so the pieces' x counts from
// the pit's left point.
TEST(BonePit, SkullsAndTwoThighBonesPerStepRisingToTheRightAndFalling) {
    ObstacleBench b(2);
    b.profile(560, 8, 2);
    auto group = b.build(newBonePit, 9);
    EXPECT_TRUE(b.hasLine("PISCINA\t1600"));
    auto& assets = b.platform().assets();
    const auto& pieces = group->children();
    ASSERT_EQ(pieces.size(), 42u);
    for (int n = 0; n < 14; ++n) {
        // i runs 1, 4, ..., 40, one value for the three pieces of a step. Step 0 lies at y 476 and
        // step 13 at y -304, with its second bone at x 1640.
        const int i = 1 + 3 * n;
        SCOPED_TRACE(i);
        const double y = 560 - 64 - 20.0 * i;
        struct Case {
            const char* file;
            double x;
        } cases[] = {{"images/calavera.png", 1400.0 + i},
                     {"images/femur.png", 1400.0 + 3 * i},
                     {"images/femur.png", 1400.0 + 6 * i}};
        for (int k = 0; k < 3; ++k) {
            const auto& piece = *pieces[static_cast<size_t>(3 * n + k)];
            EXPECT_EQ(dynamic_cast<const engine::Image&>(piece).picture(), assets.picture(cases[k].file));
            EXPECT_EQ(piece.x, cases[k].x);
            EXPECT_EQ(piece.y, y);
            EXPECT_EQ(piece.rotation, 0);
        }
    }
    EXPECT_EQ(withBody(*group, "").size(), 42u);
    b.step(10);
    // y grows downwards, and 560 - 84 is where the first step was built (i = 1).
    EXPECT_GT(pieces.front()->y, 560 - 84) << "they fall at once";
}
