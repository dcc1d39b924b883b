#pragma once
// One obstacle built on its own: a race scene object of a world, its level group on the stage
// (so transitions run), and a flat profile at y 500 with the obstacle's code run in it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../race_test_support.h"
#include "engine/physics/physics_world.h"
#include "race/level_builder.h"
#include "race/race_scene.h"

namespace race::testing {

struct ObstacleBench : RaceHarness {
    std::unique_ptr<GameScene> race;
    std::shared_ptr<engine::Group> level = std::make_shared<engine::Group>();

    explicit ObstacleBench(int mundo) {
        game.g.mundo = mundo;
        race = std::make_unique<GameScene>(game);
        race->level.levelGroup = level;
        engine().stage().root().insert(level);
    }
    ~ObstacleBench() override { level->removeSelf(); }

    /// Points every 200 px from x 0 at y 500, with `code` at points first..first+count-1 (1-based).
    void profile(int code, int first, int count, int points = 20) {
        auto& p = race->level.raceProfile;
        p.x.clear(), p.y.clear();
        for (int i = 1; i <= points; ++i) {
            p.x.push_back(200.0 * (i - 1));
            p.y.push_back(i >= first && i < first + count ? code : 500);
        }
    }

    std::shared_ptr<engine::Group> build(ObstacleBuilder builder, int j) {
        auto group = builder(*race, j);
        level->insert(group);
        return group;
    }
};

/// The objects of a group whose body has that id ("" for bodies without one).
inline std::vector<engine::DisplayObject*> withBody(const engine::Group& g, const std::string& id) {
    std::vector<engine::DisplayObject*> found;
    for (const auto& c : g.children())
        if (auto* b = engine::physics::bodyOf(*c); b && b->id() == id) found.push_back(c.get());
    return found;
}

}  // namespace race::testing
