// A wheel-jointed test car on a slope: the joints the race's car is made of.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/physics/physics_world.h"
#include "physics_test_support.h"

using namespace engine;
using namespace engine::physics;
using physics_test::makeObject;
using physics_test::run;

namespace {

// Shares ownership of the three display objects and of the joint handles, so a test can go on
// reading positions after buildCar returns.
struct TestCar {
    std::shared_ptr<DisplayObject> body, rear, front;
    std::shared_ptr<Joint> rearShock, frontShock, link;
};

constexpr double kAxleDrop = 30;  // wheel centres below the body centre when built

// A slope rising to the right (y falls by 1 px for every 10 px of x).
void addSlope(PhysicsWorld& world, Group& group) {
    // The object stands at the origin, so the polygon's corners are world coordinates: the surface
    // passes through y = 400 at x = 0, 395 at x = 50 and 405 at x = -50.
    auto ground = makeObject(group, 0, 0);
    world.addBody(*ground, {.type = BodyType::Static, .id = "terreno"},
                  {Shape::polygon({{-2000, 600}, {2000, 200}, {2000, 900}, {-2000, 900}},
                                  {.friction = 1, .bounce = 0})});
}

// Builds the car in the air: the wheels reach down to y = 350, some 45 to 55 px above the slope,
// so tests have to let it land before measuring. Both axles get the same shock options.
TestCar buildCar(PhysicsWorld& world, Group& group, const WheelJointOptions& shock) {
    TestCar car;
    car.body = makeObject(group, 0, 300, 120, 30);
    car.rear = makeObject(group, -50, 300 + kAxleDrop);
    car.front = makeObject(group, 50, 300 + kAxleDrop);
    Body* body = world.addBody(*car.body, {.id = "coche", .linearDamping = 0.2, .angularDamping = 0.2},
                               {Shape::bounds({.density = 2, .friction = 2, .bounce = 0})});
    Body* rear = world.addBody(*car.rear, {.id = "coche"},
                               {Shape::circle(20, {.density = 1, .friction = 3, .bounce = 0})});
    Body* front = world.addBody(*car.front, {.id = "coche"},
                                {Shape::circle(20, {.density = 1, .friction = 3, .bounce = 0})});
    // The anchors are read from the wheels' own centres, so each wheel turns about its middle.
    // This has to happen before the first step moves anything.
    car.rearShock = world.newWheelJoint(*body, *rear, car.rear->x, car.rear->y, shock);
    car.frontShock = world.newWheelJoint(*body, *front, car.front->x, car.front->y, shock);
    // Ties the wheel centres together at the 100 px they are built apart, with a much stiffer
    // spring than the shocks have.
    car.link = world.newDistanceJoint(*rear, *front, car.rear->x, car.rear->y, car.front->x, car.front->y,
                                      {.frequencyHz = 15, .dampingRatio = 0.9});
    return car;
}

// How far a wheel centre lies below the body centre, along the body's own down axis.
double axleDrop(const TestCar& car, const DisplayObject& wheel) {
    const double r = car.body->rotation * std::numbers::pi / 180;
    // Projects the wheel's offset on the body's down axis (-sin r, cos r), so the slope's tilt
    // does not count as suspension travel. At r = 0 this is the plain difference in y, 30 as
    // built.
    return -(wheel.x - car.body->x) * std::sin(r) + (wheel.y - car.body->y) * std::cos(r);
}

// Settles the same car under four limit settings, then loads it. In each case the springs have to
// give, also where a limit is switched on without usable bounds.
TEST(CarRig, SuspensionCompressesUnderLoadAndTheLimitNeverLocksIt) {
    struct Case {
        const char* name;
        WheelJointOptions shock;
        bool limitRefused;
    };
    const WheelJointOptions base{.axisX = 0, .axisY = 21.5, .frequencyHz = 2, .dampingRatio = 0.5};
    WheelJointOptions onWithoutLimits = base, lockingLimits = base, roomyLimits = base;
    onWithoutLimits.isLimitEnabled = true;
    lockingLimits.isLimitEnabled = lockingLimits.hasLimits = true;  // 0 .. 0 would lock the wheel
    roomyLimits.isLimitEnabled = roomyLimits.hasLimits = true;
    roomyLimits.lowerLimitPx = -12;
    roomyLimits.upperLimitPx = 12;
    const Case cases[] = {{"no limit", base, false},
                          {"limit on, none given", onWithoutLimits, false},
                          {"limits without room", lockingLimits, true},
                          {"roomy limits", roomyLimits, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made before the world so that it hears what building the car says, and made anew for
        // each case so that the count starts at zero.
        physics_test::ConsoleLines console;
        PhysicsWorld world;
        auto group = std::make_shared<Group>();
        addSlope(world, *group);
        TestCar car = buildCar(world, *group, c.shock);
        // Refused limits must not cost the joint: the shocks have to exist in all four cases,
        // including the one that complains.
        ASSERT_TRUE(car.rearShock && car.frontShock && car.link);
        EXPECT_EQ(console.lines.size(), c.limitRefused ? 2u : 0u);  // one line per wheel
        run(world, 90);
        // The car weighs about 11 kg on springs of 2 Hz: each axle sinks several px, within the limit.
        const double rearCompression = kAxleDrop - axleDrop(car, *car.rear);
        const double frontCompression = kAxleDrop - axleDrop(car, *car.front);
        EXPECT_GT(rearCompression, 2);
        EXPECT_GT(frontCompression, 2);
        EXPECT_LT(rearCompression, 12.5);
        // A heavier load sinks it further.
        for (int i = 0; i < 60; ++i) {
            // Box2D clears forces after a step by default, so the push is given again each frame.
            // The springs carry the body's 8 kg, about 78 N, and 100 N more than doubles that.
            bodyOf(*car.body)->applyForce(0, 100, car.body->x, car.body->y);
            run(world, 1);
        }
        EXPECT_GT(kAxleDrop - axleDrop(car, *car.rear), rearCompression + 1);
    }
}

// Runs the same car with and without torque. The undriven run shows that the slope really pulls
// the car back, so the climb in the other run is the wheels' doing.
TEST(CarRig, WheelTorqueDrivesTheCarUpTheSlope) {
    struct Case {
        double torque;
        bool climbs;
    };
    for (const Case& c : {Case{0, false}, Case{20, true}}) {
        SCOPED_TRACE(c.torque);
        PhysicsWorld world;
        auto group = std::make_shared<Group>();
        addSlope(world, *group);
        WheelJointOptions shock{.axisX = 0, .axisY = 1, .frequencyHz = 4, .dampingRatio = 0.7};
        shock.isLimitEnabled = true;
        TestCar car = buildCar(world, *group, shock);
        // One second for the car to drop onto the slope, so that startX is not taken in mid-air.
        run(world, 30);
        const double startX = car.body->x;
        for (int i = 0; i < 60; ++i) {
            bodyOf(*car.rear)->applyTorque(c.torque);  // clockwise: rolls towards larger x
            bodyOf(*car.front)->applyTorque(c.torque);
            run(world, 1);
        }
        if (c.climbs) {
            EXPECT_GT(car.body->x - startX, 100);
            EXPECT_GT(bodyOf(*car.rear)->angularVelocity(), 0);
        } else {
            EXPECT_LT(car.body->x - startX, -5);  // free wheels roll back down
        }
    }
}

}  // namespace
