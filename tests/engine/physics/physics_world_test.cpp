/*
 * Exercises the physics world through display objects: a test places objects, gives them bodies or
 * joints, runs frames and reads positions back from the objects. Data goes both ways, since a step
 * writes body positions to the objects and moves the game makes on an object go back to its body.
 * Further tests follow collision events to their listeners, and the lifetime of bodies and joints
 * when objects, groups or the world itself go away. Distances are in px with y pointing down,
 * angles in degrees, and a step is 1/30 s.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_test_support.h"

using namespace engine;
using namespace engine::physics;
using physics_test::kNoBounce;
using physics_test::makeObject;
using physics_test::run;

namespace {

// root is declared after world and so is destroyed first: the objects it alone holds go while
// their world still exists.
struct PhysicsWorldTest : ::testing::Test {
    PhysicsWorld world;
    std::shared_ptr<Group> root = std::make_shared<Group>();

    // A static floor whose top face lies at y = topY.
    std::shared_ptr<DisplayObject> addFloor(double topY, const std::string& id = "terreno") {
        // The object's place is its centre, so a height of 20 needs the extra 10 to bring the top
        // face to topY. The floor reaches from x = -1000 to 1000.
        auto floor = makeObject(*root, 0, topY + 10, 2000, 20);
        world.addBody(*floor, {.type = BodyType::Static, .id = id}, {Shape::bounds(kNoBounce)});
        return floor;
    }
};

TEST_F(PhysicsWorldTest, FreeFallFollowsSemiImplicitEuler) {
    auto ball = makeObject(*root, 0, 0);
    ASSERT_NE(world.addBody(*ball, {.id = "ball"}, {Shape::circle(15)}), nullptr);
    run(world, 30);
    // Box2D integrates v += g h, then x += v h: after n steps x = g h² n (n + 1) / 2, which for
    // n = 30, h = 1/30 s is 9.8 * 465 / 900 m = 151.9 px, not the continuous 0.5 g t² = 147 px.
    const double expected = 9.8 * (1.0 / 900.0) * (30 * 31 / 2.0) * kPxPerMetre;
    EXPECT_NEAR(ball->y, expected, 0.05);
    EXPECT_NEAR(ball->y, 151.9, 0.05);
    // Thirty steps of 1/30 s add up to one second of gravity, 9.8 m/s or 294 px/s.
    EXPECT_NEAR(bodyOf(*ball)->linearVelocity().y, 9.8 * kPxPerMetre, 0.01);
}

TEST_F(PhysicsWorldTest, PauseStopsSteppingAndStartResumes) {
    auto ball = makeObject(*root, 0, 0);
    world.addBody(*ball, {}, {Shape::circle(15)});
    run(world, 5);
    const double y = ball->y;
    world.pause();
    // run still calls step and dispatchCollisions here; it is the paused world that has to make
    // them do nothing.
    run(world, 10);
    EXPECT_EQ(ball->y, y);
    EXPECT_FALSE(world.isRunning());
    world.start();
    run(world, 1);
    EXPECT_GT(ball->y, y);
}

TEST_F(PhysicsWorldTest, InterfaceUnitsArePixelsDegreesAndBox2dNewtons) {
    auto ball = makeObject(*root, 100, 0);
    Body* body = world.addBody(*ball, {}, {Shape::circle(30)});  // 1 m radius, density 1
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->mass(), 3.14159, 1e-3);
    // Applied at the ball's centre, so it pushes without turning. An impulse of mass times 1 m/s
    // gives 1 m/s, which is 30 px/s.
    body->applyLinearImpulse(body->mass() * 1.0, 0, ball->x, ball->y);  // 1 m/s
    EXPECT_NEAR(body->linearVelocity().x, 30.0, 1e-3);
    body->setAngularVelocity(90);
    // One second: 30 px/s takes x from 100 to 130, and 90 degrees a second turns the ball by 90.
    // Gravity changes only y.
    run(world, 30);
    EXPECT_NEAR(ball->x, 130.0, 1e-3);
    EXPECT_NEAR(ball->rotation, 90.0, 1e-3);  // clockwise on screen, not wrapped
    body->setLinearVelocity(-60, 0);
    EXPECT_NEAR(body->linearVelocity().x, -60.0, 1e-4);
    // Setting the linear velocity must leave the spin alone.
    EXPECT_NEAR(body->angularVelocity(), 90.0, 1e-4);
}

TEST_F(PhysicsWorldTest, GameMovingADynamicObjectTeleportsItsBody) {
    auto ball = makeObject(*root, 0, 0);
    world.addBody(*ball, {}, {Shape::circle(15)});
    run(world, 3);
    // Nothing tells the body about this. The world has to see that the object is no longer where
    // the last step put it.
    ball->x = 500;
    ball->y = -200;
    run(world, 1);
    EXPECT_NEAR(ball->x, 500, 1e-3);
    // Leaves room for the frame of falling after the move, a px or two. The ball's old place near
    // y = 0 would fail.
    EXPECT_LT(ball->y, -190);
}

// Moves a platform by hand under a resting box. A kinematic body gets a velocity from its object's
// moves, which friction passes on; a static one just changes place.
TEST_F(PhysicsWorldTest, KinematicPlatformCarriesWhatStandsOnItAStaticOneDoesNot) {
    struct Case {
        BodyType platformType;
        bool carried;
    };
    for (const Case& c : {Case{BodyType::Kinematic, true}, Case{BodyType::Static, false}}) {
        PhysicsWorld w;
        auto group = std::make_shared<Group>();
        auto platform = makeObject(*group, 0, 300, 400, 20);
        ASSERT_NE(w.addBody(*platform, {.type = c.platformType}, {Shape::bounds(kNoBounce)}), nullptr);
        // The box's bottom lies at 290, exactly the platform's top, so it starts at rest and not
        // with a fall.
        auto box = makeObject(*group, 0, 275, 30, 30);
        w.addBody(*box, {}, {Shape::bounds(kNoBounce)});
        run(w, 30);
        const double startX = box->x;
        // The platform moves 180 px in all. Its left end gets to x = -20, so a box that is not
        // carried, reaching from -15 to 15, still stands on it.
        for (int i = 0; i < 60; ++i) {
            platform->x += 3;  // as a transition would: 90 px/s
            run(w, 1);
        }
        if (c.carried) {
            // Friction (1 * g) takes the box to the platform's speed within about 0.3 s, slipping
            // some 14 px meanwhile; from then on it rides along.
            EXPECT_GT(box->x - startX, 160);
            // Nobody set this speed: it comes from 3 px a frame at 30 frames a second.
            EXPECT_NEAR(bodyOf(*platform)->linearVelocity().x, 90, 1e-3);
            EXPECT_NEAR(bodyOf(*box)->linearVelocity().x, 90, 1);
        } else {
            EXPECT_NEAR(box->x - startX, 0, 3);
        }
    }
}

TEST_F(PhysicsWorldTest, KinematicBodyMovedDuringAPauseResumesFromWhereItWasPut) {
    auto leaf = makeObject(*root, 0, 0, 264, 42);
    Body* body = world.addBody(*leaf, {.type = BodyType::Kinematic});
    world.pause();
    // Ten paused frames move the leaf by 300 px and -30 degrees. The world has to take note of
    // them without saving them up as a speed.
    for (int i = 0; i < 10; ++i) {
        leaf->x += 30;  // transitions go on while physics stands still
        leaf->rotation -= 3;
        run(world, 1);
    }
    world.start();
    leaf->x += 3;
    leaf->rotation -= 0.5;
    run(world, 1);
    // 3 px in a frame is 90 px/s. With the pause's 300 px added it would be 303 px in one frame,
    // 9090 px/s, enough to fling away whatever it touched.
    EXPECT_NEAR(body->linearVelocity().x, 90, 0.01);  // one frame's move, not the whole pause's
    // Half a degree a frame, times 30.
    EXPECT_NEAR(body->angularVelocity(), -15, 0.01);
}

TEST_F(PhysicsWorldTest, KinematicSpinSetBackToZeroKeepsItsSpeed) {
    auto saw = makeObject(*root, 0, 0);
    Body* body = world.addBody(*saw, {.type = BodyType::Kinematic}, {Shape::circle(64)});
    for (int frame = 0; frame < 70; ++frame) {
        saw->rotation -= 12;  // one turn a second, set back after each turn
        // From -348 the next turn would reach -360 and becomes 0, a plain difference of +348
        // degrees. Taken the short way round that is -12, the same speed as before. The 70 frames
        // cover two such resets.
        if (saw->rotation <= -360) saw->rotation = 0;
        run(world, 1);
        EXPECT_NEAR(body->angularVelocity(), -360, 0.5) << "frame " << frame;
    }
}

// Drops a ball on the floor and kicks it off again, listening both on the body and on the world.
// Each listener has to get one event for the start and one for the end.
TEST_F(PhysicsWorldTest, ContactBeginsAndEndsWithIdsAndPoint) {
    addFloor(300);
    auto ball = makeObject(*root, 40, 250);
    Body* body = world.addBody(*ball, {.id = "ball"}, {Shape::circle(15, kNoBounce)});
    std::vector<CollisionEvent> own, global;
    body->setCollisionListener([&](CollisionEvent& e) { own.push_back(e); });
    world.setCollisionListener([&](CollisionEvent& e) { global.push_back(e); });
    // Stops at the first event, so the counts below are for a single landing; the limit of 60
    // frames ends the loop if none comes.
    for (int i = 0; i < 60 && own.empty(); ++i) run(world, 1);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].phase, CollisionPhase::Began);
    EXPECT_EQ(own[0].self, ball.get());
    EXPECT_EQ(own[0].selfId, "ball");
    EXPECT_EQ(own[0].otherId, "terreno");
    EXPECT_NEAR(own[0].x, 40, 1);
    EXPECT_NEAR(own[0].y, 300, 1);
    ASSERT_EQ(global.size(), 1u);
    // Between two bools != means exactly one. The world's listener hears of the pair once, and
    // either body may be self in it.
    EXPECT_TRUE((global[0].selfId == "ball") != (global[0].otherId == "ball"));

    // Up is negative y. The ball weighs about 0.8 kg, so 50 N s send it off at more than 60 m/s
    // and it is clear of the floor within the three frames.
    body->applyLinearImpulse(0, -50, ball->x, ball->y);
    run(world, 3);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[1].phase, CollisionPhase::Ended);
    EXPECT_EQ(own[1].otherId, "terreno");
    EXPECT_EQ(global.size(), 2u);
}

TEST_F(PhysicsWorldTest, HiddenSensorMovedOntoASleepingBodyReportsIt) {
    addFloor(300);
    auto ball = makeObject(*root, 0, 285);
    Body* body = world.addBody(*ball, {.id = "coche"}, {Shape::circle(15, kNoBounce)});
    // Three seconds at rest. Box2D puts a body to sleep once it has been still for about half a
    // second.
    run(world, 90);
    ASSERT_FALSE(body->isAwake());

    auto shield = makeObject(*root, 1000, 280, 40, 40);
    // Being invisible must not switch the body off: the sensor still has to report.
    shield->isVisible = false;
    Body* sensor = world.addBody(*shield, {.type = BodyType::Static, .id = "escudo"},
                                 {Shape::bounds({.isSensor = true})});
    std::vector<CollisionEvent> events;
    sensor->setCollisionListener([&](CollisionEvent& e) { events.push_back(e); });
    run(world, 2);
    EXPECT_TRUE(events.empty());

    // Box2D does not update contacts that lack an awake, non-static body, and here one is static
    // and the other asleep. The move itself has to get the overlap noticed.
    shield->x = 5;  // the game (or a transition) moves it onto the resting ball
    run(world, 2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, CollisionPhase::Began);
    EXPECT_EQ(events[0].selfId, "escudo");
    EXPECT_EQ(events[0].otherId, "coche");
    EXPECT_NEAR(events[0].x, ball->x, 0.1);  // a sensor contact has no points: the other body's place
    EXPECT_NEAR(events[0].y, ball->y, 0.1);
    EXPECT_NEAR(ball->y, 285, 1);  // a sensor pushes nothing

    shield->x = 1000;
    run(world, 2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].phase, CollisionPhase::Ended);
}

// Puts a body to sleep in mid-air, wakes it by hand, then lets a second body wake it by landing on
// it.
TEST_F(PhysicsWorldTest, ABodyPutToSleepHangsUntilWokenOrTouched) {
    addFloor(300);
    auto held = makeObject(*root, 0, 100);
    // This turns off falling asleep by itself; setAwake(false) still has to work.
    Body* body = world.addBody(*held, {.isSleepingAllowed = false}, {Shape::circle(15, kNoBounce)});
    run(world, 5);
    body->setAwake(false);
    EXPECT_EQ(body->linearVelocity().y, 0);  // sleeping clears its velocity
    const double y = held->y;
    run(world, 30);
    EXPECT_EQ(held->y, y);
    EXPECT_FALSE(body->isAwake());
    body->setAwake(true);
    run(world, 5);
    EXPECT_GT(held->y, y);

    // Put to sleep again, it wakes when a falling body lands on it.
    body->setAwake(false);
    // The centres are 100 px apart and the radii take up 30, so it falls 70 px, which takes about
    // 0.7 s of the second run below.
    auto dropped = makeObject(*root, 0, held->y - 100);
    world.addBody(*dropped, {}, {Shape::circle(15, kNoBounce)});
    run(world, 30);
    EXPECT_TRUE(body->isAwake());
    // Touching centres lie 30 px apart. Staying more than 20 px above shows that the ball landed
    // on the sleeper and did not pass through it.
    EXPECT_LT(dropped->y, held->y - 20);
}

// A collision handler removes both bodies of its own event and adds a new one while more events of
// the same step are waiting.
TEST_F(PhysicsWorldTest, RemovingBodiesInsideAHandlerIsSafe) {
    auto ball = makeObject(*root, 0, 0);
    world.addBody(*ball, {.id = "coche"}, {Shape::circle(15)});
    // Two coins on one spot: the ball touches both in the same step, and whichever handler runs
    // first removes the ball, its own coin, and makes a new body.
    int takes = 0, ballCalls = 0;
    std::vector<std::shared_ptr<DisplayObject>> spawned;
    auto take = [&](CollisionEvent& e) {
        ++takes;
        // The listener sits on the coin, so self is the coin and other is the ball.
        e.other->removeSelf();
        e.self->removeSelf();
        // The vector keeps the new object for the checks after the handler has returned.
        spawned.push_back(makeObject(*root, 500, -100));
        world.addBody(*spawned.back(), {.id = "new"}, {Shape::circle(10)});
    };
    auto coin1 = makeObject(*root, 0, 60);
    auto coin2 = makeObject(*root, 0, 60);
    for (auto& coin : {coin1, coin2}) {
        world.addBody(*coin, {.type = BodyType::Static, .id = "moneda"},
                      {Shape::circle(32, {.isSensor = true})});
        bodyOf(*coin)->setCollisionListener(take);
    }
    bodyOf(*ball)->setCollisionListener([&](CollisionEvent&) { ++ballCalls; });
    for (int i = 0; i < 30 && takes == 0; ++i) run(world, 1);
    // The second coin was touched in the same step, but the ball is gone by the time its event is
    // due, so that event must not be delivered.
    EXPECT_EQ(takes, 1);
    // The order of the handlers is left open: the ball's own runs once if it comes first, and not
    // at all if the ball is removed before.
    EXPECT_LE(ballCalls, 1);
    EXPECT_EQ(bodyOf(*ball), nullptr);
    // Counts removed coins by adding two bools; which of the two went depends on the order of
    // events.
    EXPECT_EQ((bodyOf(*coin1) == nullptr) + (bodyOf(*coin2) == nullptr), 1);
    EXPECT_EQ(world.bodyCount(), 2);  // the other coin and the new body
    run(world, 30);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_GT(spawned[0]->y, -100);
}

// Chains three bodies with two joints, removes one end and then the whole group. A joint goes with
// either of its bodies, and its handle stays usable to ask whether it is still valid.
TEST_F(PhysicsWorldTest, RemovingAnObjectRemovesItsBodyAndJoints) {
    auto rig = std::make_shared<Group>();
    root->insert(rig);
    auto a = makeObject(*rig, 0, 0, 20, 20);
    auto b = makeObject(*rig, 30, 0, 20, 20);
    auto c = makeObject(*rig, 60, 0, 20, 20);
    Body* ba = world.addBody(*a, {});
    Body* bb = world.addBody(*b, {});
    Body* bc = world.addBody(*c, {});
    auto ab = world.newPivotJoint(*ba, *bb, 15, 0,
                                  {.isLimitEnabled = true, .lowerLimitDeg = -1, .upperLimitDeg = 1});
    auto bcJoint = world.newDistanceJoint(*bb, *bc, 30, 0, 60, 0, {.frequencyHz = 5, .dampingRatio = 0.5});
    ASSERT_TRUE(ab && bcJoint);
    EXPECT_EQ(world.jointCount(), 2);

    a->removeSelf();
    EXPECT_FALSE(ab->isValid());
    // This joint has no part in the removed object, so it has to survive.
    EXPECT_TRUE(bcJoint->isValid());
    EXPECT_EQ(world.bodyCount(), 2);
    ab->removeSelf();  // harmless once gone
    // Stepping on makes sure that the world holds nothing that points at the removed body or
    // joint.
    run(world, 2);

    rig->removeSelf();  // the group takes its children's bodies along
    EXPECT_EQ(world.bodyCount(), 0);
    EXPECT_EQ(world.jointCount(), 0);
    EXPECT_FALSE(bcJoint->isValid());
}

TEST_F(PhysicsWorldTest, JointRemovedByHandAndWorldGoingFirstLeaveObjectsSafe) {
    auto a = makeObject(*root, 0, 0, 20, 20);
    auto b = makeObject(*root, 0, 30, 20, 20);
    {
        // On the heap, so that it can be destroyed while the objects, which belong to the
        // fixture's root, live on.
        auto shortLived = std::make_unique<PhysicsWorld>();
        Body* ba = shortLived->addBody(*a, {.type = BodyType::Static});
        Body* bb = shortLived->addBody(*b, {});
        auto joint = shortLived->newPivotJoint(*ba, *bb, 0, 15);
        joint->removeSelf();
        EXPECT_FALSE(joint->isValid());
        EXPECT_EQ(shortLived->jointCount(), 0);
        // The bodies can be joined again at the same place once the first joint is gone.
        auto second = shortLived->newPivotJoint(*ba, *bb, 0, 15);
        shortLived.reset();
        EXPECT_FALSE(second->isValid());
    }
    // The bodies left on the objects are inert now.
    EXPECT_EQ(bodyOf(*b)->mass(), 0);
    b->removeSelf();
    EXPECT_EQ(bodyOf(*b), nullptr);
}

TEST_F(PhysicsWorldTest, ABodyWithoutShapeTakesTheScaledBoundsAndKeepsThem) {
    auto block = makeObject(*root, 0, 0, 60, 30);
    // Set before addBody, so the width counts as 60 * 2 = 120 px.
    block->xScale = 2;
    Body* body = world.addBody(*block, {});
    ASSERT_NE(body, nullptr);
    // 120 x 30 px = 4 m x 1 m at the default density 1.
    EXPECT_NEAR(body->mass(), 4.0, 1e-3);
    // A later change of scale is for display alone: the shape stays as it was made, and so does
    // the mass.
    block->xScale = 0.5;
    run(world, 1);
    EXPECT_NEAR(body->mass(), 4.0, 1e-3);
}

}  // namespace

namespace {

// Spins a plank hard against its joint limit and checks where it stops, while the joint holds it
// in place.
TEST_F(PhysicsWorldTest, PivotLimitHoldsASeesawWithinItsDegrees) {
    auto pivot = makeObject(*root, 0, 16, 2, 2);
    auto plank = makeObject(*root, 0, 0);
    Body* fixed = world.addBody(*pivot, {.type = BodyType::Static});
    Body* board =
        world.addBody(*plank, {.angularDamping = 0.2}, {Shape::box(160, 21, {.density = 3}, 0, 15)});
    ASSERT_NE(world.newPivotJoint(*fixed, *board, 0, 0,
                                  {.isLimitEnabled = true, .lowerLimitDeg = -25, .upperLimitDeg = 25}),
              nullptr);
    // About 13 degrees a frame, so the plank gets to its 25 degree limit within the first few
    // frames.
    board->setAngularVelocity(400);
    double most = 0;
    for (int i = 0; i < 60; ++i) {
        run(world, 1);
        // Keeps the widest angle of the whole run, because the plank may have swung back by the
        // last frame.
        most = std::max(most, std::abs(plank->rotation));
        EXPECT_NEAR(plank->x, 0, 0.5);  // it turns about the pivot
    }
    // The lower bound shows that the limit was really reached, the upper one leaves 1.5 degrees
    // for the solver's give.
    EXPECT_GT(most, 24);
    EXPECT_LT(most, 26.5);
}

// Tries a body joined to itself, bodies of two worlds, limits in the wrong order, an axis without
// direction and a distance joint on one body. Each has to give null.
TEST_F(PhysicsWorldTest, JointsThatCannotBeMadeAreRefused) {
    physics_test::ConsoleLines console;
    PhysicsWorld elsewhere;
    auto a = makeObject(*root, 0, 0, 10, 10), b = makeObject(*root, 20, 0, 10, 10),
         c = makeObject(*root, 40, 0, 10, 10);
    Body* ba = world.addBody(*a, {});
    Body* bb = world.addBody(*b, {});
    Body* other = elsewhere.addBody(*c, {});
    EXPECT_EQ(world.newPivotJoint(*ba, *ba, 0, 0), nullptr);
    EXPECT_EQ(world.newPivotJoint(*ba, *other, 0, 0), nullptr);
    EXPECT_EQ(world.newPivotJoint(*ba, *bb, 10, 0,
                                  {.isLimitEnabled = true, .lowerLimitDeg = 5, .upperLimitDeg = -5}),
              nullptr);
    EXPECT_EQ(world.newWheelJoint(*ba, *bb, 20, 0, {.axisX = 0, .axisY = 0}), nullptr);
    EXPECT_EQ(world.newDistanceJoint(*bb, *bb, 0, 0, 1, 1, {}), nullptr);
    // Five attempts, one line each; the count of joints below shows that none was left half made.
    EXPECT_EQ(console.lines.size(), 5u);
    EXPECT_EQ(world.jointCount(), 0);
}

}  // namespace
