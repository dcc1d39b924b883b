#pragma once
// Shared by the obstacle tests: a race entered on a level with none of these obstacles, a
// profile of its own to build obstacles from, and test bodies to put on them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../race_test_support.h"
#include "engine/display/shape.h"
#include "engine/physics/physics_world.h"
#include "race/race_scene.h"

namespace race::testing {

struct ObstacleFixture {
    RaceHarness h;
    GameScene& r = h.enter(1, 2);

    // Nothing here is looked at: drawing the whole course every frame would only cost time.
    ObstacleFixture() { r.camera.cameraGroup->isVisible = false; }

    /// Replaces the race profile the builders read; the level's own ground stays.
    void setProfile(std::vector<double> xs, std::vector<double> ys) {
        r.level.raceProfile.x = std::move(xs);
        r.level.raceProfile.y = std::move(ys);
    }

    /// Builds with `builder` at point j and puts the group into the level, as the scan does.
    std::shared_ptr<engine::Group> build(std::shared_ptr<engine::Group> (*builder)(GameScene&, int), int j) {
        auto group = builder(r, j);
        r.level.levelGroup->insert(group);
        return group;
    }

    /// A dynamic box in the world group; "coche" makes it count as the car.
    std::shared_ptr<engine::Rect> box(double x, double y, double w, double hgt, const std::string& id = "box",
                                      double density = 1, double friction = 1) {
        auto b = std::make_shared<engine::Rect>(w, hgt);
        b->x = x, b->y = y;
        r.camera.worldGroup->insert(b);
        r.physics.addBody(
            *b, {.type = engine::physics::BodyType::Dynamic, .id = id},
            {engine::physics::Shape::bounds({.density = density, .friction = friction, .bounce = 0})});
        return b;
    }
};

/// Every object of a group (depth first) with the given name.
inline std::vector<engine::DisplayObject*> named(engine::Group& g, const std::string& name) {
    std::vector<engine::DisplayObject*> found;
    for (const auto& c : g.children()) {
        if (c->name == name) found.push_back(c.get());
        if (auto* sub = dynamic_cast<engine::Group*>(c.get())) {
            auto more = named(*sub, name);
            found.insert(found.end(), more.begin(), more.end());
        }
    }
    return found;
}

inline engine::physics::Body& bodyOf(const engine::DisplayObject& o) {
    auto* b = engine::physics::bodyOf(o);
    EXPECT_NE(b, nullptr);
    return *b;
}

}  // namespace race::testing
