#include "race/far_obstacles.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_support.h"

using namespace engine;
using namespace engine::physics;
using physics_test::kNoBounce;
using physics_test::makeObject;
using race::FarObstacles;

namespace {

// A floor with its top at y = 300, and one obstacle: a block that never falls asleep by itself,
// as a bridge against its limits does not.
struct FarObstaclesTest : ::testing::Test {
    PhysicsWorld world;
    std::shared_ptr<Group> root = std::make_shared<Group>();
    std::shared_ptr<Group> obstacle = std::make_shared<Group>();
    std::shared_ptr<DisplayObject> block;
    FarObstacles far;

    FarObstaclesTest() {
        auto floor = makeObject(*root, 0, 310, 4000, 20);
        world.addBody(*floor, {.type = BodyType::Static}, {Shape::bounds(kNoBounce)});
        root->insert(obstacle);
    }
    Body& addBlock(double y) {
        block = makeObject(*obstacle, 0, y, 40, 40);
        Body* body = world.addBody(*block, {.isSleepingAllowed = false}, {Shape::bounds(kNoBounce)});
        far.add(*obstacle);
        return *body;
    }
    void run(int frames, double carX) {
        for (int i = 0; i < frames; ++i) {
            world.step();
            world.dispatchCollisions();
            far.update(world, carX);
        }
    }
};

TEST_F(FarObstaclesTest, RestingFarObstacleSleepsUntilTheCarComesNear) {
    Body& body = addBlock(280);
    const double farX = FarObstacles::kSleepReachPx + 100;
    run(2 * FarObstacles::kRestFrames, farX);
    ASSERT_EQ(far.count(), 1);
    EXPECT_TRUE(far.isHeldAsleep(0));
    EXPECT_FALSE(body.isAwake());

    // Between the two reaches it stays as it is: asleep.
    run(FarObstacles::kRestFrames, FarObstacles::kWakeReachPx + 100);
    EXPECT_FALSE(body.isAwake());

    run(1, FarObstacles::kWakeReachPx - 100);
    EXPECT_FALSE(far.isHeldAsleep(0));
    EXPECT_TRUE(body.isAwake());
    // Near the car it is never put to sleep.
    run(4 * FarObstacles::kRestFrames, 0);
    EXPECT_TRUE(body.isAwake());
}

TEST_F(FarObstaclesTest, AFallingObstacleLandsBeforeItSleeps) {
    Body& body = addBlock(-400);
    const double farX = FarObstacles::kSleepReachPx + 100;
    run(FarObstacles::kRestFrames, farX);
    EXPECT_TRUE(body.isAwake());
    EXPECT_FALSE(far.isHeldAsleep(0));
    run(6 * FarObstacles::kRestFrames, farX);
    EXPECT_TRUE(far.isHeldAsleep(0));
    EXPECT_NEAR(block->y, 280, 1);  // on the floor, not held in the air
}

TEST_F(FarObstaclesTest, APausedWorldSaysNothingAboutRest) {
    Body& body = addBlock(-400);
    const double farX = FarObstacles::kSleepReachPx + 100;
    run(10, farX);
    world.pause();  // mid-fall, as a respawn pauses the race
    run(4 * FarObstacles::kRestFrames, farX);
    EXPECT_FALSE(far.isHeldAsleep(0));
    world.start();
    run(FarObstacles::kRestFrames, farX);
    EXPECT_TRUE(body.isAwake());
    EXPECT_GT(block->y, -300);  // falling again
}

TEST_F(FarObstaclesTest, ATouchWakesASleepingObstacleWhichSleepsAgainOnceAtRest) {
    Body& body = addBlock(280);
    const double farX = FarObstacles::kSleepReachPx + 100;
    run(2 * FarObstacles::kRestFrames, farX);
    ASSERT_TRUE(far.isHeldAsleep(0));

    auto ball = makeObject(*root, 0, 200);
    world.addBody(*ball, {}, {Shape::circle(10, kNoBounce)});
    run(30, farX);  // it lands after about 17 frames
    EXPECT_TRUE(body.isAwake());
    EXPECT_LT(ball->y, 255);  // it lies on the block (top at 260), not in it
    // While the ball lies on it the block is kept awake with it; once the ball goes, it rests.
    ball->removeSelf();
    run(6 * FarObstacles::kRestFrames, farX);
    EXPECT_TRUE(far.isHeldAsleep(0));
    EXPECT_FALSE(body.isAwake());
}

}  // namespace
