// Time of one physics frame (step + collision dispatch) on a race-sized world: 700 static ground
// quads, a five-body car driving over them, and a pit of 42 loose bones.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/physics/physics_world.h"

using namespace engine;
using namespace engine::physics;

namespace {

// Inserting into the parent keeps the object alive after the caller's pointer goes out of scope.
// The ground and bone loops depend on this, since they drop theirs each turn while the world has
// been given only a reference.
std::shared_ptr<DisplayObject> object(Group& parent, double x, double y, double w = 0, double h = 0) {
    auto o = std::make_shared<DisplayObject>();
    o->x = x;
    o->y = y;
    o->setWidth(w);
    o->setHeight(h);
    parent.insert(o);
    return o;
}

}  // namespace

int main() {
    PhysicsWorld world;
    auto root = std::make_shared<Group>();
    // Two waves of different length around 400, staying between 290 and 510. Y grows downwards, so
    // the larger value is the lower ground.
    auto height = [](double x) { return 400 + 80 * std::sin(x / 700) + 30 * std::sin(x / 130); };
    for (int i = 0; i < 700; ++i) {
        // Each quad starts where the last one ended, so the 700 quads form an unbroken course of
        // 43400 units.
        const double x0 = 62.0 * i, x1 = x0 + 62;
        auto ground = object(*root, x0, height(x0));
        // The corners are relative to the object at the quad's top left. For i = 0 the top runs
        // from (0, 0) to about (62, 20.8) and the bottom lies at 560, which is 960 on the stage.
        world.addBody(*ground, {.type = BodyType::Static, .id = "terreno"},
                      {Shape::polygon({{0, 0},
                                       {x1 - x0, height(x1) - height(x0)},
                                       {x1 - x0, 960 - height(x0)},
                                       {0, 960 - height(x0)}},
                                      {.friction = 0.5, .bounce = 0})});
    }
    auto body = object(*root, 300, 200, 130, 40);
    auto rear = object(*root, 238, 242), front = object(*root, 355, 248);
    auto driver = object(*root, 296, 200, 32, 32), head = object(*root, 281, 167, 32, 30);
    Body* b = world.addBody(*body, {.id = "coche", .linearDamping = 0.2, .angularDamping = 0.2},
                            {Shape::bounds({.density = 2, .friction = 2, .bounce = 0})});
    Body* r = world.addBody(*rear, {.id = "coche"},
                            {Shape::circle(20, {.density = 1, .friction = 3, .bounce = 0.5})});
    Body* f = world.addBody(*front, {.id = "coche"},
                            {Shape::circle(20, {.density = 1, .friction = 3, .bounce = 0.5})});
    Body* d = world.addBody(*driver, {.id = "cuerpo"},
                            {Shape::bounds({.density = 0.05, .friction = 0, .bounce = 0})});
    Body* h = world.addBody(*head, {.id = "cabeza"},
                            {Shape::bounds({.density = 0.01, .friction = 0, .bounce = 0})});
    // The axis points along y, so the wheels spring up and down against the body.
    WheelJointOptions shock{.axisX = 0, .axisY = 21.5, .frequencyHz = 11, .dampingRatio = 1.0 / 6};
    shock.isLimitEnabled = true;
    world.newWheelJoint(*b, *r, rear->x, rear->y, shock);
    world.newWheelJoint(*b, *f, front->x, front->y, shock);
    // Ties the wheels to each other at about 117 units, the distance between their centres, with
    // some spring.
    world.newDistanceJoint(*r, *f, rear->x, rear->y, front->x, front->y,
                           {.frequencyHz = 21, .dampingRatio = 0.9});
    // The driver hinges on the body and the head on the driver, each within a limited angle, so
    // both sway with the car without folding over.
    world.newPivotJoint(*b, *d, 294, 209,
                        {.isLimitEnabled = true, .lowerLimitDeg = -30, .upperLimitDeg = 12});
    world.newPivotJoint(*d, *h, 281, 187,
                        {.isLimitEnabled = true, .lowerLimitDeg = -15, .upperLimitDeg = 10});
    // i takes 14 values from 1 to 40 with three bones each, which makes the 42. The rows are 60
    // units apart in height, from y 280 up to -500, so the bones fall onto the pile one row after
    // another.
    for (int i = 1; i <= 40; i += 3) {
        for (double dx : {1.0 * i, 3.0 * i, 6.0 * i}) {
            auto bone = object(*root, 2000 + dx, 300 - 20 * i, 52, 6);
            world.addBody(*bone, {}, {Shape::bounds({.density = 0.1, .friction = 1, .bounce = 0})});
        }
    }
    int contacts = 0;
    // The listener does as little as possible, so the figure reflects the dispatch and not the
    // work of a handler.
    world.setCollisionListener([&](CollisionEvent&) { ++contacts; });

    constexpr int frames = 3000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        // The torque stops once a wheel spins at 920 in either direction, which keeps the drive
        // from speeding it up without end.
        if (std::abs(r->angularVelocity()) < 920) r->applyTorque(180);
        if (std::abs(f->angularVelocity()) < 920) f->applyTorque(180);
        // Stepping comes before dispatching, the same order as the physics and collision phases in
        // race_bench.
        world.step();
        world.dispatchCollisions();
    }
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    // The body count should read 747: 700 quads, 5 car parts and 42 bones. The car's final x shows
    // whether it really drove, without which the time would describe a world nearly at rest.
    std::printf(
        "physics frame: %.1f us on average over %d frames (%d bodies, %d contact events, car at x %.0f)\n",
        us / frames, frames, world.bodyCount(), contacts, body->x);
    return 0;
}
