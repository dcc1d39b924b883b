// Screenshots of the obstacles in built races, for a look at each kind.
#include <gtest/gtest.h>

#include "../race_test_support.h"
#include "engine/particles/particle_emitter.h"
#include "race/race_scene.h"

using race::testing::RaceHarness;

namespace {

// Holds the camera on a world point: it stands at screen (568, 400).
void lookAt(race::GameScene& r, double x, double y) {
    r.camera.cameraFollows = false;
    const double zoom = r.camera.cameraGroup->xScale;
    r.camera.worldGroup->x = (568 - r.camera.cameraGroup->x) / zoom - x;
    r.camera.worldGroup->y = (400 - r.camera.cameraGroup->y) / zoom - y;
}

// Sets the car down at a world point (its body's centre), every part moved alike.
void moveCarTo(race::GameScene& r, double x, double y) {
    const double dx = x - r.rig.car->body->x, dy = y - r.rig.car->body->y;
    for (const auto& part : r.rig.car->children()) part->x += dx, part->y += dy;
}

}  // namespace

TEST(ObstacleScreens, EachKindInABuiltRace) {
    struct Case {
        int mundo, nivel;
        double x, y;
        int frames;  // after the build
        const char* file;
        bool carNear = false;  // the car set down 500 px before the obstacle
    } cases[] = {
        {1, 8, 15187, 560, 114, "obstacle_drawbridge_open_w1_l8.png"},
        {2, 8, 4145, 560, 60, "obstacle_drawbridge_rising_w2_l8.png"},
        {3, 3, 17051, 480, 90, "obstacle_bone_pit_w3_l3.png"},
        {1, 5, 12854, 500, 90, "obstacle_rocks_w1_l5.png"},
        {3, 5, 5413, 500, 90, "obstacle_rocks_w3_l5.png"},
        {1, 4, 7711, 330, 30, "obstacle_log_w1_l4.png"},
        {3, 1, 4980, 520, 45, "obstacle_eruption_w3_l1.png", true},
        {4, 10, 6019, 520, 45, "obstacle_eruption_w4_l10.png", true},
        {2, 3, 4302, 360, 60, "obstacle_castle_w2_l3.png"},
        {3, 4, 21700, 360, 60, "obstacle_castle_w3_l4.png"},
        {4, 1, 15846, 360, 60, "obstacle_castle_w4_l1.png"},
        {1, 1, 16048, 400, 18, "obstacle_torpedo_w1_l1.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        RaceHarness h;
        race::GameScene& r = h.enter(c.mundo, c.nivel, 1);
        if (c.carNear) moveCarTo(r, c.x - 500, c.y - 250);
        lookAt(r, c.x, c.y);
        h.step(c.frames);
        lookAt(r, c.x, c.y);
        h.step();
        h.shoot(c.file);
        if (c.carNear) {
            auto* emitter = dynamic_cast<engine::ParticleEmitter*>(h.find("eruptionEmitter"));
            ASSERT_NE(emitter, nullptr);
            EXPECT_EQ(emitter->state(), engine::ParticleEmitter::State::Playing) << "the car is near";
        }
    }
}
