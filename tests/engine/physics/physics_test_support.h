/*
 * Lets the physics tests build a scene, run it frame by frame and read what the console said,
 * without a window.
 */
#pragma once
// Small builders for headless physics tests: display objects made directly, no renderer.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/display/display_object.h"
#include "engine/physics/physics_world.h"

namespace physics_test {

inline const engine::physics::Material kNoBounce{.density = 1, .friction = 1, .bounce = 0};

// The parent shares ownership, so the object lives on if the caller drops the result. Without w
// and h it has no bounds to make a shape from.
inline std::shared_ptr<engine::DisplayObject> makeObject(engine::Group& parent, double x, double y,
                                                         double w = 0, double h = 0) {
    auto o = std::make_shared<engine::DisplayObject>();
    o->x = x;
    o->y = y;
    o->setWidth(w);
    o->setHeight(h);
    parent.insert(o);
    return o;
}

// Collisions are handed out after each step, so handlers run once Box2D has finished stepping and
// may change the world.
inline void run(engine::physics::PhysicsWorld& world, int frames) {
    for (int i = 0; i < frames; ++i) {
        world.step();
        world.dispatchCollisions();
    }
}

// Collects console lines while alive.
struct ConsoleLines {
    std::vector<std::string> lines;
    ConsoleLines() {
        // The capture keeps this address, so the object must stay where it is, and two alive at
        // once would cut each other off.
        engine::console::setCapture([this](const std::string& l) { lines.push_back(l); });
    }
    ~ConsoleLines() { engine::console::setCapture(nullptr); }
};

}  // namespace physics_test
