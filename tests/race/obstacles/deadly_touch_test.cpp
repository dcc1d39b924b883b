// The deadly touch of the spikes and the saws: only a car contact that begins while the race
// runs counts; it brings the crash sound, the console line and a burst of 15 stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/display/sprite.h"
#include "obstacle_test_support.h"
#include "race/obstacles/obstacle_parts.h"
#include "race/obstacles/saw.h"
#include "race/obstacles/spikes.h"

using namespace race;
using namespace race::testing;
using engine::physics::CollisionPhase;

namespace {

// Makes the event by hand, so that a test picks phase and id without a real collision. selfId
// stays "pinchos" even when self is a saw.
engine::physics::CollisionEvent contact(engine::DisplayObject& self, CollisionPhase phase,
                                        const std::string& otherId) {
    engine::physics::CollisionEvent e;
    e.phase = phase;
    e.self = &self;
    e.selfId = "pinchos";
    e.otherId = otherId;
    return e;
}

// Counts in the camera's world group, where the burst puts its stars, and not in the obstacle's
// own group.
int stars(GameScene& r) {
    return static_cast<int>(named(*r.camera.worldGroup, "star").size());
}

}  // namespace

TEST(DeadlyTouch, OnlyACarContactThatBeginsWhileRacingCounts) {
    struct Case {
        CollisionPhase phase;
        bool racing;
        const char* otherId;
        bool counts;
    };
    // The first row meets all three conditions. Each other row breaks just one of them: the phase,
    // the running race or the id.
    const Case cases[] = {
        {CollisionPhase::Began, true, "coche", true},   {CollisionPhase::Ended, true, "coche", false},
        {CollisionPhase::Began, false, "coche", false}, {CollisionPhase::Began, true, "cuerpo", false},
        {CollisionPhase::Began, true, "cabeza", false}, {CollisionPhase::Began, true, "terreno", false},
    };
    for (const auto& c : cases) {
        ObstacleFixture f;
        f.setProfile({900, 1000}, {-2000, -2000});
        auto group = f.build(newSpikes, 2);
        if (c.racing)
            f.r.running.run();
        else
            f.r.running.stop();
        // Drops what the building printed, so the lines found below come from the contact.
        f.h.clearLines();
        onDeadlyTouch(f.r, *group->findByName("pinchos"),
                      contact(*group->findByName("pinchos"), c.phase, c.otherId));
        // 50 frames are about 1667 ms, enough for all 15 stars at one every 100 ms.
        f.h.step(50);
        EXPECT_EQ(f.h.hasLine("colision Sierra"), c.counts) << c.otherId << " racing " << c.racing;
        EXPECT_EQ(f.h.hasLine("Rompecoche"), c.counts) << "wrecked";
        if (c.counts) {
            // Checked for counting contacts only, since in the others the race is left as the case
            // set it.
            EXPECT_FALSE(f.r.running.racing());
        }
        EXPECT_EQ(stars(f.r), c.counts ? 15 : 0) << c.otherId << " racing " << c.racing;
    }
}

TEST(DeadlyTouch, TwoContactsOfOneCrashWreckOnce) {
    ObstacleFixture f;
    f.setProfile({900, 1000}, {-2000, -2000});
    auto group = f.build(newSpikes, 2);
    auto* spikes = group->findByName("pinchos");
    f.r.running.run();
    f.h.clearLines();
    // The body and a wheel, dispatched one after the other after the same step.
    onDeadlyTouch(f.r, *spikes, contact(*spikes, CollisionPhase::Began, "coche"));
    // No frame runs between the two calls, so a guard that took hold only on the next frame would
    // let both through.
    onDeadlyTouch(f.r, *spikes, contact(*spikes, CollisionPhase::Began, "coche"));
    // 2000 ms leave time for a whole burst, so the stars of a second one would show in the count.
    f.h.step(60);
    EXPECT_EQ(std::count(f.h.lines().begin(), f.h.lines().end(), "colision Sierra"), 1);
    EXPECT_EQ(std::count(f.h.lines().begin(), f.h.lines().end(), "Rompecoche"), 1);
    EXPECT_EQ(stars(f.r), 15);
}

