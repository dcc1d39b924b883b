// Each obstacle kind of this file pair's set in a built race, photographed into
// build/screenshots/ for looking at.
#include <gtest/gtest.h>

#include "../race_test_support.h"
#include "engine/physics/physics_world.h"
#include "race/obstacles/obstacle_parts.h"
#include "race/race_scene.h"

using namespace race;
using race::testing::RaceHarness;

namespace {

// Puts world point (x, y) at the screen point (sx, sy) of the last drawn camera.
void lookAt(GameScene& r, double x, double y, double sx = 568, double sy = 300) {
    r.camera.cameraFollows = false;
    const auto& cam = *r.camera.cameraGroup;
    r.camera.worldGroup->x = (sx - cam.x) / cam.xScale - x;
    r.camera.worldGroup->y = (sy - cam.y) / cam.yScale - y;
}

struct Shot {
    std::string file;
    double x, y;
    double afterMs;  // how long to run with the camera there first
};

void shootAll(RaceHarness& h, int mundo, int nivel, std::initializer_list<Shot> shots) {
    GameScene& r = h.enter(mundo, nivel, 80);
    for (const auto& s : shots) {
        lookAt(r, s.x, s.y);
        const double until = h.nowMs() + s.afterMs;
        while (h.nowMs() < until) {
            h.step();
            lookAt(r, s.x, s.y);
        }
        h.step();
        h.shoot(s.file);
    }
}

}  // namespace

TEST(ObstacleScreenshots, EveryKindInWorldOneLevelEleven) {
    RaceHarness h;
    shootAll(h, 1, 11,
             {{"obstacle_slider.png", 4363, 480, 2000},
              {"obstacle_spikes.png", 4982, 480, 0},
              {"obstacle_bridge.png", 7690, 420, 0},
              {"obstacle_bollard_sunk.png", 8700, 360, 0},
              {"obstacle_bollard_risen.png", 8700, 360, 2500},
              {"obstacle_seesaw.png", 13781, 480, 0},
              {"obstacle_saw.png", 15251, 420, 300},
              {"obstacle_spring_lift_down.png", 24562, 520, 1900},
              {"obstacle_spring_lift_up.png", 24562, 520, 2300}});
}

TEST(ObstacleScreenshots, WorldArtOfBridgeBollardAndSpikes) {
    struct Level {
        int mundo, nivel;
        double spikesX, bridgeX, bollardX;
    };
    const Level levelsWithAll[] = {
        {2, 5, 5225, 6400, 9600}, {3, 11, 9330, 12900, 11090}, {4, 7, 6602, 8000, 9400}};
    for (const auto& l : levelsWithAll) {
        RaceHarness h;
        const std::string w = "obstacle_w" + std::to_string(l.mundo);
        shootAll(h, l.mundo, l.nivel,
                 {{w + "_spikes.png", l.spikesX, 480, 0},
                  {w + "_bridge.png", l.bridgeX, 420, 0},
                  {w + "_bollard.png", l.bollardX, 360, 0}});
    }
}

TEST(ObstacleScreenshots, StarBurstOverSpikes) {
    RaceHarness h;
    GameScene& r = h.enter(1, 11, 80);
    auto* spikes = h.find("pinchos");
    ASSERT_NE(spikes, nullptr);
    engine::physics::CollisionEvent e;
    e.self = spikes;
    e.otherId = "coche";
    ASSERT_TRUE(r.running.racing());
    onDeadlyTouch(r, *spikes, e);
    // Past the wreck's shake of the world, which would hold the camera on the car.
    h.step(50);
    lookAt(r, spikes->x, spikes->y - 40);
    h.step();
    h.shoot("obstacle_star_burst.png");
}
