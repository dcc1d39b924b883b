// The car: its tuning, the pedals with the stuck rule, the drive, and a headless drive.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_world.h"
#include "race/car.h"
#include "race/frame_update.h"
#include "race/level_builder.h"
#include "race/race_scene.h"
#include "race_test_support.h"
#include "startup/record_store.h"

using namespace race;
using engine::physics::bodyOf;
using race::testing::RaceHarness;
using startup::at1;

// Checks the car from numbers to motion: first the tuning values alone, then a rig standing on
// world 1 level 1, and last a whole headless drive. The fixture enters the race and lets it pass
// the countdown, so its tests begin with a running race and a car at rest. They then set the
// scene's running state by hand, call the pedal functions or acelera directly, and read back
// torque, fuel, sound and body motion. The tests that need the car still falling, or the countdown
// itself, build their own harness instead.
TEST(CarTuning, TheExamplesOfTheStartingCarAndOfCarSixFullyUpgraded) {
    struct Case {
        int c, m, s, t;
        double friction, bounce, axis, spring, damping, torque, maxSpeed;
    } cases[] = {{1, 1, 1, 1, 3, 0.5, 21.5, 11, 1.0 / 6, 180, 920},
                 {6, 5, 5, 5, 7, 0.1, 36.5, 36, 5.0 / 6, 265, 1420}};
    for (const auto& c : cases) {
        const CarTuning k = carTuning(c.c, c.m, c.s, c.t, 1);
        EXPECT_DOUBLE_EQ(k.wheelFriction, c.friction);
        EXPECT_DOUBLE_EQ(k.wheelBounce, c.bounce);
        EXPECT_DOUBLE_EQ(k.wheelAxis, c.axis);
        EXPECT_DOUBLE_EQ(k.springFrequency, c.spring);
        EXPECT_DOUBLE_EQ(k.springDamping, c.damping);
        // Both rows fit 160 + 15 per engine level + 5 per car number: 160 + 15 + 5 = 180 for the
        // first, 160 + 75 + 30 = 265 for the second.
        EXPECT_DOUBLE_EQ(k.driveTorque, c.torque);
        EXPECT_DOUBLE_EQ(k.maxWheelSpeed, c.maxSpeed);
        EXPECT_EQ(k.bodyDensity, 2);
    }
    EXPECT_EQ(carTuning(6, 0, 0, 0, 1).MaxLDampng, 0.1);
    // Indexed by world less one: world 3 is the slippery one at 0.1, worlds 2 and 4 grip at 1.
    const double friction[] = {0.5, 1, 0.1, 1};
    for (int w = 1; w <= 4; ++w) EXPECT_EQ(carTuning(1, 1, 1, 1, w).terrainFriction, friction[w - 1]);
}

struct RaceOnCourse : ::testing::Test {
    RaceHarness h;
    // Not owned: it points into the scene held by the harness and is null until SetUp has entered
    // the race.
    GameScene* r = nullptr;
    void SetUp() override {
        h.registerPlain("finish");
        r = &h.enter(1, 1, 100);  // past the countdown, the car on the ground
        // A fatal failure here makes the test body be skipped, so no test runs its checks on a
        // race that never started.
        ASSERT_TRUE(r->running.racing());
    }
    engine::physics::Body& body() { return *bodyOf(*r->rig.car->body); }
};

TEST_F(RaceOnCourse, TheCarRigIsBuiltAsTheTablesSay) {
    Car& car = *r->rig.car;
    EXPECT_EQ(r->rig.wheelRadius, car.ruedat->width() / 2);
    EXPECT_EQ(car.children().size(), 5u);
    EXPECT_EQ(car.child(1), car.head.get());
    EXPECT_EQ(car.child(3), car.body.get());
    // The chassis and both wheels share one id, while driver and head have their own. Collision
    // rules tell the parts apart by it: a pickup reacts to "coche" but not to "cuerpo".
    for (auto* part : {car.body.get(), car.ruedat.get(), car.ruedad.get()})
        EXPECT_EQ(bodyOf(*part)->id(), "coche");
    EXPECT_EQ(bodyOf(*car.driver)->id(), "cuerpo");
    EXPECT_EQ(bodyOf(*car.head)->id(), "cabeza");
    EXPECT_TRUE(car.rearShock && car.frontShock && car.wheelLink && car.seat && car.neck);
    // Rest distances are kept squared: 3844 + 1764 = 5608 at the rear and 3025 + 2304 = 5329 at
    // the front. Whatever is compared with them must be squared too.
    EXPECT_EQ(r->rig.restDistRear, 62 * 62 + 42 * 42);
    EXPECT_EQ(r->rig.restDistFront, 55 * 55 + 48 * 48);
    EXPECT_TRUE(h.hasLine("Rueda_radius=22"));
}

TEST_F(RaceOnCourse, PedalsWithBothHeld) {
    const double T = r->rig.tuning.driveTorque;
    // One signed torque stands for both pedals, so a press overwrites the other pedal's value
    // instead of adding to it.
    gasPress(*r);
    brakePress(*r);
    EXPECT_EQ(r->running.pedal, -T) << "the later press wins";
    gasRelease(*r);
    EXPECT_EQ(r->running.pedal, -T) << "releasing the other pedal keeps it";
    brakeRelease(*r);
    EXPECT_EQ(r->running.pedal, 0);
    brakePress(*r);
    gasPress(*r);
    gasRelease(*r);
    EXPECT_EQ(r->running.pedal, 0) << "releasing the pedal pressed last stops the drive with the other held";
}

