// The eruption: bursts of balls, the emitter and the balls' contact with the car.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/display/image.h"
#include "engine/display/shape.h"
#include "engine/particles/particle_emitter.h"
#include "obstacle_bench.h"
#include "race/obstacles/eruption.h"
#include "startup/game_state.h"

using namespace race;
using race::testing::ObstacleBench;

namespace {

// The pair of 590s lies at x 1400 and 1600, so the hole is midway, at x 1500.
struct EruptionBench : ObstacleBench {
    explicit EruptionBench(int mundo) : ObstacleBench(mundo) { profile(590, 8, 2); }
};

// Flight start and end of every ball (ms after the build) over `frames` frames.
struct Flight {
    // toMs stays 0 for a ball still in flight when the watch ends.
    double fromMs, toMs;
};

// Follows one ball at a time, which is enough because a ball has its body for 200 ms and the next
// comes 300 ms after it. Times are read after each step, so they fall on whole frames.
std::vector<Flight> flights(ObstacleBench& b, const engine::Group& eruption, double t0, int frames) {
    std::vector<Flight> out;
    const engine::DisplayObject* flying = nullptr;
    for (int f = 0; f < frames; ++f) {
        b.step();
        const engine::DisplayObject* now = nullptr;
        for (const auto& c : eruption.children())
            if (auto* body = engine::physics::bodyOf(*c); body && body->id() == "erup") now = c.get();
        // The old flight must be closed before a new one is pushed, while out.back() is still its
        // entry. The pointer to the last ball is only compared, never followed, as the ball may be
        // gone by now.
        if (flying && now != flying) out.back().toMs = b.nowMs() - t0;
        if (now && now != flying) out.push_back({b.nowMs() - t0, 0});
        flying = now;
    }
    return out;
}

}  // namespace

TEST(Eruption, BurstsOfElevenBalls300MsApartEvery7300Ms) {
    EruptionBench b(1);
    const double t0 = b.nowMs();
    auto eruption = b.build(newEruption, 9);
    EXPECT_TRUE(b.hasLine("ERUPCION\t1600"));
    // 540 frames are 18000 ms. The third burst's last ball flies from 17700 to 17900 ms, and a
    // fourth burst would begin only at 22000 ms.
    auto all = flights(b, *eruption, t0, 540);
    ASSERT_EQ(all.size(), 3u * 11);
    for (size_t i = 0; i < all.size(); ++i) {
        // The division is done on integers before the cast. Ball 13, for one, is number 2 of burst
        // 1 and starts at 100 + 7300 + 600 = 8000 ms.
        const double burst = static_cast<double>(i / 11), ball = static_cast<double>(i % 11);
        SCOPED_TRACE(i);
        EXPECT_NEAR(all[i].fromMs, 100 + 7300 * burst + 300 * ball, 1e-6);
        EXPECT_NEAR(all[i].toMs - all[i].fromMs, 200, 1e-6) << "a body for 200 ms";
    }
}

TEST(Eruption, BallsAreShotStraightUpFromTheHole) {
    EruptionBench b(2);
    auto eruption = b.build(newEruption, 9);
    // The first ball comes after 100 ms, the third frame, well within the ten allowed.
    ASSERT_TRUE(b.runUntil([&] { return !race::testing::withBody(*eruption, "erup").empty(); }, 10));
    auto* ball = race::testing::withBody(*eruption, "erup").front();
    EXPECT_EQ(ball->x, 1500);
    EXPECT_EQ(ball->alpha, 0);
    // Three frames are 100 ms, half of the ball's 200 ms, so it still has its body here.
    b.step(3);
    EXPECT_EQ(ball->x, 1500);
    EXPECT_LT(ball->y, 584 - 50);
}

TEST(Eruption, TheEmitterOfTheWorld) {
    struct Case {
        int mundo;
        const char* file;
    } cases[] = {{1, "geiser.json"}, {3, "geiser.json"}, {4, "erupcion.json"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mundo);
        EruptionBench b(c.mundo);
        auto eruption = b.build(newEruption, 9);
        auto* emitter = dynamic_cast<engine::ParticleEmitter*>(b.find("eruptionEmitter"));
        ASSERT_NE(emitter, nullptr);
        EXPECT_EQ(emitter->parent(), eruption.get());
        // Compared by address: the emitter must use the very definition the platform hands out for
        // that file, not an equal copy.
        EXPECT_EQ(emitter->definition(), b.platform().particles().definition(c.file).get());
        EXPECT_EQ(emitter->x, 1500);
        EXPECT_EQ(emitter->y, 584);
    }
}