TEST(DeadlyTouch, FifteenStarsOneEvery100MsOverTheObstacle) {
    ObstacleFixture f;
    f.setProfile({15175, 15251, 15321}, {500, 500, 500});
    auto group = f.build(newSaw, 2);
    auto* saw = group->findByName("sierra");
    f.r.running.run();
    const double t0 = f.h.nowMs();
    onDeadlyTouch(f.r, *saw, contact(*saw, CollisionPhase::Began, "coche"));
    // The last star is due at 1500 ms. The further 1000 ms let its animation end before the stars
    // are looked at below.
    while (f.h.nowMs() - t0 < 2500) {
        f.h.step();
        const double elapsed = f.h.nowMs() - t0;
        // After 433 ms four stars are due. The 1e-9 keeps a clock sum a hair under 300 from
        // counting as two, and min holds the count at 15 from 1500 ms on.
        EXPECT_EQ(stars(f.r), std::min(15, static_cast<int>(std::floor(elapsed / 100 + 1e-9)))) << elapsed;
    }
    for (auto* o : named(*f.r.camera.worldGroup, "star")) {
        auto* star = dynamic_cast<engine::Sprite*>(o);
        ASSERT_NE(star, nullptr);
        EXPECT_GE(star->x, 15251 - 12);
        EXPECT_LE(star->x, 15251 + 12);
        EXPECT_GE(star->y, 500 - 74);
        EXPECT_LE(star->y, 500 - 52);
        EXPECT_GE(star->rotation, 1);
        EXPECT_LE(star->rotation, 360);
        EXPECT_EQ(star->rotation, std::floor(star->rotation));
        // Played once through its six frames, then left on the last.
        EXPECT_FALSE(star->isPlaying());
        EXPECT_EQ(star->frame(), 6);
        // As a child of the world group a star keeps its place in the world.
        EXPECT_EQ(star->parent(), f.r.camera.worldGroup.get());
    }
}

TEST(DeadlyTouch, CarBodiesTouchingSpikesOrASawInOneStepWreckTheCarOnce) {
    for (auto builder : {newSpikes, newSaw}) {
        ObstacleFixture f;
        f.setProfile({900, 1000, 1100}, {-2000, -2000, -2000});
        f.build(builder, 2);
        f.r.running.run();
        // The saw is hit at point 2 itself, the spikes 32 px to its left. The boxes below are 20
        // px wide and 24 px apart, so 4 px stay free between them.
        const double x = builder == newSaw ? 1000 : 968;
        // Two parts of the car side by side, falling together: their contacts begin in one step.
        f.box(x - 12, -2000 - 100, 20, 20, "coche");
        f.box(x + 12, -2000 - 100, 20, 20, "coche");
        f.h.clearLines();
        // Here the contacts come from the physics step, through the listeners the builders set,
        // not from a direct call.
        EXPECT_TRUE(f.h.runUntil([&] { return f.h.hasLine("colision Sierra"); }, 60));
        f.h.step(60);
        EXPECT_EQ(std::count(f.h.lines().begin(), f.h.lines().end(), "colision Sierra"), 1);
        EXPECT_EQ(stars(f.r), 15);
    }
}

TEST(DeadlyTouch, ABurstWhoseHandleWasReplacedOutlivesItsRaceHarmlessly) {
    ObstacleFixture f;
    f.setProfile({900, 1000}, {-2000, -2000});
    auto group = f.build(newSpikes, 2);
    auto* spikes = group->findByName("pinchos");
    f.r.running.run();
    onDeadlyTouch(f.r, *spikes, contact(*spikes, CollisionPhase::Began, "coche"));
    // Copied before the handle is replaced, since raceTimer is the scene's only reference used
    // here to reach the burst.
    const engine::TimerHandle burst = f.r.raceTimer;
    // A pickup's effect takes the handle; then the race is left and its scene removed.
    f.r.raceTimer = f.h.engine().timers().performWithDelay(100, [](const engine::TimerEvent&) {});
    f.h.step(3);
    f.h.registerPlain("blank");
    f.h.engine().scenes().gotoScene("blank");
    f.h.step(2);
    // Once the scene is removed the test asks only the engine and no longer touches f.r.
    f.h.engine().scenes().removeScene("game");
    // Without this the test could pass on a burst that had already ended. Only five frames, about
    // 167 ms, have gone by, so most of the 15 shots are still to come.
    ASSERT_TRUE(f.h.engine().timers().isPending(burst));
    // 60 frames are 2000 ms, more than the 1400 ms that 14 further shots take.
    f.h.step(60);
    EXPECT_FALSE(f.h.engine().timers().isPending(burst)) << "its shots ran out without a race to draw in";
}