TEST_F(RaceOnCourse, TheStuckRule) {
    struct Case {
        double heldMs, movedPx;
        bool stuck;
    } cases[] = {{6000, 0, false}, {6100, 0, true}, {6100, 5, false}, {6100, 4.9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heldMs + c.movedPx);
        // A stuck case ends the race, so the flag is cleared and the race restarted before each
        // case.
        r->running.overturned = false;
        r->running.run();
        gasPress(*r);
        // The press is moved into the past after gasPress instead of stepping frames, which would
        // let the car move and spoil the exact distance.
        r->running.gasPressTime = r->now() - c.heldMs;
        r->running.gasPressX = r->rig.car->body->x - c.movedPx;
        gasRelease(*r);
        EXPECT_EQ(r->running.overturned, c.stuck);
        EXPECT_EQ(r->running.racing(), !c.stuck);
    }
    EXPECT_TRUE(h.hasLine("================  GAME OVER  =============="));
}

TEST_F(RaceOnCourse, BrakingSquealsAbove250AndInAirTorqueTurnsTheBody) {
    auto& audio = h.platform().audio();
    for (double vx : {250.0, 251.0}) {
        // The channel is silenced first, so that a sound left from the earlier pass cannot answer
        // for this one.
        audio.stop(22);
        r->running.frontInAir = false;
        body().setLinearVelocity(vx, 0);
        r->rig.car->acelera(*r, -r->rig.tuning.driveTorque);
        EXPECT_EQ(audio.isChannelPlaying(22), vx > 250) << vx;
        EXPECT_EQ(bodyOf(*r->rig.car->ruedad)->angularVelocity(), 0) << "the front wheel is stopped";
    }
}

TEST(RaceCar, WithBothWheelsInTheAirTheGasTipsTheNoseUp) {
    double spin[2] = {0, 0};
    for (int inAir = 0; inAir < 2; ++inAir) {
        // A fresh race for each pass gives both the same start, so the in-air flags are the only
        // thing that differs.
        RaceHarness h;
        GameScene& r = h.enter(1, 1, 1);  // the car still drops onto the start
        r.running.stop();                 // the frame's own update would recompute the flags
        for (int i = 0; i < 5; ++i) {
            r.running.rearInAir = r.running.frontInAir = inAir == 1;
            r.rig.car->acelera(r, r.rig.tuning.driveTorque);
            h.step(1);
        }
        spin[inAir] = bodyOf(*r.rig.car->body)->angularVelocity();
    }
    EXPECT_LT(spin[1], spin[0] - 20) << "counter-clockwise, against the wheels' drive";
}

TEST_F(RaceOnCourse, FuelEnginePitchAndLowFuelWarning) {
    r->running.stop();
    r->running.fuel = 15.05;
    r->sound.enginePitch = 0.7;
    body().setLinearVelocity(0, 0);
    r->rig.car->acelera(*r, r->rig.tuning.driveTorque);
    // One call with gas burns 0.08, which takes the fuel from 15.05 to below 15 and brings up the
    // warning; the pitch rises by 0.06.
    EXPECT_NEAR(r->running.fuel, 14.97, 1e-9);
    EXPECT_NEAR(r->sound.enginePitch, 0.76, 1e-9);
    EXPECT_TRUE(r->display.lowFuelImage.Mostrado);
    EXPECT_EQ(r->display.lowFuelImage->alpha, 0) << "it grows in from alpha 0";
    h.step(44);
    EXPECT_NEAR(r->display.lowFuelImage->alpha, 0.9, 0.05);
    EXPECT_NEAR(r->display.lowFuelImage->xScale, 1.3, 0.05);
}

TEST(RaceDrive, GasHeldOnWorldOneLevelOne) {
    RaceHarness h;
    GameScene& r = h.enter(1, 1, 1);
    h.engine().setPhaseHook(engine::FramePhase::Draw, {});
    // y grows downwards, so a car that has fallen has a larger y than this height 200 px above the
    // first course point.
    const double dropY = r.level.raceProfile.y.front() - 200;
    h.step(75);  // the countdown: 2400 ms
    ASSERT_TRUE(r.running.racing());
    EXPECT_GT(r.rig.car->body->y, dropY + 100) << "dropped onto the start";
    const double above = groundHeight(r.level, r.rig.car->body->x) - r.rig.car->body->y;
    EXPECT_GT(above, 50) << "resting on its wheels";
    EXPECT_LT(above, 90);
    EXPECT_FALSE(r.running.rearInAir || r.running.frontInAir);
    // The shadow lies along the ground under the car.
    const double shadowX = r.rig.car->body->x - 128;
    EXPECT_DOUBLE_EQ(r.rig.carShadow->x, shadowX);
    EXPECT_DOUBLE_EQ(r.rig.carShadow->y, groundHeight(r.level, shadowX) + 16);
    EXPECT_GT(r.rig.carShadow->alpha, 0.5);
    const double x0 = r.rig.car->body->x;
    h.platform().input().injectKey("Right", true);
    // Two frames let the key take effect before the fuel is read, so the 30 measured frames all
    // burn gas.
    h.step(2);
    const double fuel = r.running.fuel;
    h.step(30);
    // Each frame costs 0.08 for the gas and 0.01 for the running race, 2.7 over 30 frames.
    EXPECT_NEAR(fuel - r.running.fuel, 30 * 0.09, 1e-6);
    EXPECT_GT(r.rig.car->body->x, x0 + 150) << "drives forward";
    // Gas held, it climbs every hill up to the first bridge pit (at 7675).
    ASSERT_TRUE(h.runUntil([&] { return r.rig.car->body->x > 7400 || !r.running.racing(); }, 1500));
    // The wait also ends when the race stops, so this tells arrival from a car that broke,
    // overturned or ran dry.
    EXPECT_TRUE(r.running.racing());
    EXPECT_GT(r.rig.car->body->x, 7400);
}
