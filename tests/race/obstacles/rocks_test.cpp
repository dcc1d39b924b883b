// The loose rocks: 40 rocks of random look and size dropped from y 220.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/display/image.h"
#include "obstacle_bench.h"
#include "race/obstacles/rocks.h"
#include "startup/game_state.h"

using namespace race;
using race::testing::ObstacleBench;
using race::testing::withBody;

namespace {

// The look (1..8) of a rock image, by its picture; 0 for none.
int lookOf(engine::Assets& assets, const engine::DisplayObject& rock) {
    // The cast gives null for an object that is not an image; the loop then matches nothing and
    // the result is 0.
    const auto* img = dynamic_cast<const engine::Image*>(&rock);
    for (int v = 1; v <= 8; ++v)
        if (img && img->picture() == assets.picture("images/roca" + std::to_string(v) + ".png")) return v;
    return 0;
}

}  // namespace

TEST(Rocks, LooksSixToEightInWorldThreeOneToFiveElsewhere) {
    struct Case {
        int mundo, lowest, highest;
    } cases[] = {{1, 1, 5}, {2, 1, 5}, {3, 6, 8}, {4, 1, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mundo);
        ObstacleBench b(c.mundo);
        b.profile(540, 8, 2);
        auto group = b.build(newRocks, 9);
        auto rocks = withBody(*group, "roca");
        ASSERT_EQ(rocks.size(), 40u);
        std::set<int> looks;
        // An unrecognised rock adds 0 to the set, which sorts first and so fails the check of the
        // lowest look.
        for (auto* rock : rocks) looks.insert(lookOf(b.platform().assets(), *rock));
        EXPECT_EQ(*looks.begin(), c.lowest);
        EXPECT_EQ(*looks.rbegin(), c.highest);
        // With both ends already checked, the size rules out gaps: world 3 needs 8 - 6 + 1 = 3
        // different looks among its 40 rocks.
        EXPECT_EQ(static_cast<int>(looks.size()), c.highest - c.lowest + 1)
            << "every look of the world drawn";
    }
}

TEST(Rocks, PlacedTwoPxApartAtY220WithScalesFrom08To14) {
    ObstacleBench b(1);
    b.profile(540, 8, 2);
    auto group = b.build(newRocks, 9);
    EXPECT_TRUE(b.hasLine("ROCAS\t1600"));
    auto rocks = withBody(*group, "roca");
    ASSERT_EQ(rocks.size(), 40u);
    std::set<long> scales;
    for (size_t i = 0; i < rocks.size(); ++i) {
        const auto& rock = *rocks[i];
        // Counted from point 8 at x 1400, so the first rock stands at 1402 and the last at 1480.
        EXPECT_EQ(rock.x, 1400 + 2.0 * static_cast<double>(i + 1));
        EXPECT_EQ(rock.y, 220);
        for (double s : {rock.xScale, rock.yScale}) {
            EXPECT_GE(s, 0.8 - 1e-9);
            EXPECT_LE(s, 1.4 + 1e-9);
            // Each scale is a whole number of tenths; the tolerance absorbs the rounding of values
            // such as 0.8.
            EXPECT_NEAR(s * 10, std::round(s * 10), 1e-9);
            // Kept as whole tenths, so that two nearly equal doubles count as one scale.
            scales.insert(std::lround(s * 10));
        }
        EXPECT_EQ(engine::physics::bodyOf(rock)->type(), engine::physics::BodyType::Dynamic);
    }
    // The tenths 8 to 14 make seven values, and the 80 scales drawn, two for each rock, must hit
    // every one.
    EXPECT_EQ(scales.size(), 7u);
    b.step(10);
    EXPECT_GT(rocks.front()->y, 220) << "they fall at once";
}
