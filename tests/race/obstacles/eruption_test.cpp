// The eruption: bursts of balls, the emitter and the balls' contact with the car.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/particles/particle_emitter.h"
#include "obstacle_bench.h"
#include "race/obstacles/eruption.h"
#include "startup/game.h"

using namespace race;
using race::testing::ObstacleBench;

namespace {

struct EruptionBench : ObstacleBench {
    explicit EruptionBench(int mundo) : ObstacleBench(mundo) { profile(590, 8, 2); }
};

// Flight start and end of every ball (ms after the build) over `frames` frames.
struct Flight {
    double fromMs, toMs;
};

std::vector<Flight> flights(ObstacleBench& b, const engine::Group& eruption, double t0, int frames) {
    std::vector<Flight> out;
    const engine::DisplayObject* flying = nullptr;
    for (int f = 0; f < frames; ++f) {
        b.step();
        const engine::DisplayObject* now = nullptr;
        for (const auto& c : eruption.children())
            if (auto* body = engine::physics::bodyOf(*c); body && body->id() == "erup") now = c.get();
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
    auto all = flights(b, *eruption, t0, 540);
    ASSERT_EQ(all.size(), 3u * 11);
    for (size_t i = 0; i < all.size(); ++i) {
        const double burst = static_cast<double>(i / 11), ball = static_cast<double>(i % 11);
        SCOPED_TRACE(i);
        EXPECT_NEAR(all[i].fromMs, 100 + 7300 * burst + 300 * ball, 1e-6);
        EXPECT_NEAR(all[i].toMs - all[i].fromMs, 200, 1e-6) << "a body for 200 ms";
    }
}

TEST(Eruption, BallsAreShotStraightUpFromTheHole) {
    EruptionBench b(2);
    auto eruption = b.build(newEruption, 9);
    ASSERT_TRUE(b.runUntil([&] { return !race::testing::withBody(*eruption, "erup").empty(); }, 10));
    auto* ball = race::testing::withBody(*eruption, "erup").front();
    EXPECT_EQ(ball->x, 1500);
    EXPECT_EQ(ball->alpha, 0);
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
        EXPECT_EQ(emitter->definition(), b.platform().particles().definition(c.file).get());
        EXPECT_EQ(emitter->x, 1500);
        EXPECT_EQ(emitter->y, 584);
    }
}

TEST(Eruption, ABallTouchingTheCarSoundsTheCrashOnlyInWorldFour) {
    struct Case {
        int mundo;
        bool racing;
        const char* otherId;
        bool sounds;
    } cases[] = {{4, true, "coche", true}, {4, false, "coche", true}, {3, true, "coche", false},
                 {4, true, "cuerpo", false}, {4, true, "terreno", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mundo) + " " + c.otherId + (c.racing ? " racing" : " stopped"));
        EruptionBench b(c.mundo);
        auto& r = *b.race;
        r.sounds.crash5 = r.loadEffect("mp3/crash5.mp3");
        r.racing = c.racing;
        auto eruption = b.build(newEruption, 9);
        ASSERT_TRUE(b.runUntil([&] { return !race::testing::withBody(*eruption, "erup").empty(); }, 10));
        auto* ball = race::testing::withBody(*eruption, "erup").front();
        auto& audio = b.platform().audio();
        const int free = audio.freeChannelCount();
        engine::physics::CollisionEvent contact{.phase = engine::physics::CollisionPhase::Began, .self = ball,
                                                .other = nullptr, .selfId = "erup", .otherId = c.otherId,
                                                .x = 0, .y = 0};
        Erup_collision(r, *ball, contact);
        contact.phase = engine::physics::CollisionPhase::Ended;
        Erup_collision(r, *ball, contact);
        EXPECT_EQ(free - audio.freeChannelCount(), c.sounds ? 1 : 0);
    }
}
