// The saw and the spikes: where they stand, their bodies, and the saw's spin with its mask held
// still in the world.
#include <gtest/gtest.h>

#include <cmath>

#include "obstacle_test_support.h"
#include "race/obstacles/saw.h"
#include "race/obstacles/spikes.h"

using namespace race;
using namespace race::testing;

TEST(Spikes, StaticSensorOfItsPictureBox) {
    ObstacleFixture f;
    f.setProfile({16508, 16585}, {550, 550});
    auto group = f.build(newSpikes, 2);
    EXPECT_TRUE(f.h.hasLine("pinchos\t16585"));
    auto* spikes = group->findByName("pinchos");
    ASSERT_NE(spikes, nullptr);
    // The spikes hang on the second point, shifted 32 px left of it: 16553 here.
    EXPECT_EQ(spikes->x, 16585 - 32);
    EXPECT_EQ(spikes->y, 550 - 19);
    EXPECT_EQ(spikes->width(), 80);
    auto& body = bodyOf(*spikes);
    EXPECT_EQ(body.type(), engine::physics::BodyType::Static);
    EXPECT_EQ(body.id(), "pinchos");
    // A sensor: a box dropped through it falls on.
    f.setProfile({900, 1000}, {-2000, -2000});
    // The second spikes stand at y -2019, far above the level's own ground, which setProfile
    // leaves in place and which could otherwise stop the box.
    f.build(newSpikes, 2);
    // Centred over the spikes, with its lower edge at -2069, so it starts above them and has to
    // pass through to get below -1960.
    auto box = f.box(1000 - 32, -2000 - 19 - 60, 20, 20);
    f.h.step(30);
    EXPECT_GT(box->y, -2000 + 40);
}

TEST(Saw, KinematicBladeSpinsOnceASecondWithItsMaskStill) {
    ObstacleFixture f;
    f.setProfile({15175, 15251, 15321}, {500, 500, 500});
    const double t0 = f.h.nowMs();
    auto group = f.build(newSaw, 2);
    EXPECT_TRUE(f.h.hasLine("sierra\t15251"));
    auto* blade = group->findByName("sierra");
    ASSERT_NE(blade, nullptr);
    EXPECT_EQ(blade->x, 15251);
    EXPECT_EQ(blade->y, 500);
    EXPECT_NE(blade->mask(), nullptr);
    auto& body = bodyOf(*blade);
    EXPECT_EQ(body.type(), engine::physics::BodyType::Kinematic);
    EXPECT_EQ(body.id(), "sierra");
    // Children are counted from 1, so this is the second object in drawing order.
    auto* shade = group->child(2);
    EXPECT_EQ(shade->y, 499);
    EXPECT_EQ(shade->alpha, 0.4);

    int resets = 0;
    double last = 0;
    while (f.h.nowMs() - t0 < 5000) {
        f.h.step();
        const double t = std::fmod(f.h.nowMs() - t0, 1000);
        // The mask turns with its object, so only the exact opposite angle keeps it still in the
        // world; this must hold in every frame, the one of the reset included.
        EXPECT_EQ(blade->maskRotation, -blade->rotation);
        EXPECT_LE(blade->rotation, 0);
        EXPECT_GE(blade->rotation, -360);
        // The angle runs down from 0 to -360, so a rise between two frames can only be the jump
        // back to the start of a turn.
        if (blade->rotation > last) ++resets;
        last = blade->rotation;
        // Near the ends of a turn the blade may be a frame early or late in restarting, so the
        // angle and speed are compared only in between. At t 500 the blade should be at -180; the
        // 12.1 allows one frame of turning, 360 / 30 = 12 degrees.
        if (t > 50 && t < 950) {
            EXPECT_NEAR(blade->rotation, -360 * t / 1000, 12.1) << f.h.nowMs() - t0;
            EXPECT_NEAR(body.angularVelocity(), -360, 1) << "the body turns with the blade";
        }
    }
    // Five seconds hold five turns, but the last reset may fall just after the loop, so four are
    // enough.
    EXPECT_GE(resets, 4) << "set back to 0 after each turn";
}