TEST(Eruption, ABallHittingTheCarSoundsTheCrashOnlyInWorldFour) {
    // The sound depends on the world and on the id but not on the running race, unlike the wreck
    // tested at the end.
    struct Case {
        int mundo;
        bool racing;
        const char* otherId;
        bool sounds;
    } cases[] = {{4, true, "coche", true},
                 {4, false, "coche", true},
                 {3, true, "coche", false},
                 {4, true, "cuerpo", false},
                 {4, true, "terreno", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mundo) + " " + c.otherId + (c.racing ? " racing" : " stopped"));
        EruptionBench b(c.mundo);
        auto& r = *b.race;
        r.sound.crash5 = r.loadEffect("mp3/crash5.mp3");
        if (c.racing)
            r.running.run();
        else
            r.running.stop();
        // Something of that id right over the hole, in the balls' way.
        auto lid = std::make_shared<engine::Rect>(80, 10);
        lid->x = 1500, lid->y = 584 - 70;
        b.level->insert(lid);
        r.physics.addBody(*lid, {.type = engine::physics::BodyType::Static, .id = c.otherId});
        auto& audio = b.platform().audio();
        // Read before the eruption is built. A sound that plays takes a channel, so a lower count
        // afterwards shows that the crash was heard.
        const int free = audio.freeChannelCount();
        auto eruption = b.build(newEruption, 9);
        // Ten frames, about 333 ms, take in the first ball's whole flight, from 100 to 300 ms, and
        // end before the second ball at 400 ms.
        b.step(10);
        EXPECT_EQ(audio.freeChannelCount() < free, c.sounds);
    }
}

TEST(Eruption, TheEmitterRunsOnlyForBurstsThatBeginWithinReachOfTheCar) {
    using State = engine::ParticleEmitter::State;
    EruptionBench b(3);
    auto eruption = b.build(newEruption, 9);
    auto* emitter = dynamic_cast<engine::ParticleEmitter*>(b.find("eruptionEmitter"));
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->state(), State::Stopped) << "it waits for a burst";
    // The car's body is all the eruption reads of the car.
    auto car = std::make_shared<Car>();
    car->body = std::make_shared<engine::Image>(nullptr);
    b.race->rig.car = car;
    // A positive distance puts the car to the left of the emitter, a negative one to the right.
    auto placeCar = [&](double distance) { car->body->x = emitter->x - distance; };

    // Frames (at 30 a second) from the build: burst k's balls fly from 3 + 219 k to 3 + 219 k + 96.
    struct Case {
        // The reach is tested on both sides: 1999 px is within it and 2000 is not. distanceDuring
        // then moves the car across the limit in the first two cases, which must change nothing,
        // as the choice is made when the burst begins.
        double distanceAtStart, distanceDuring;
        State during;
    } cases[] = {{2000, 0, State::Stopped},
                 {1999, 5000, State::Playing},
                 {-1999, 0, State::Playing},
                 {-2000, 10, State::Stopped}};
    int frame = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distanceAtStart);
        placeCar(c.distanceAtStart);
        // Rounds frame / 219 up to the next burst not yet begun. Frame 0 gives burst 0; frame 99,
        // where the first case ends, gives burst 1, and 318 gives burst 2.
        const int burst = frame / 219 + (frame % 219 > 0 ? 1 : 0);
        b.step(3 + 219 * burst - frame);  // the burst's first ball
        frame = 3 + 219 * burst;
        placeCar(c.distanceDuring);
        // 96 frames are 3200 ms: ten gaps of 300 ms and the last ball's 200 ms.
        for (; frame < 3 + 219 * burst + 96; ++frame) {
            EXPECT_EQ(emitter->state(), c.during) << frame;
            b.step();
        }
        EXPECT_EQ(emitter->state(), State::Stopped) << "stopped when the 11th ball goes";
    }
}

TEST(Eruption, ABallWrecksTheCarOnlyInWorldFourWhileTheRaceRuns) {
    struct Case {
        // Both levels must contain an eruption, or no ball is ever found.
        int mundo, nivel;
        bool racing, wrecks;
    } cases[] = {{4, 10, true, true}, {4, 10, false, false}, {3, 1, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mundo) + (c.racing ? " racing" : " stopped"));
        race::testing::RaceHarness h;
        GameScene& r = h.enter(c.mundo, c.nivel);
        std::vector<engine::DisplayObject*> balls;
        auto findBall = [&] {
            // Refilled on every try, because balls come and go between frames. No step follows the
            // successful try, so balls[0] stays valid for the calls below.
            balls.clear();
            for (const auto& child : r.level.levelGroup->children())
                if (auto* g = dynamic_cast<engine::Group*>(child.get())) {
                    auto found = race::testing::withBody(*g, "erup");
                    balls.insert(balls.end(), found.begin(), found.end());
                }
            return r.running.racing() && !balls.empty();
        };
        ASSERT_TRUE(h.runUntil(findBall, 200)) << "a ball in flight once the countdown is over";
        if (c.racing)
            r.running.run();
        else
            r.running.stop();
        h.clearLines();
        engine::physics::CollisionEvent contact{.phase = engine::physics::CollisionPhase::Began,
                                                .self = balls[0],
                                                .other = r.rig.car->body.get(),
                                                .selfId = "erup",
                                                .otherId = "coche",
                                                .x = 0,
                                                .y = 0};
        Erup_collision(r, *balls[0], contact);
        EXPECT_EQ(h.hasLine("Rompecoche"), c.wrecks);
        // A contact that wrecks ends the race at once, within the call. Otherwise the race stays
        // as the case set it.
        EXPECT_EQ(r.running.racing(), c.racing && !c.wrecks);
        EXPECT_EQ(static_cast<bool>(r.crashTimer), c.wrecks) << "GameOver 2000 ms later";
        if (c.wrecks) {
            h.clearLines();
            // The first contact has already ended the race, so this one must be ignored.
            Erup_collision(r, *balls[0], contact);
            EXPECT_FALSE(h.hasLine("Rompecoche")) << "a wreck comes once";
        }
    }
}
