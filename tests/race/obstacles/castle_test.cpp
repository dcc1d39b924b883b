// The castle: nine loose blocks on point j, tinted by world.
#include <gtest/gtest.h>

#include "engine/display/image.h"
#include "obstacle_bench.h"
#include "race/obstacles/castle.h"
#include "startup/game_state.h"

using namespace race;
using race::testing::ObstacleBench;

// Three points at 440 from point 8 on lie at x 1400, 1600 and 1800. The builder is given the
// middle one, 9, and every block is placed from its x and height.
TEST(Castle, NineBlocksInDrawingOrderAroundTheMiddlePoint) {
    ObstacleBench b(1);
    b.profile(440, 8, 3);
    auto group = b.build(newCastle, 9);
    EXPECT_TRUE(b.hasLine("CASTILLO\t1600"));
    auto& assets = b.platform().assets();
    // The six equal blocks stand 230 / 6, about 38.3 px, apart and symmetrical about 1600, from x
    // 1504.2 to 1695.8. The order of the rows matters as much as the places, because a group draws
    // its children in turn, later ones in front.
    struct Case {
        const char* file;
        double x, y;
    } cases[] = {{"images/castillo4.png", 1600, 434},
                 {"images/castillo3.png", 1600 - 2.5 * 230 / 6, 383},
                 {"images/castillo3.png", 1600 - 1.5 * 230 / 6, 383},
                 {"images/castillo3.png", 1600 - 0.5 * 230 / 6, 383},
                 {"images/castillo3.png", 1600 + 0.5 * 230 / 6, 383},
                 {"images/castillo3.png", 1600 + 1.5 * 230 / 6, 383},
                 {"images/castillo3.png", 1600 + 2.5 * 230 / 6, 383},
                 {"images/castillo1.png", 1600, 268},
                 {"images/castillo2.png", 1600, 312}};
    ASSERT_EQ(group->children().size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // The cast is to a reference, so a child that is no image throws and fails the test
        // instead of being skipped.
        const auto& block = dynamic_cast<const engine::Image&>(*group->children()[i]);
        EXPECT_EQ(block.picture(), assets.picture(cases[i].file));
        EXPECT_DOUBLE_EQ(block.x, cases[i].x);
        EXPECT_DOUBLE_EQ(block.y, cases[i].y);
        EXPECT_EQ(engine::physics::bodyOf(block)->type(), engine::physics::BodyType::Dynamic);
    }
}

TEST(Castle, UntintedInWorldsOneAndTwoHueTurnedInThreeAndFour) {
    struct Case {
        int mundo;
        engine::FillEffect::Kind kind;
        double hue;
    } cases[] = {{1, engine::FillEffect::Kind::None, 0},
                 {2, engine::FillEffect::Kind::None, 0},
                 {3, engine::FillEffect::Kind::Hue, 180},
                 {4, engine::FillEffect::Kind::Hue, 30}};
    // The world is fixed when the bench is made, so each case needs a bench of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mundo);
        ObstacleBench b(c.mundo);
        b.profile(440, 8, 3);
        auto group = b.build(newCastle, 9);
        for (const auto& child : group->children()) {
            const auto& block = dynamic_cast<const engine::Image&>(*child);
            EXPECT_EQ(block.fillEffect().kind, c.kind);
            // For an untinted block the angle must be 0 as well.
            EXPECT_EQ(block.fillEffect().angleDeg, c.hue);
        }
    }
}
