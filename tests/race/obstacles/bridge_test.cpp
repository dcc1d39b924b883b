// The bridge: planks spread along the chord between its anchors, hung on limited pivot joints.
#include <gtest/gtest.h>

#include <cmath>

#include "obstacle_test_support.h"
#include "race/obstacles/bridge.h"
#include "startup/game_pi.h"

using namespace race;
using namespace race::testing;

namespace {

// Anchors A at point 1 and B at point 4; the builder is given the pair's first point, 2.
void setBridgeProfile(ObstacleFixture& f, double xA, double yA, double xB, double yB) {
    f.setProfile({xA, xA + 5, xB - 5, xB}, {yA, 700, 700, yB});
}

}  // namespace

TEST(Bridge, PlanksSpreadEvenlyAlongTheChordWithOneJointMore) {
    struct Case {
        double dx, dy;
        int planks;
    };
    const Case cases[] = {{84, 0, 2}, {100, 0, 3}, {180, 0, 6}, {28.01, 0, 1}, {240, -70, 8}};
    for (const auto& c : cases) {
        ObstacleFixture f;
        const double xA = 1000, yA = -2000, xB = xA + c.dx, yB = yA + c.dy;
        setBridgeProfile(f, xA, yA, xB, yB);
        const int joints = f.r.physics.jointCount();
        auto group = f.build(newBridge, 2);
        auto planks = named(*group, "bridgePlank");
        ASSERT_EQ(static_cast<int>(planks.size()), c.planks) << c.dx;
        EXPECT_EQ(f.r.physics.jointCount() - joints, c.planks + 1) << c.dx;
        EXPECT_TRUE(f.h.hasLine("ncad=\t" + std::to_string(c.planks)));
        const double angle = std::atan2(c.dy, c.dx) * 180 / startup::kPi;
        for (int i = 1; i <= c.planks; ++i) {
            const auto& p = *planks[static_cast<size_t>(i - 1)];
            EXPECT_NEAR(p.x, xA + (i - 0.5) * c.dx / c.planks, 1e-9) << c.dx << " plank " << i;
            EXPECT_NEAR(p.y, yA + (i - 0.5) * c.dy / c.planks - 3, 1e-9) << c.dx << " plank " << i;
            EXPECT_NEAR(p.rotation, angle, 1e-9);
            auto& body = bodyOf(p);
            EXPECT_EQ(body.type(), engine::physics::BodyType::Dynamic);
            // 30 x 12 px at 1.8 times the car body's density: 3.6 kg/m² over 0.4 m².
            EXPECT_NEAR(body.mass(), 3.6 * 30 * 12 / 900, 1e-4);
        }
    }
}

TEST(Bridge, ConsoleTraceAndEndPieces) {
    ObstacleFixture f;
    setBridgeProfile(f, 7563, 454, 7818, 447);
    auto group = f.build(newBridge, 2);
    EXPECT_TRUE(f.h.hasLine("Puente x1 = \t7563\tx2 = \t7818\ty1 = \t454\ty2 = \t447"));
    EXPECT_TRUE(f.h.hasLine("ncad=\t9"));
    // Two invisible anchors with static bodies, two end pieces without.
    int anchors = 0, endPieces = 0;
    for (const auto& c : group->children()) {
        auto* body = engine::physics::bodyOf(*c);
        if (dynamic_cast<engine::Circle*>(c.get())) {
            ++anchors;
            EXPECT_FALSE(c->isVisible);
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body->type(), engine::physics::BodyType::Static);
        } else if (c->name != "bridgePlank") {
            ++endPieces;
            EXPECT_EQ(body, nullptr);
        }
    }
    EXPECT_EQ(anchors, 2);
    EXPECT_EQ(endPieces, 2);
    auto* left = group->child(3);
    auto* right = group->child(4);
    EXPECT_NEAR(left->x, 7563 - 28.0 / 3, 1e-9);
    EXPECT_EQ(left->y, 454 - 3);
    EXPECT_EQ(left->rotation, 10);
    EXPECT_EQ(right->x, 7818 + 14);
    EXPECT_EQ(right->y, 447 - 3);
    EXPECT_EQ(right->rotation, 0);
}

TEST(Bridge, AnchorsTwentyEightPixelsApartOrCloserGiveNoPlankAndNoJoint) {
    for (double dx : {28.0, 14.0, 0.0}) {
        ObstacleFixture f;
        setBridgeProfile(f, 1000, -2000, 1000 + dx, -2000);
        const int joints = f.r.physics.jointCount();
        auto group = f.build(newBridge, 2);
        EXPECT_TRUE(named(*group, "bridgePlank").empty()) << dx;
        EXPECT_EQ(f.r.physics.jointCount(), joints) << dx;
        EXPECT_EQ(group->numChildren(), 4) << "two anchors and two end pieces";
        EXPECT_TRUE(f.h.hasLine("ncad=\t0"));
        f.h.step(10);
    }
}

TEST(Bridge, EachLinkTurnsAboutOneDegreeAtMostFromTheLinkBefore) {
    ObstacleFixture f;
    const double xA = 1000, yA = -2000;
    setBridgeProfile(f, xA, yA, xA + 84, yA);
    auto group = f.build(newBridge, 2);
    auto planks = named(*group, "bridgePlank");
    ASSERT_EQ(planks.size(), 2u);
    // Without its far anchor the chain stands out from the near one as far as its limits let it
    // bend; free links would hang straight down. Box2D lets a limit give by its angular slop of
    // 2 degrees under a steady load.
    group->child(2)->removeSelf();
    double worst = 0;
    for (int frame = 0; frame < 90; ++frame) {
        f.h.step();
        double previous = 0;  // anchor A, unturned
        for (auto* p : planks) {
            worst = std::max(worst, std::abs(p->rotation - previous));
            previous = p->rotation;
        }
    }
    EXPECT_LE(worst, 1 + 2);
    EXPECT_NEAR(planks.back()->y, yA - 3, 5) << "the chain holds out";
}
